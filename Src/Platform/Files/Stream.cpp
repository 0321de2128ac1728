/*
 * Reads, writes and positions bytes in memory and on descriptors, opens files by mode, and reads
 * whole files under a size limit. The helpers of `TStream` rest on one rule, that a `Read` shorter
 * than asked means the end; `THandleStream` keeps it by repeating short system reads. Whole reads
 * part by kind once the file is open: a plain file is read in growing steps, while a FIFO or a
 * device is polled together with the thread's stop. Opening checks the file's status first, so
 * that a refusal comes before the file is touched.
 */
#include "Platform/Files/Stream.h"

#include "Platform/Files/FileStatus.h"
#include "Platform/Files/OSError.h"
#include "Platform/Files/ReadLimit.h"
#include "Platform/Threads/ThreadStop.h"
#include "Platform/Threads/Wait.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace Quillax {
namespace {

constexpr std::int64_t BlockSize = 128 * 1024;

// The code is passed by value, so that building the text cannot change the `errno` that is
// reported.
template <class TError>
[[noreturn]] void RaiseStreamError(const char* text, int code)
{
    throw TError(code, QString::fromUtf8(text) + ". " + SysErrorMessage(code));
}

int FlagsOf(TOpenMode mode)
{
    switch (mode) {
    case TOpenMode::Write:
        return O_WRONLY;
    case TOpenMode::ReadWrite:
        return O_RDWR;
    case TOpenMode::Create:
        return O_RDWR | O_CREAT | O_TRUNC;
    case TOpenMode::Append:
        return O_WRONLY | O_CREAT | O_APPEND;
    default:
        return O_RDONLY;
    }
}

/// The size is only a guess: pipes and the files of /proc have none, and a file may grow. Reads no more than `most`.
QByteArray ReadRest(TStream& stream, std::int64_t expected, std::int64_t most = INT64_MAX)
{
    // For 10000 expected bytes the first round asks for 10001, gets 10000 and stops. Where more
    // bytes come, each further round doubles the array (4096, 8192, 16384) until `most` cuts it;
    // at `most` itself the next request is 0, which ends the loop.
    QByteArray bytes;
    // One byte more than expected shows the end without a second round.
    for (std::int64_t wanted = std::min(std::max<std::int64_t>(expected + 1, 4096), most); wanted > 0;
         wanted = std::min<std::int64_t>(bytes.size(), most - bytes.size())) {
        const qsizetype used = bytes.size();
        bytes.resize(used + wanted);
        const std::int64_t count = stream.Read(bytes.data() + used, wanted);
        if (count < wanted) {
            bytes.resize(used + count);
            break;
        }
    }
    return bytes;
}

/// A FIFO or a device, opened without waiting. Each wait, for a writer to come or for bytes, watches the thread's stop,
/// which ends the read. Reads no more than `most`.
QByteArray ReadSpecialFile(const TPath& path, int file, std::int64_t most)
{
    const TEvent* stop = TThreadStop::Current();
    QByteArray bytes;
    while (bytes.size() < most) {
        // The wait must come before the first read: a FIFO that has no writer yet answers a read
        // with 0, which would pass for the end. Without a stop the second descriptor is -1, which
        // poll ignores.
        pollfd waited[] = {{file, POLLIN, 0}, {stop ? stop->Descriptor() : -1, POLLIN, 0}};
        WaitForDescriptors(waited);
        if (waited[1].revents)
            throw Exception("The read of " + path.Shown() + " was stopped");
        const qsizetype used = bytes.size();
        bytes.resize(used + std::min<std::int64_t>(BlockSize, most - used));
        const ssize_t count = TEMP_FAILURE_RETRY(read(file, bytes.data() + used, bytes.size() - used));
        bytes.resize(used + std::max<ssize_t>(count, 0));
        if (count == 0)
            break;
        // The descriptor does not block, so waking up without bytes to take gives `EAGAIN`, and
        // the loop waits again.
        if (count < 0 && errno != EAGAIN)
            RaiseStreamError<EReadError>("Stream read error", errno);
    }
    return bytes;
}

} // namespace

TStream::~TStream() = default;

void TStream::ReadBuffer(void* buffer, std::int64_t count)
{
    // When this raises, the bytes that were there have already been taken and the position has
    // moved past them.
    if (Read(buffer, count) != count)
        throw EReadError(ENODATA, "Stream read error");
}

QByteArray TStream::ReadBytes(std::int64_t count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    bytes.resize(Read(bytes.data(), bytes.size()));
    return bytes;
}

QByteArray TStream::ReadToEnd()
{
    return ReadRest(*this, 0);
}

std::int64_t TStream::CopyFrom(TStream& source)
{
    QByteArray block(BlockSize, Qt::Uninitialized);
    std::int64_t total = 0;
    while (const std::int64_t count = source.Read(block.data(), BlockSize))
        total += Write(block.constData(), count);
    return total;
}

std::int64_t TStream::SeekTarget(std::int64_t offset, TSeekOrigin origin, std::int64_t current)
{
    // In a stream of 10 bytes, -3 from the end leads to 7 and -11 raises. A place beyond the end
    // is allowed.
    if (origin != TSeekOrigin::Beginning)
        offset += origin == TSeekOrigin::Current ? current : Size();
    if (offset < 0)
        throw EOSError(EINVAL);
    return offset;
}

std::int64_t TMemoryStream::Read(void* buffer, std::int64_t count)
{
    count = std::min(count, Size() - FPosition);
    if (count <= 0)
        return 0;
    std::memcpy(buffer, FBytes.constData() + FPosition, count);
    FPosition += count;
    return count;
}

std::int64_t TMemoryStream::Write(const void* buffer, std::int64_t count)
{
    if (count <= 0)
        return 0;
    // A gap between the end and the position is filled with zeros first: 3 bytes and position 5
    // become 5 bytes, and the new ones follow. Where the write crosses the end, only what exists
    // is replaced: with 10 bytes and position 8, a write of 4 replaces 2 and leaves 12.
    if (FPosition > Size())
        SetSize(FPosition);
    FBytes.replace(FPosition, std::min(count, Size() - FPosition), static_cast<const char*>(buffer), count);
    FPosition += count;
    return count;
}

std::int64_t TMemoryStream::Seek(std::int64_t offset, TSeekOrigin origin)
{
    return FPosition = SeekTarget(offset, origin, FPosition);
}

QByteArray TMemoryStream::ReadToEnd()
{
    // A position past the end gives no bytes and stays where it is.
    const std::int64_t start = std::min(FPosition, Size());
    FPosition = std::max(FPosition, Size());
    return start == 0 ? FBytes : FBytes.sliced(start);
}

void TMemoryStream::SetSize(std::int64_t size)
{
    if (size < 0)
        throw EOSError(EINVAL);
    FBytes.resize(size, '\0');
    FPosition = std::min(FPosition, size);
}

int TFileStream::Close()
{
    // `FHandle` in the base keeps the old number, which the system may soon give to another file,
    // so the stream is of no use after this. The call is not repeated after `EINTR`, since Linux
    // has freed the number by then.
    return close(FFile.Release()) == 0 ? 0 : errno;
}

void THandleStream::Sync()
{
    // Pipes and devices have nothing to sync.
    if (fsync(FHandle) != 0 && errno != EINVAL)
        RaiseStreamError<EWriteError>("Stream write error", errno);
}

std::int64_t THandleStream::Read(void* buffer, std::int64_t count)
{
    // A pipe may hand over less than was asked although more will come, so only a step of 0 counts
    // as the end.
    std::int64_t done = 0;
    while (done < count) {
        const ssize_t step = TEMP_FAILURE_RETRY(read(FHandle, static_cast<char*>(buffer) + done, count - done));
        if (step < 0)
            RaiseStreamError<EReadError>("Stream read error", errno);
        if (step == 0)
            break;
        done += step;
    }
    return done;
}

std::int64_t THandleStream::Write(const void* buffer, std::int64_t count)
{
    for (std::int64_t done = 0; done < count;) {
        const ssize_t step = TEMP_FAILURE_RETRY(write(FHandle, static_cast<const char*>(buffer) + done, count - done));
        // A step of 0 sets no `errno`, so `EIO` is reported for it. What earlier steps wrote stays
        // in the file.
        if (step <= 0)
            RaiseStreamError<EWriteError>("Stream write error", step < 0 ? errno : EIO);
        done += step;
    }
    return count;
}

std::int64_t THandleStream::Seek(std::int64_t offset, TSeekOrigin origin)
{
    const int whence = origin == TSeekOrigin::Beginning ? SEEK_SET
                       : origin == TSeekOrigin::Current ? SEEK_CUR
                                                        : SEEK_END;
    const off_t position = lseek(FHandle, offset, whence);
    if (position < 0)
        RaiseLastOSError();
    return position;
}

std::int64_t THandleStream::Size()
{
    const auto status = FindStatusAt(FHandle);
    if (!status)
        RaiseLastOSError();
    return status->Size;
}

void THandleStream::SetSize(std::int64_t size)
{
    if (ftruncate(FHandle, size) != 0)
        RaiseLastOSError();
    // `ftruncate` leaves the position alone, and a later write from beyond the end would leave a
    // hole of zeros. Cut from 100 bytes to 40, a position of 70 becomes 40, and one of 20 stays.
    if (Position() > size)
        SetPosition(size);
}

TDescriptor OpenFileWithoutWaiting(const TPath& path)
{
    const int file = TEMP_FAILURE_RETRY(open(path.Native(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file < 0)
        RaiseFileError<EFOpenError>("open file", path.Text(), errno);
    return TDescriptor(file);
}

namespace {

TDescriptor Open(const TPath& path, TOpenMode mode, int moreFlags)
{
    const int flags = FlagsOf(mode) | moreFlags;
    int error = 0;
    // A folder is refused here because the system opens one for reading without complaint. A
    // read-only file is refused before `open`, which with `O_TRUNC` would empty it where the
    // system lets the user write regardless. Where no status is found, `open` decides and gives
    // the error.
    if (const auto status = FindStatus(path); status && status->Kind == TFileKind::Folder)
        error = EISDIR;
    else if (status && status->IsReadOnly() && mode != TOpenMode::Read)
        error = EACCES;
    else if (const int file = TEMP_FAILURE_RETRY(open(path.Native(), flags | O_CLOEXEC | O_NOCTTY, 0666)); file >= 0)
        return TDescriptor(file);
    else
        error = errno;

    // `Create` and `Append` raise `EFCreateError`, the other modes `EFOpenError`, even when the
    // file exists and was refused.
    if (flags & O_CREAT)
        RaiseFileError<EFCreateError>("create file", path.Text(), error);
    RaiseFileError<EFOpenError>("open file", path.Text(), error);
}

/// A FIFO opens at once, before its writer comes, so that the wait is one that a stop can end. A plain file that
/// another process holds a lease on (a file server, say) refuses such an open, and is opened as ever instead, once
/// its holder has let the lease go.
TDescriptor OpenToReadWhole(const TPath& path)
{
    try {
        return Open(path, TOpenMode::Read, O_NONBLOCK);
    } catch (const EFOpenError& error) {
        // Only a plain file may be opened again with waiting. For a FIFO the second open would
        // block until a writer came, out of reach of the thread's stop.
        const auto status = FindStatus(path);
        if (error.ErrorCode() != EWOULDBLOCK || !status || status->Kind != TFileKind::File)
            throw;
    }
    return Open(path, TOpenMode::Read, 0);
}

} // namespace

TDescriptor OpenFile(const TPath& path, TOpenMode mode)
{
    return Open(path, mode, 0);
}

QByteArray ReadAllBytes(const TPath& path, const QString& kind)
{
    TFileStream file(OpenToReadWhole(path));
    const qint64 limit = WholeReadLimit();
    // Asked of the file that was opened, and only of a plain file: a FIFO or a device tells no size.
    const auto status = FindStatusAt(file.Handle());
    const std::optional<qint64> size =
        status && status->Kind == TFileKind::File ? std::optional(status->Size) : std::nullopt;
    // An empty `size` compares as less than any limit, so a FIFO or a device passes here and is
    // measured while it is read.
    if (size > limit)
        RefuseTooLargeToRead(path, kind, size, limit);
    // Not blocking was needed only for the open. `THandleStream::Read` would raise on an `EAGAIN`,
    // so the flag is cleared before `ReadRest` uses it.
    if (size)
        fcntl(file.Handle(), F_SETFL, fcntl(file.Handle(), F_GETFL) & ~O_NONBLOCK);
    // The one byte beyond the limit tells a file that just fits from one that is too large. With a
    // limit of 1000, a file that grows from 400 to 5000 bytes is read up to 1001 and then refused.
    QByteArray bytes = size ? ReadRest(file, *size, limit + 1) : ReadSpecialFile(path, file.Handle(), limit + 1);
    if (bytes.size() > limit)
        RefuseTooLargeToRead(path, kind, std::nullopt, limit);
    return bytes;
}

} // namespace Quillax
