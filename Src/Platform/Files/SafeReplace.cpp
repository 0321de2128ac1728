#include "Platform/Files/SafeReplace.h"

#include "Platform/Files/FileLock.h"
#include "Platform/Files/KnownFolders.h"
#include "Platform/Files/OSError.h"
#include "Platform/Files/Temporary.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace Quillax {
namespace {

[[noreturn]] void RaiseCreateError(const TPath& path, int code)
{
    RaiseFileError<EFCreateError>("create file", path.Text(), code);
}

/// Why the path cannot be written, or 0. `isLink` tells a link that leads nowhere.
int RefusalOf(const TPath& path, const std::optional<TFileStatus>& old, bool isLink, TExisting existing)
{
    if (!path.IsReachable())
        return ENOENT;
    if (existing == TExisting::Refuse && (old || isLink))
        return EEXIST;
    if (!old)
        return path.Text().endsWith(u'/') ? ENOTDIR : 0;
    if (old->Kind == TFileKind::Folder)
        return EISDIR;
    if (old->IsReadOnly())
        return EACCES;
    return faccessat(AT_FDCWD, path.Native(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
}

/// A file without a name, to hold the bytes until they are finished.
TDescriptor CreateUnnamedFile()
{
    TDescriptor file(open(TPath(TempFolder()).Native(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
    if (!file)
        file = TDescriptor(memfd_create("replacement", MFD_CLOEXEC));
    if (!file)
        RaiseLastOSError();
    return file;
}

/// Our flags and access control lists, as far as this user may set them.
void CopyExtendedAttributes(const TPath& from, int to)
{
    QByteArray names(listxattr(from.Native(), nullptr, 0), '\0');
    if (names.isEmpty() || listxattr(from.Native(), names.data(), names.size()) <= 0)
        return;
    for (const QByteArray& name : names.split('\0')) {
        if (!name.startsWith("user.") && name != "system.posix_acl_access")
            continue;
        QByteArray value(getxattr(from.Native(), name.constData(), nullptr, 0), '\0');
        if (const ssize_t size = getxattr(from.Native(), name.constData(), value.data(), value.size()); size >= 0)
            fsetxattr(to, name.constData(), value.constData(), size, 0);
    }
}

/// Only root may give a file away; anyone may still keep its group.
void TryToGiveOwner(int file, const TFileStatus& model)
{
    if (fchown(file, model.Owner, model.Group) != 0)
        std::ignore = fchown(file, uid_t(-1), model.Group);
}

/// A file must not run with the rights of an owner or group that its model did not have. File systems without modes
/// refuse this, which is no failure. A file that was made with its mode already is spared the journaled change.
void TryToGiveMode(int file, const TFileStatus& model)
{
    unsigned mode = model.Mode;
    const auto own = FindStatusAt(file);
    if ((mode & (S_ISUID | S_ISGID)) && (!own || own->Owner != model.Owner || own->Group != model.Group))
        mode &= ~unsigned(S_ISUID | S_ISGID);
    if (!own || own->Mode != mode)
        fchmod(file, mode);
}

/// Whether a file made with `O_TMPFILE` can be given its name, which takes its descriptor's entry under /proc.
bool CanNameUnnamedFiles()
{
    static const bool canName = access("/proc/self/fd", X_OK) == 0;
    return canName;
}

/// The target, links followed, in one look-up where it is no link. A trailing separator asks for a folder, which only
/// a followed look-up tells. `errno` says why there is none.
std::optional<TFileStatus> FindTarget(const TPath& path, bool& isLink)
{
    if (!path.Text().endsWith(u'/')) {
        auto entry = FindStatus(path, TLinks::NoFollow);
        isLink = entry && entry->Kind == TFileKind::Link;
        if (!isLink)
            return entry;
    } else {
        isLink = IsLink(path);
    }
    return FindStatus(path);
}

/// The target that is no regular file, for writing in place. A FIFO that nobody reads refuses at once, with `ENXIO`,
/// where a plain open would hold the writer until a reader came.
TDescriptor OpenInPlace(const TPath& path)
{
    TDescriptor file(TEMP_FAILURE_RETRY(open(path.Native(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)));
    if (!file)
        RaiseCreateError(path, errno);
    fcntl(file.Get(), F_SETFL, fcntl(file.Get(), F_GETFL) & ~O_NONBLOCK);
    return file;
}

/// The bytes of a file, or none where there is none. A device or a FIFO, which must not be read, gives an empty array.
std::optional<QByteArray> BytesIfExists(const TPath& path)
{
    if (const auto status = FindStatus(path); status && status->Kind == TFileKind::Special)
        return QByteArray();
    try {
        return ReadAllBytes(path);
    } catch (const EFOpenError& error) {
        if (!error.IsNotFound())
            throw;
        return std::nullopt;
    }
}

void TryToSyncFolder(const TPath& path)
{
    if (const TDescriptor folder{open(path.Native(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)})
        fsync(folder.Get());
}

} // namespace

TFileReplacement::TFileReplacement(const TPath& path, TReplaceOptions options) : FTarget(path), FOptions(options)
{
    bool isLink = false;
    FOld = FindTarget(path, isLink);
    if (const int error = !FOld && errno != ENOENT ? errno : 0)
        RaiseCreateError(path, error);
    if (FOld && options.NotSameAs && FOld->IsSameFile(*options.NotSameAs))
        throw EOSError(EBUSY);
    if (const int error = RefusalOf(path, FOld, isLink, options.Existing))
        RaiseCreateError(path, error);
    // Nothing was there to replace, so whatever is there at the end came from someone else.
    if (!FOld && options.KeepNewcomer)
        FOptions.Existing = TExisting::Refuse;

    TDescriptor file;
    if (!FOld || FOld->Kind == TFileKind::File) {
        if (isLink)
            FTarget = CanonicalPath(path);
        SweepAbandonedReplacements(FTarget.Parent());
        // The new content needs no name until it is finished: a new file is then named at once, and a replacement
        // a moment before its rename, so a writer that is killed leaves nothing behind.
        if (CanNameUnnamedFiles())
            file = TDescriptor(
                open(FTarget.Parent().Native(), O_TMPFILE | O_RDWR | O_CLOEXEC, FOld ? 0600 : options.NewFileMode));
        FIsUnnamed = bool(file);
        if (!file) {
            const TPath temporary = ReplacementPath(FTarget.Parent());
            file = CreateNewFile(temporary, FOld ? 0600 : options.NewFileMode);
            // A full disk is no reason to write in place: that is when the old content would be lost.
            if (file)
                FTemporary = temporary;
            else if (!FOld || (errno != EACCES && errno != EPERM && errno != EROFS && errno != ENOENT))
                RaiseCreateError(path, errno);
        }
    }
    FStream = std::make_unique<TFileStream>(file ? std::move(file) : CreateUnnamedFile());
}

TFileReplacement::~TFileReplacement()
{
    if (FTemporary)
        TryDeleteFile(*FTemporary);
}

void TFileReplacement::Commit()
{
    // A new file that takes its name by a link, which fails where another has come, replaces nothing: it needs no lock,
    // which spares a copy of many small files the work.
    if (FIsUnnamed && !FOld && FOptions.Existing == TExisting::Refuse)
        return CommitByNaming();
    // An edit of the file, in this process or another, reads and writes it back under the lock, and so never undoes
    // this.
    const TFileLock lock(FTarget);
    if (FIsUnnamed)
        CommitByNaming();
    else if (FTemporary)
        CommitByRenaming();
    else
        CommitInPlace();
}

void TFileReplacement::CommitByNaming()
{
    const int file = FStream->Handle();
    TakeOverFromOld(FTarget, file);
    FinishWriting();
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(file);
    if (FOld || linkat(AT_FDCWD, self.constData(), AT_FDCWD, FTarget.Native(), AT_SYMLINK_FOLLOW) != 0) {
        // An old file, or something that has come to be there meanwhile, only a rename may replace.
        if (!FOld && (errno != EEXIST || FOptions.Existing == TExisting::Refuse))
            RaiseCreateError(FTarget, errno);
        const TPath temporary = ReplacementPath(FTarget.Parent());
        if (linkat(AT_FDCWD, self.constData(), AT_FDCWD, temporary.Native(), AT_SYMLINK_FOLLOW) != 0)
            RaiseCreateError(FTarget, errno);
        FTemporary = temporary;
        FIsUnnamed = false;
        return RenameIntoPlace();
    }
    FIsUnnamed = false;
    SyncName();
}

/// The owner, flags and mode of the file that is replaced, or those of the source of a copy.
void TFileReplacement::TakeOverFromOld(const TPath& path, int file) const
{
    if (FOld)
        TryToGiveOwner(file, *FOld);
    if (FSource) {
        ApplySource(path, file);
    } else if (FOld) {
        CopyExtendedAttributes(FTarget, file);
        TryToGiveMode(file, *FOld);
    }
}

void TFileReplacement::SyncName() const
{
    if (FOptions.Sync && FOptions.SyncName)
        TryToSyncFolder(FTarget.Parent());
}

void TFileReplacement::FinishWriting()
{
    if (FOptions.Sync)
        FStream->Sync();
    // Network file systems report a failed write when a descriptor is closed.
    if (const int copy = fcntl(FStream->Handle(), F_DUPFD_CLOEXEC, 0); copy >= 0 && close(copy) != 0)
        RaiseCreateError(FTarget, errno);
}

void TFileReplacement::CommitByRenaming()
{
    TakeOverFromOld(*FTemporary, FStream->Handle());
    FinishWriting();
    RenameIntoPlace();
}

void TFileReplacement::RenameIntoPlace()
{
    try {
        RenameEntry(*FTemporary, FTarget, FOptions.Existing);
    } catch (const EOSError& error) {
        // A file that is mounted, or another user's in a sticky folder, can be written but not replaced.
        if (FOld && (error.ErrorCode() == EBUSY || error.ErrorCode() == EPERM))
            return CommitInPlace();
        RaiseCreateError(FTarget, error.ErrorCode());
    }
    FTemporary.reset();
    SyncName();
}

void TFileReplacement::CommitInPlace()
{
    const bool isFile = FOld->Kind == TFileKind::File;
    const std::int64_t size = FStream->Size();
    TFileStream target(isFile ? OpenFile(FTarget, TOpenMode::Write) : OpenInPlace(FTarget));
    // The room is claimed first, so that a full disk fails before anything is overwritten.
    if (isFile && size > 0 && fallocate(target.Handle(), FALLOC_FL_KEEP_SIZE, 0, size) != 0 &&
        (errno == ENOSPC || errno == EDQUOT))
        RaiseCreateError(FTarget, errno);

    FStream->SetPosition(0);
    target.CopyFrom(*FStream);
    if (isFile && target.Size() > size)
        target.SetSize(size);
    if (isFile && FSource)
        ApplySource(FTarget, target.Handle());
    if (FOptions.Sync)
        target.Sync();
}

void TFileReplacement::ApplySource(const TPath& path, int descriptor) const
{
    TryToGiveMode(descriptor, *FSource);
    try {
        SetFileTimesAt(descriptor, path, FSource->Modified);
    } catch (const EOSError& error) {
        // Only its owner may set the time of a file that was written in place.
        if (error.ErrorCode() != EPERM)
            throw;
    }
}

void WriteAllBytes(const TPath& path, QByteArrayView bytes, TReplaceOptions options)
{
    TFileReplacement replacement(path, options);
    replacement.Stream().WriteBytes(bytes);
    replacement.Commit();
}

bool CreateAllBytes(const TPath& path, QByteArrayView bytes, TReplaceOptions options)
{
    options.KeepNewcomer = true;
    try {
        TFileReplacement replacement(path, options);
        if (!replacement.IsNewFile())
            return false;
        replacement.Stream().WriteBytes(bytes);
        replacement.Commit();
        return true;
    } catch (const EFCreateError& error) {
        if (error.ErrorCode() != EEXIST || options.Existing == TExisting::Refuse)
            throw;
        return false;
    }
}

void CreateIfMissing(const TPath& path)
{
    // Through a link that leads nowhere yet, as the append would.
    if (struct stat status; stat(path.Native(), &status) != 0 && errno == ENOENT) {
        TDescriptor(open(path.Native(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666));
        // Taken again, the lock goes on to the file that is there now, and stays with it until the holder lets go.
        const TFileLock created(path);
    }
}

void AppendAllBytes(const TPath& path, QByteArrayView bytes)
{
    const TFileLock lock(path);
    CreateIfMissing(path);
    const auto existing = FindStatus(path);
    const bool isFile = !existing || existing->Kind != TFileKind::Special;
    TFileStream file(isFile ? OpenFile(path, TOpenMode::Append) : OpenInPlace(path));
    const std::int64_t size = isFile ? file.Size() : 0;
    try {
        file.WriteBytes(bytes);
    } catch (const EOSError&) {
        if (isFile)
            std::ignore = ftruncate(file.Handle(), size);
        throw;
    }
}

void EditFile(const TPath& path, const TFileChange& change, TReplaceOptions options)
{
    for (;;) {
        // Taken anew after another created the file, so that its lock is held for the edit of what it wrote.
        const TFileLock lock(path);
        const std::optional<QByteArray> old = BytesIfExists(path);
        const std::optional<QByteArray> bytes = change(old);
        if (!bytes)
            return;
        if (old)
            return WriteAllBytes(path, *bytes, options);
        if (CreateAllBytes(path, *bytes, options))
            return;
    }
}

void EditFileCallingOut(const TPath& path,
                        const std::function<std::optional<QByteArray>(const QByteArray& old)>& change,
                        TReplaceOptions options)
{
    const TFileLock lock(path);
    const QByteArray read = ReadAllBytes(path);
    const std::optional<QByteArray> bytes = change(read);
    if (!bytes)
        return;
    // Only this thread, through what `change` called, or a writer that takes no lock can have changed the file
    // meanwhile.
    bool isOvertaken = false;
    EditFile(
        path,
        [&](const std::optional<QByteArray>& now) -> std::optional<QByteArray> {
            isOvertaken = now != read;
            return isOvertaken ? std::nullopt : bytes;
        },
        options);
    if (isOvertaken)
        throw Exception("Another writer changed " + path.Shown() +
                        " while it was edited, so it was left as they wrote it");
}

} // namespace Quillax
