#include "PlugIns/CDBurner2/Backend/ImageFileStream.h"

#include "PlugIns/CDBurner2/Backend/SourceCheck.h"
#include "PlugIns/CDBurner2/Base/DiscTexts.h"
#include "Platform/Files/Descriptor.h"
#include "Platform/Files/OSError.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>

namespace Quillax {

namespace {

class TImageFileStream : public IImageStream {
public:
    explicit TImageFileStream(const TPath& file) : FPath(file)
    {
        // Without waiting for a writer, should it be a FIFO after all.
        FFile = TDescriptor(TEMP_FAILURE_RETRY(::open(file.Native(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK)));
        const auto status = FFile ? FindStatusAt(FFile.Get()) : std::nullopt;
        if (!status)
            throw EDiscError("The image file " + file.Text() + " could not be read: " + SysErrorMessage(errno),
                             DiscCodes::StreamReadFailed);
        if (status->Kind != TFileKind::File)
            throw EDiscError("The image file " + file.Text() + " is no regular file", DiscCodes::StreamReadFailed);
        FOpened = *status;
    }

    int BlockSize() const override { return 2048; }
    std::int64_t TotalBlocks() const override { return (FOpened.Size + 2047) / 2048; }

    std::int64_t Read(char* buffer, std::int64_t size) override
    {
        std::int64_t done = 0;
        while (done < size && FPosition < FOpened.Size) {
            const auto wanted = std::size_t(std::min(size - done, FOpened.Size - FPosition));
            const ssize_t got = ::read(FFile.Get(), buffer + done, wanted);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                throw EDiscError(FPath.Text() + ": " + SysErrorMessage(errno), DiscCodes::StreamReadFailed);
            FPosition += got;
            done += got;
            if (got == 0 || (FPosition == FOpened.Size && !IsUnchangedSinceOpened(FFile.Get(), FOpened)))
                throw EDiscError(ChangedSourceText(FPath.Text()), DiscCodes::StreamReadFailed);
        }
        const std::int64_t padding = std::min(size - done, TotalBlocks() * BlockSize() - FPosition);
        std::memset(buffer + done, 0, std::size_t(padding));
        FPosition += padding;
        return done + padding;
    }

private:
    TPath FPath;
    TDescriptor FFile;
    TFileStatus FOpened;
    std::int64_t FPosition = 0; ///< Padding included
};

} // namespace

std::unique_ptr<IImageStream> OpenImageFile(const TPath& file)
{
    return std::make_unique<TImageFileStream>(file);
}

} // namespace Quillax
