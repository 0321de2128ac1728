#include "Core/Utils/BufferedFileStream.h"

#include "Platform/Files/OSError.h"
#include "Platform/Files/PathText.h"

#include <cerrno>
#include <cstring>

namespace Quillax {
namespace {

int PageSizeFor(int bufferSize)
{
    return (std::clamp(bufferSize, 1, 32768) + 1023) / 1024 * 1024;
}

/// Writing a part of a page means reading it first, and pages are written at their own offsets.
TDescriptor OpenForPages(const TPath& fileName, TOpenMode mode)
{
    if (mode == TOpenMode::Append)
        OpenFile(fileName, mode);
    return OpenFile(fileName, mode == TOpenMode::Read || mode == TOpenMode::Create ? mode : TOpenMode::ReadWrite);
}

} // namespace

TpsBufferedHandleStream::TpsBufferedHandleStream(int handle, int bufferSize)
    : FFile(handle), FPage(PageSizeFor(bufferSize), '\0'), FSize(FFile.Seek(0, TSeekOrigin::End))
{}

TpsBufferedHandleStream::TpsBufferedHandleStream(TDescriptor file, int bufferSize)
    : TpsBufferedHandleStream(file.Get(), bufferSize)
{
    FOwnedFile = std::move(file);
}

TpsBufferedHandleStream::~TpsBufferedHandleStream()
{
    try {
        Commit();
    } catch (const EOSError&) {
    }
}

void TpsBufferedHandleStream::Commit()
{
    if (!FDirty)
        return;
    WritePage();
    FFile.Sync();
}

std::int64_t TpsBufferedHandleStream::Read(void* buffer, std::int64_t count)
{
    count = std::max<std::int64_t>(std::min(count, FSize - FPosition), 0);
    for (std::int64_t done = 0; done < count;) {
        const std::span<char> page = PageFromPosition();
        const std::int64_t step = std::min(count - done, std::ssize(page));
        std::memcpy(static_cast<char*>(buffer) + done, page.data(), step);
        done += step;
        FPosition += step;
    }
    return count;
}

std::int64_t TpsBufferedHandleStream::Write(const void* buffer, std::int64_t count)
{
    for (std::int64_t done = 0; done < count;) {
        const std::span<char> page = PageFromPosition();
        const std::int64_t step = std::min(count - done, std::ssize(page));
        std::memcpy(page.data(), static_cast<const char*>(buffer) + done, step);
        FDirty = true;
        done += step;
        FPosition += step;
        FSize = std::max(FSize, FPosition);
    }
    return count;
}

std::int64_t TpsBufferedHandleStream::Seek(std::int64_t offset, TSeekOrigin origin)
{
    const std::int64_t position = SeekTarget(offset, origin, FPosition);
    if (position > FSize)
        throw EOSError(EINVAL);
    return FPosition = position;
}

void TpsBufferedHandleStream::SetSize(std::int64_t size)
{
    WritePage();
    FPageStart = -1;
    FFile.SetSize(size);
    FSize = size;
    FPosition = std::min(FPosition, size);
}

/// Makes the position's page the loaded one, and gives the rest of it.
std::span<char> TpsBufferedHandleStream::PageFromPosition()
{
    const std::int64_t start = FPosition - FPosition % PageSize();
    if (start != FPageStart) {
        WritePage();
        FPageStart = -1;
        FFile.SetPosition(start);
        FFile.ReadBuffer(FPage.data(), std::min<std::int64_t>(PageSize(), FSize - start));
        FPageStart = start;
    }
    return std::span(FPage.data(), FPage.size()).subspan(FPosition - start);
}

void TpsBufferedHandleStream::WritePage()
{
    if (!FDirty)
        return;
    FFile.SetPosition(FPageStart);
    FFile.Write(FPage.constData(), std::min<std::int64_t>(PageSize(), FSize - FPageStart));
    FDirty = false;
    if (MustFlush)
        FFile.Sync();
}

TpsBufferedFileStream::TpsBufferedFileStream(const TPath& fileName, int bufferSize, TOpenMode openMode)
    : TpsBufferedHandleStream(OpenForPages(fileName, openMode), bufferSize), FFileName(ExpandFileName(fileName.Text()))
{
    if (openMode == TOpenMode::Append)
        Seek(0, TSeekOrigin::End);
}

} // namespace Quillax
