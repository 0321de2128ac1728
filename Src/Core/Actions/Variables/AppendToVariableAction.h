#pragma once

#include "Core/ActionBase/Action.h"

namespace Quillax {

QUILLAX_ENUM(TAppendSeparator, sepNone, sepCRLF, sepTab);

/// Adds to the text of a variable, in one step that other branches cannot come between.
class TAppendToVariableAction : public TJQAction {
    QUILLAX_CLASS(TAppendToVariableAction, TJQAction);

public:
    TVariableName VariableName;
    QString NewValue;
    bool ExpandVariables = true;
    TAppendSeparator Separator = TAppendSeparator::sepNone;

    QString GetFormattedDescription() const override { return GetActionName() + '[' + VariableName + ']'; }
    void Loaded() override;

protected:
    bool Execute() override;

private:
    bool IsSecret() const;

    /// What older projects have in place of `Separator`.
    bool FSeparateWithCRLF = false;
    bool FSeparateWithTAB = false;
};

} // namespace Quillax
