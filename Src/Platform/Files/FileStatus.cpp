/*
 * Reads and sets what the file system records about an entry. Look-ups go through `Query`, which
 * makes a single `statx` call, and predicates such as `FileExists` reduce its result to yes or no;
 * a look-up that fails for whatever cause counts as no there. The setters raise on failure
 * instead.
 */
#include "Platform/Files/FileStatus.h"

#include "Platform/Files/OSError.h"
#include "Platform/Time/DateTime.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace Quillax {
namespace {

using namespace std::chrono;

/// `TFileTime` counts nanoseconds in 64 bits: the years 1678 to 2261.
constexpr std::int64_t MaxSeconds = duration_cast<seconds>(TFileTime::duration::max()).count() - 1;

TFileTime ToFileTime(const statx_timestamp& stamp)
{
    // A stamp from the year 3000 would overflow as nanoseconds without the clamp. `MaxSeconds`
    // stops a second short of the limit to leave room for the fraction added here.
    return TFileTime(seconds(std::clamp<std::int64_t>(stamp.tv_sec, -MaxSeconds, MaxSeconds)) +
                     nanoseconds(stamp.tv_nsec));
}

timespec ToTimeSpec(std::optional<TFileTime> time)
{
    // `UTIME_OMIT` makes the kernel leave this time alone and ignore the seconds beside it.
    if (!time)
        return {0, UTIME_OMIT};
    // Rounds down, not towards zero, since `tv_nsec` may not be negative: 1.25 s before 1970
    // becomes -2 s and 750000000 ns.
    const auto whole = floor<seconds>(*time);
    return {whole.time_since_epoch().count(), nanoseconds(*time - whole).count()};
}

TFileKind KindOf(unsigned mode)
{
    if (S_ISREG(mode))
        return TFileKind::File;
    if (S_ISDIR(mode))
        return TFileKind::Folder;
    return S_ISLNK(mode) ? TFileKind::Link : TFileKind::Special;
}

std::optional<TFileStatus> Query(int descriptor, const char* name, TLinks links, int flags)
{
    if (links == TLinks::NoFollow)
        flags |= AT_SYMLINK_NOFOLLOW;
    struct statx found;
    if (statx(descriptor, name, flags, STATX_BASIC_STATS | STATX_BTIME, &found) != 0)
        return std::nullopt;
    return TFileStatus{.Kind = KindOf(found.stx_mode),
                       .Size = S_ISREG(found.stx_mode) ? std::int64_t(found.stx_size) : 0,
                       .Modified = ToFileTime(found.stx_mtime),
                       .Accessed = ToFileTime(found.stx_atime),
                       .Created = ToFileTime(found.stx_mask & STATX_BTIME ? found.stx_btime : found.stx_mtime),
                       .StatusChanged = ToFileTime(found.stx_ctime),
                       .Mode = found.stx_mode & 07777u,
                       .Owner = found.stx_uid,
                       .Group = found.stx_gid,
                       .Device = makedev(found.stx_dev_major, found.stx_dev_minor),
                       .Inode = found.stx_ino};
}

bool HasKind(const std::optional<TFileStatus>& status, TFileKind kind)
{
    return status && status->Kind == kind;
}

} // namespace

TDateTime FileTimeToDateTime(TFileTime time)
{
    return UnixMilliSecondsToLocal(floor<milliseconds>(time).time_since_epoch().count());
}

TFileTime DateTimeToFileTime(TDateTime local)
{
    // The clamp must precede the step to nanoseconds, which multiplies by a million.
    return TFileTime(milliseconds(std::clamp(LocalToUnixMilliSeconds(local), -MaxSeconds * 1000, MaxSeconds * 1000)));
}

std::optional<TFileStatus> FindStatus(const TPath& path, TLinks links)
{
    // A trailing slash would make the kernel follow the link even with `NoFollow`. The trimmed
    // temporary lives until `Query` returns.
    return Query(AT_FDCWD, links == TLinks::Follow ? path.Native() : path.Trimmed().Native(), links, 0);
}

std::optional<TFileStatus> FindStatusAt(int descriptor, const char* name, TLinks links)
{
    // Without `AT_EMPTY_PATH` an empty name would fail with `ENOENT`.
    return Query(descriptor, name, links, AT_EMPTY_PATH);
}

TFileStatus StatusOf(const TPath& path)
{
    const auto status = FindStatus(path);
    if (!status)
        RaiseFileError("find", path.Text(), errno);
    return *status;
}

bool FileExists(const TPath& path)
{
    const auto status = FindStatus(path);
    // A dangling link fails the look-up, so it gives false here but true in `EntryExists`.
    return status && status->Kind != TFileKind::Folder;
}

bool DirectoryExists(const TPath& path)
{
    return HasKind(FindStatus(path), TFileKind::Folder);
}

bool EntryExists(const TPath& path)
{
    return FindStatus(path, TLinks::NoFollow).has_value();
}

bool IsLink(const TPath& path)
{
    return HasKind(FindStatus(path, TLinks::NoFollow), TFileKind::Link);
}

bool IsExecutableFile(const TPath& path)
{
    // The kind is checked too because folders also carry execute permission. `AT_EACCESS` asks for
    // the effective user, not the real one.
    return HasKind(FindStatus(path), TFileKind::File) && faccessat(AT_FDCWD, path.Native(), X_OK, AT_EACCESS) == 0;
}

bool IsSameFile(const TPath& first, const TPath& second)
{
    const auto one = FindStatus(first);
    const auto other = FindStatus(second);
    // Compares device and inode, so two hard links to one file match.
    return one && other && one->IsSameFile(*other);
}

void SetFileTimes(const TPath& path, std::optional<TFileTime> modified, std::optional<TFileTime> accessed)
{
    // The kernel takes the access time first, the reverse of the parameters.
    const timespec times[] = {ToTimeSpec(accessed), ToTimeSpec(modified)};
    if (utimensat(AT_FDCWD, path.Native(), times, 0) != 0)
        RaiseFileError("set the time of", path.Text(), errno);
}

void SetFileTimesAt(int descriptor, const TPath& path, std::optional<TFileTime> modified)
{
    const timespec times[] = {ToTimeSpec({}), ToTimeSpec(modified)};
    if (futimens(descriptor, times) != 0)
        RaiseFileError("set the time of", path.Text(), errno);
}

void SetFileMode(const TPath& path, unsigned mode)
{
    // `chmod` follows a link and changes its target.
    if (chmod(path.Native(), mode) != 0)
        RaiseFileError("set the mode of", path.Text(), errno);
}

} // namespace Quillax
