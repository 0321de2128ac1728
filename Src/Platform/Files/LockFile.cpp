#include "Platform/Files/LockFile.h"

#include "Platform/Files/FileOperations.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Files/OSError.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace Quillax {
namespace {

/// Network file systems lock only what is open for writing; elsewhere reading is enough.
TDescriptor OpenToLock(const TPath& path, bool create)
{
    constexpr int flags = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    TDescriptor file(open(path.Native(), flags | O_RDWR | (create ? O_CREAT : 0), 0666));
    const int error = errno;
    if (!file && (error == EACCES || error == EROFS))
        file = TDescriptor(open(path.Native(), flags | O_RDONLY));
    if (!file)
        RaiseFileError<EFOpenError>("open file", path.Text(), error);
    return file;
}

bool StillNames(const TPath& path, const TDescriptor& file)
{
    const auto named = FindStatus(path);
    const auto held = FindStatusAt(file.Get());
    return named && held && named->IsSameFile(*held);
}

} // namespace

bool TLockFile::TryAcquire(const TPath& path, TOptions options)
{
    Release();
    TDescriptor file;
    // The last holder may have deleted the file between our opening and our locking it.
    do {
        file = OpenToLock(path, options.Create);
        if (flock(file.Get(), LOCK_EX | LOCK_NB) != 0) {
            if (errno == EWOULDBLOCK)
                return false;
            RaiseFileError("lock file", path.Text(), errno);
        }
    } while (!StillNames(path, file));

    FFile = std::move(file);
    FPath = path;
    FDeleteOnRelease = options.DeleteOnRelease;
    return true;
}

bool TLockFile::ReserveSpace(std::int64_t bytes) noexcept
{
    if (!FFile)
        return false;
    if (posix_fallocate(FFile.Get(), 0, bytes) == 0)
        return true;
    FreeReservedSpace();
    return false;
}

void TLockFile::FreeReservedSpace() noexcept
{
    if (FFile)
        (void)!ftruncate(FFile.Get(), 0);
}

void TLockFile::Release() noexcept
{
    if (!FFile)
        return;
    if (FDeleteOnRelease && StillNames(FPath, FFile))
        TryDeleteFile(FPath);
    // A child that is just being started shares the descriptor, so closing alone might not unlock.
    flock(FFile.Get(), LOCK_UN);
    FFile.Close();
}

} // namespace Quillax
