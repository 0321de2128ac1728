#pragma once

#include "Core/ActionBase/Action.h"

namespace Quillax {

/// When the check fails the action; `feIgnore` is never.
QUILLAX_ENUM(TFileExistsMode, feFailIfExists, feFailIfMissing, feIgnore);

class TFileExistsAction : public TJQAction {
    QUILLAX_CLASS(TFileExistsAction, TJQAction);

public:
    QString FileOrDirectory;
    QString FileSet;
    TFileExistsMode ExistsMode = TFileExistsMode::feFailIfMissing;
    TVariableName Variable;
    bool UseFileSpec = true;

    QString GetFormattedDescription() const override;

protected:
    bool Execute() override;

private:
    /// These give the answer, which is "not found" too when the check itself fails.
    bool CheckFileSpec();
    bool CheckFileSet();
    bool Answer(bool found, const QString& message);

    bool Accepts(bool found) const;
    TStatusTag GetStatusTag(bool found) const;
};

} // namespace Quillax
