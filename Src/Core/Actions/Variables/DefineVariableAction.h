#pragma once

#include "Core/ActionBase/Action.h"

namespace Quillax {

/// Adds a variable to the project while it runs.
class TJQDefineVariableAction : public TJQAction {
    QUILLAX_CLASS(TJQDefineVariableAction, TJQAction);

public:
    QString JQVariable;
    QString DefaultValue;
    bool EnvironmentVariable = false;
    bool Macro = false;
    bool Persistent = false;
    bool FailIfAlreadyDefined = false;
    /// In spite of its name, this is for a variable that exists already.
    bool SetDefaultIfUndefined = true;
    bool SetOptionsIfDefined = false;
    bool ExpandExpressionBeforeSetting = false;
    TVariableType BasicType = TVariableType::btVariant;
    QString FormatString;

    QString GetFormattedDescription() const override { return GetActionName() + " [ Project : " + JQVariable + ']'; }

protected:
    bool Execute() override;

private:
    bool IsPassword() const { return BasicType == TVariableType::btPassword; }
    TExpandedText NewDefault(bool isPassword) const;
    void Define(IJQProject& project, const QString& name, const TExpandedText& defaultValue);
    void ChangeDefault(const QString& name, const TExpandedText& defaultValue);
    void ChangeOptions(IVariable& variable);
};

} // namespace Quillax
