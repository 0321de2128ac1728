#pragma once

#include "Platform/Files/Stream.h"

#include <span>

namespace Quillax {

/// Random access to a file through one page kept in memory. It cannot seek beyond the end. Destruction commits; call
/// `Commit` to hear of a failure.
class TpsBufferedHandleStream : public TStream {
public:
    /// The page is `bufferSize` raised to a multiple of 1024, and at most 32768 bytes. The handle is not owned.
    TpsBufferedHandleStream(int handle, int bufferSize);
    ~TpsBufferedHandleStream() override;

    int PageSize() const { return int(FPage.size()); }
    /// Writes the page if it has changed, and waits until the device has it.
    void Commit();

    std::int64_t Read(void* buffer, std::int64_t count) override;
    std::int64_t Write(const void* buffer, std::int64_t count) override;
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    std::int64_t Size() override { return FSize; }
    void SetSize(std::int64_t size) override;

    /// Wait for the device after every page.
    bool MustFlush = false;

protected:
    TpsBufferedHandleStream(TDescriptor file, int bufferSize);

private:
    std::span<char> PageFromPosition();
    void WritePage();

    TDescriptor FOwnedFile;
    THandleStream FFile;
    QByteArray FPage;
    std::int64_t FPageStart = -1; ///< Negative while no page is loaded.
    std::int64_t FPosition = 0;
    std::int64_t FSize;
    bool FDirty = false;
};

/// The same over a file that it opens and owns.
class TpsBufferedFileStream : public TpsBufferedHandleStream {
public:
    TpsBufferedFileStream(const TPath& fileName, int bufferSize, TOpenMode openMode);

    /// Absolute.
    const QString& FileName() const { return FFileName; }

private:
    QString FFileName;
};

} // namespace Quillax
