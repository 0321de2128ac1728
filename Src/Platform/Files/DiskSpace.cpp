/*
 * Turns the block counts of `statvfs` into byte counts.
 */
#include "Platform/Files/DiskSpace.h"

#include "Platform/Files/OSError.h"

#include <cerrno>
#include <sys/statvfs.h>

namespace Quillax {

TDiskSpace DiskSpaceOf(const TPath& path)
{
    struct statvfs disk;
    if (statvfs(path.Native(), &disk) != 0)
        RaiseFileError("find the disk of", path.Text(), errno);
    // Counts come in units of `f_frsize`, not `f_bsize`: 1000 blocks of 4096 give 4096000 bytes.
    const auto bytes = [&](fsblkcnt_t blocks) { return std::int64_t(blocks * disk.f_frsize); };
    return {.Total = bytes(disk.f_blocks), .Free = bytes(disk.f_bfree), .Available = bytes(disk.f_bavail)};
}

} // namespace Quillax
