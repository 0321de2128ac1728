/*
 * Declares the action that copies or moves the files of a FileSet, which it is handed through
 * `DoFileSetOperation`; the private methods narrow the work from the whole set to one file.
 */
#pragma once

#include "Core/Actions/FileSets/FileSetBaseAction.h"
#include "PlugIns/FileAndMiscPackage/Files/Transfer.h"

namespace Quillax {

/// `owOverwrite` fails on a read-only file, which `owReadOnly` replaces too.
QUILLAX_ENUM(TCopyOverwriteMode, owFail, owOverwrite, owReadOnly, owIgnore);

class TJQFileSetCopyMoveAction : public TFileSetBaseAction {
    QUILLAX_CLASS(TJQFileSetCopyMoveAction, TFileSetBaseAction);

public:
    QString DestinationFolder;
    bool RecreateHierarchy = true;
    bool Move = false;
    // When false, a missing file is logged as a warning and the run goes on.
    bool FailIfFileNotFound = false;
    bool RefreshBefore = false;
    // By default the first target that already exists ends the run.
    TCopyOverwriteMode OverwriteMode = TCopyOverwriteMode::owFail;
    bool ClearAttributes = false;

    void AfterConstruction() override;
    QString GetFormattedDescription() const override;

protected:
    bool DoFileSetOperation(IJQFileSet& fileSet) override;

private:
    // Defined in the source file, which is enough here because the methods take it by reference.
    struct TProgress;

    QString GetVerb() const { return Move ? u"Moving"_s : u"Copying"_s; }
    TTransfer Kind() const { return Move ? TTransfer::Move : TTransfer::Copy; }
    bool TransferFiles(const IJQFileSet& fileSet, const TPath& destination);
    QString PlaceOf(const TPath& file, const TPath& base);
    bool DoFileOperation(const TPath& source, const TPath& target, TProgress& progress);
    bool MayWrite(const TPath& target);
    void Transfer(const TPath& source, const TPath& target, TProgress& progress);
};

} // namespace Quillax
