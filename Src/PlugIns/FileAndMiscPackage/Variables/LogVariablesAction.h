#pragma once

#include "Core/ActionBase/Action.h"

namespace Quillax {

/// Writes the values of some or all variables to the log.
class TJQLogVariablesAction : public TJQAction, public IActionRenameVariableReferences {
    QUILLAX_CLASS(TJQLogVariablesAction, TJQAction);

public:
    TStrings VariablesToLog; ///< Names, or texts that expand to names.
    bool FailIfNotDefined = true;
    bool LogAllVariables = false;

    QString GetFormattedDescription() const override;
    void RenameVariableReference(const QStringList& renames) override;

protected:
    bool Execute() override;

private:
    void LogAll();
    void LogSelected();
    void LogValue(const QString& name, const QString& fallback);
    QString ShownValue(const QString& name) const;
};

} // namespace Quillax
