#include "Platform/Files/FileOperations.h"

#include "Platform/Files/FileStatus.h"
#include "Platform/Files/OSError.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// The helpers give an error code, or 0.

namespace Quillax {
namespace {

int ErrorOf(int result)
{
    return result == 0 ? 0 : errno;
}

/// The kernel lets anyone who may write to a folder remove its read-only entries.
bool IsProtected(const TPath& path, TReadOnly readOnly)
{
    const auto status = readOnly == TReadOnly::Refuse ? FindStatus(path, TLinks::NoFollow) : std::nullopt;
    return status && status->IsReadOnly();
}

int MakeFolders(const TPath& path, unsigned mode)
{
    int error = ErrorOf(mkdir(path.Native(), mode));
    if (error == ENOENT && path.IsReachable() && path.Trimmed().Text() != u".") {
        if (const int parentError = MakeFolders(path.Parent(), mode))
            return parentError;
        error = ErrorOf(mkdir(path.Native(), mode));
    }
    return error != 0 && DirectoryExists(path) ? 0 : error;
}

bool IsSameEntry(const TPath& first, const TPath& second)
{
    return first.Name() == second.Name() && IsSameFile(first.Parent(), second.Parent()) && EntryExists(first);
}

int Rename(const TPath& source, const TPath& target, TExisting existing)
{
    // Usually the name is free, and then there is nothing to look at.
    const int error = ErrorOf(renameat2(AT_FDCWD, source.Native(), AT_FDCWD, target.Native(), RENAME_NOREPLACE));
    if (error == 0 || IsSameEntry(source, target))
        return 0;
    if (existing == TExisting::Refuse) {
        if (error != EINVAL && error != ENOSYS)
            return error;
        // This file system cannot refuse by itself.
        if (EntryExists(target))
            return EEXIST;
    } else if (IsSameFile(source, target)) {
        // A link that replaced the file it leads to would destroy it.
        return EBUSY;
    } else if (DirectoryExists(target) && !DirectoryExists(source)) {
        // The kernel refuses this for a folder, but not for a link to one, such as "/lib".
        return EISDIR;
    } else if (IsProtected(target, TReadOnly::Refuse)) {
        return EACCES;
    }
    return ErrorOf(rename(source.Native(), target.Native()));
}

} // namespace

void CreateDir(const TPath& path, unsigned mode)
{
    if (mkdir(path.Native(), mode) != 0)
        RaiseFileError("create directory", path.Text(), errno);
}

void ForceDirectories(const TPath& path, unsigned mode)
{
    if (const int error = MakeFolders(path, mode))
        RaiseFileError("create directory", path.Text(), error);
}

void DeleteFile(const TPath& path, TReadOnly readOnly)
{
    if (const int error = IsProtected(path, readOnly) ? EACCES : ErrorOf(unlink(path.Native())))
        RaiseFileError("delete file", path.Text(), error);
}

bool TryDeleteFile(const TPath& path) noexcept
{
    return unlink(path.Native()) == 0;
}

void RemoveDir(const TPath& path, TReadOnly readOnly)
{
    const TPath entry = path.Trimmed();
    const auto remove = IsLink(entry) && DirectoryExists(entry) ? unlink : rmdir;
    if (const int error = IsProtected(entry, readOnly) ? EACCES : ErrorOf(remove(entry.Native())))
        RaiseFileError("remove directory", path.Text(), error);
}

void RenameEntry(const TPath& source, const TPath& target, TExisting existing)
{
    const bool trims = (source.Text().endsWith(u'/') || target.Text().endsWith(u'/')) && DirectoryExists(source);
    if (const int error = Rename(trims ? source.Trimmed() : source, trims ? target.Trimmed() : target, existing))
        RaiseFileError("move", source.Text() + "\" to \"" + target.Text(), error);
}

} // namespace Quillax
