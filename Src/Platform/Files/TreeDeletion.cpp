#include "Platform/Files/TreeDeletion.h"

#include "Platform/Base/Finally.h"
#include "Platform/Files/Folder.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Everything below the top folder is reached through descriptors, so a link that appears meanwhile leads nowhere.

namespace Quillax {
namespace {

constexpr unsigned OwnerAll = 0700;

void Tell(const std::function<void(const TPath&)>& listener, const TFolder& folder, const TFolderEntry& entry)
{
    if (listener)
        listener(folder.PathOf(entry));
}

/// What has gone already needs no deleting.
void CheckError(int error, const TFolder& folder, const TFolderEntry& entry)
{
    if (error != 0 && error != ENOENT)
        throw ETreeDeletionError(error, folder.PathOf(entry), entry.IsFolder() && !entry.IsLink);
}

int Unlink(const TFolder& folder, const TFolderEntry& entry, int flags)
{
    return unlinkat(folder.Descriptor(), entry.NativeName.constData(), flags) == 0 ? 0 : errno;
}

std::optional<TFileStatus> OwnStatus(const TFolder& folder, const TFolderEntry& entry)
{
    return FindStatusAt(folder.Descriptor(), entry.NativeName.constData(), TLinks::NoFollow);
}

void RefuseReadOnly(const TFolder& folder, const TFolderEntry& entry)
{
    if (const auto status = OwnStatus(folder, entry); status && status->IsReadOnly())
        CheckError(EACCES, folder, entry);
}

/// A failure shows when the folder is entered or emptied.
void MakeWritable(const TFolder& folder, const TFolderEntry& entry)
{
    if (const auto status = OwnStatus(folder, entry); status && (status->Mode & OwnerAll) != OwnerAll)
        fchmodat(folder.Descriptor(), entry.NativeName.constData(), status->Mode | OwnerAll, AT_SYMLINK_NOFOLLOW);
}

void DeleteEntries(const TFolder& folder, const TTreeDeletion& how);

void DeleteSubfolder(const TFolder& folder, const TFolderEntry& entry, const TTreeDeletion& how)
{
    Tell(how.BeforeEntering, folder, entry);
    if (how.ReadOnly == TReadOnly::Refuse)
        RefuseReadOnly(folder, entry);
    else
        MakeWritable(folder, entry);
    if (const auto subfolder = folder.Enter(entry))
        DeleteEntries(*subfolder, how);
    else
        CheckError(errno, folder, entry);

    Tell(how.BeforeRemovingFolder, folder, entry);
    for (int attempt = 1;; ++attempt) {
        const int error = Unlink(folder, entry, AT_REMOVEDIR);
        if (error == 0 || error == ENOENT || !how.ShouldRetry || !how.ShouldRetry(folder.PathOf(entry), error, attempt))
            return CheckError(error, folder, entry);
    }
}

void DeleteEntries(const TFolder& folder, const TTreeDeletion& how)
{
    for (const TFolderEntry& entry : folder.Entries()) {
        if (entry.IsFolder() && !entry.IsLink) {
            DeleteSubfolder(folder, entry, how);
            continue;
        }
        Tell(how.BeforeDeletingFile, folder, entry);
        if (how.ReadOnly == TReadOnly::Refuse)
            RefuseReadOnly(folder, entry);
        CheckError(Unlink(folder, entry, 0), folder, entry);
        Tell(how.AfterDeletingFile, folder, entry);
    }
}

void Empty(const TPath& path, TLinks links, const TTreeDeletion& how)
{
    const auto folder = TFolder::Open(path, links);
    const auto status = folder ? FindStatusAt(folder->Descriptor()) : std::nullopt;
    if (!status)
        throw ETreeDeletionError(int(errno), path, true);
    if (status->IsSameFile(StatusOf("/")))
        throw ETreeDeletionError(EPERM, path, true);
    if (!status->IsReadOnly() || folder->Entries().empty())
        return DeleteEntries(*folder, how);
    if (how.ReadOnly == TReadOnly::Refuse)
        throw ETreeDeletionError(EACCES, path, true);

    fchmod(folder->Descriptor(), status->Mode | OwnerAll);
    const TFinally restoreMode([&] { fchmod(folder->Descriptor(), status->Mode); });
    DeleteEntries(*folder, how);
}

} // namespace

ETreeDeletionError::ETreeDeletionError(int code, const TPath& path, bool isFolder)
    : EOSError(code, FileErrorMessage(isFolder ? "remove directory" : "delete file", path.Text(), code)),
      FPath(path.Text()), FIsFolder(isFolder)
{}

void EmptyFolder(const TPath& folder, const TTreeDeletion& how)
{
    Empty(folder, TLinks::Follow, how);
}

void DeleteTree(const TPath& folder, const TTreeDeletion& how)
{
    const auto status = FindStatus(folder, TLinks::NoFollow);
    if (!status && errno == ENOENT)
        return;
    // These could be emptied but never removed.
    if (folder.Name() == u"." || folder.Name() == u"..")
        throw ETreeDeletionError(EINVAL, folder, true);
    try {
        if (status && status->Kind == TFileKind::Link)
            return DeleteFile(folder.Trimmed());
        Empty(folder, TLinks::NoFollow, how);
        RemoveDir(folder, how.ReadOnly);
    } catch (const ETreeDeletionError&) {
        throw;
    } catch (const EOSError& error) {
        throw ETreeDeletionError(error.ErrorCode(), folder, true);
    }
}

} // namespace Quillax
