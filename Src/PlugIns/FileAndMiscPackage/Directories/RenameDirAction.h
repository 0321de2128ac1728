#pragma once

#include "Core/ActionBase/Action.h"

namespace Quillax {

/// Renames a folder inside its parent, or a file anywhere on its device.
class TRenameDirAction : public TJQAction {
    QUILLAX_CLASS(TRenameDirAction, TJQAction);

public:
    QString SourceDirectory;
    QString NewDirName;
    QString SourceFile;
    bool RenameDir = true;
    bool OverWriteExisting = false; ///< For files only.

    QString GetFormattedDescription() const override;

protected:
    bool Execute() override;

private:
    const QString& Source() const { return RenameDir ? SourceDirectory : SourceFile; }
};

} // namespace Quillax
