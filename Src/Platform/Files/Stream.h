#pragma once

#include "Platform/Files/Descriptor.h"
#include "Platform/Files/Path.h"

#include <cstdint>

namespace Quillax {

enum class TSeekOrigin { Beginning, Current, End };

/// Bytes with a position. Failures raise `EOSError`.
class TStream {
public:
    TStream() = default;
    TStream(const TStream&) = delete;
    TStream& operator=(const TStream&) = delete;
    virtual ~TStream();

    /// Gives fewer than `count` bytes only at the end.
    virtual std::int64_t Read(void* buffer, std::int64_t count) = 0;
    /// Writes all the bytes, and gives `count`.
    virtual std::int64_t Write(const void* buffer, std::int64_t count) = 0;
    /// Gives the new position.
    virtual std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) = 0;
    virtual std::int64_t Size() = 0;
    virtual void SetSize(std::int64_t size) = 0;

    std::int64_t Position() { return Seek(0, TSeekOrigin::Current); }
    void SetPosition(std::int64_t position) { Seek(position, TSeekOrigin::Beginning); }
    /// Raises `EReadError` when the stream ends first.
    void ReadBuffer(void* buffer, std::int64_t count);
    /// At most `count` bytes.
    QByteArray ReadBytes(std::int64_t count);
    virtual QByteArray ReadToEnd();
    void WriteBytes(QByteArrayView bytes) { Write(bytes.data(), bytes.size()); }
    /// Copies from the source's position to its end, and gives the number of bytes.
    std::int64_t CopyFrom(TStream& source);

protected:
    /// Where a seek from `current` leads. Raises for a place before the beginning.
    std::int64_t SeekTarget(std::int64_t offset, TSeekOrigin origin, std::int64_t current);
};

class TMemoryStream : public TStream {
public:
    /// Starts at position 0.
    explicit TMemoryStream(QByteArray bytes = {}) : FBytes(std::move(bytes)) {}

    const QByteArray& Bytes() const { return FBytes; }

    std::int64_t Read(void* buffer, std::int64_t count) override;
    std::int64_t Write(const void* buffer, std::int64_t count) override;
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    std::int64_t Size() override { return FBytes.size(); }
    void SetSize(std::int64_t size) override;
    /// Shares the bytes rather than copying them.
    QByteArray ReadToEnd() override;

private:
    QByteArray FBytes;
    std::int64_t FPosition = 0;
};

/// An unbuffered stream over a descriptor that someone else owns.
class THandleStream : public TStream {
public:
    explicit THandleStream(int handle) : FHandle(handle) {}

    int Handle() const { return FHandle; }
    /// Waits until the device has the bytes.
    void Sync();

    std::int64_t Read(void* buffer, std::int64_t count) override;
    std::int64_t Write(const void* buffer, std::int64_t count) override;
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    std::int64_t Size() override;
    void SetSize(std::int64_t size) override;

private:
    int FHandle;
};

/// The first three need an existing file. `Create` makes or empties one, for reading and writing; `Append` makes one
/// when there is none. To rewrite a file that holds something of value, see SafeReplace.h.
enum class TOpenMode { Read, Write, ReadWrite, Create, Append };

/// Refuses a folder, and writing to a read-only file. Raises `EFOpenError` or `EFCreateError`.
TDescriptor OpenFile(const TPath& path, TOpenMode mode);
/// For reading, without waiting for a FIFO's writer or a device's carrier: to learn whether a file can be read before
/// another part reads it. Raises `EFOpenError`.
TDescriptor OpenFileWithoutWaiting(const TPath& path);

class TFileStream : public THandleStream {
public:
    explicit TFileStream(const TPath& path, TOpenMode mode = TOpenMode::Read) : TFileStream(OpenFile(path, mode)) {}
    explicit TFileStream(TDescriptor file) : THandleStream(file.Get()), FFile(std::move(file)) {}

    /// Closes the file before its time, for the failed write that some file systems report only then: 0 or the
    /// `errno`. Nothing may be read or written afterwards.
    int Close();

private:
    TDescriptor FFile;
};

/// The whole file, for a reader that holds it in memory. Refuses one larger than `WholeReadLimit()` (ReadLimit.h),
/// naming it as a `kind` file: a plain file before anything is read, a FIFO, a device or a file that grows after that
/// many bytes and one more. A FIFO or a device is opened without waiting, and the wait for its writer or its bytes
/// ends, raising, on the thread's stop (`TThreadStop`).
QByteArray ReadAllBytes(const TPath& path, const QString& kind = {});

} // namespace Quillax
