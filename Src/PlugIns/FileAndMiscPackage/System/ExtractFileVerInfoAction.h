#pragma once

#include "Core/ActionBase/Action.h"

namespace Quillax {

struct TVersionRec;

/// Puts values of a Windows program's version resource into variables.
class TJQExtractFileVerInfoAction : public TJQAction, public IActionRenameVariableReferences {
    QUILLAX_CLASS(TJQExtractFileVerInfoAction, TJQAction);

public:
    QString FileName;
    TStrings VerInfoList; ///< Lines of the form "field=variable".
    bool IgnoreIfNotFound = true;
    bool IgnoreVerBlockMissing = false;

    QString GetFormattedDescription() const override;
    void RenameVariableReference(const QStringList& renames) override;

protected:
    bool Execute() override;

private:
    /// A value for each line of the list; nothing when the action is to fail.
    std::optional<QStringList> ReadFields(const QString& file);
    std::optional<QStringList> LookUpFields(const TVersionRec& version);
};

} // namespace Quillax
