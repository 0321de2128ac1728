#pragma once

#include "Platform/Files/FileOperations.h"
#include "Platform/Files/OSError.h"

#include <functional>

namespace Quillax {

/// An entry that could not be deleted.
class ETreeDeletionError : public EOSError {
public:
    ETreeDeletionError(int code, const TPath& path, bool isFolder);

    const QString& Path() const { return FPath; }
    bool IsFolder() const { return FIsFolder; }

private:
    QString FPath;
    bool FIsFolder;
};

/// How a tree is deleted. Each function is optional, and may raise to end the deletion.
struct TTreeDeletion {
    /// `Ignore` deletes read-only files, and makes the folders inside the tree writable.
    TReadOnly ReadOnly = TReadOnly::Ignore;
    std::function<void(const TPath& folder)> BeforeEntering;
    /// Also told of links and special files.
    std::function<void(const TPath& file)> BeforeDeletingFile;
    std::function<void(const TPath& file)> AfterDeletingFile;
    std::function<void(const TPath& folder)> BeforeRemovingFolder;
    /// An emptied subfolder could not be removed, for the `attempt`th time. True tries again.
    std::function<bool(const TPath& folder, int errorCode, int attempt)> ShouldRetry;
};

/// Deletes all that a folder holds, in sorted order. `folder` itself may be a link; links inside it are removed and
/// never entered. The root is refused. The first failure raises `ETreeDeletionError`.
void EmptyFolder(const TPath& folder, const TTreeDeletion& how = {});
/// Empties a folder and removes it. Of a link, only the link is removed. A missing folder is no failure.
void DeleteTree(const TPath& folder, const TTreeDeletion& how = {});

} // namespace Quillax
