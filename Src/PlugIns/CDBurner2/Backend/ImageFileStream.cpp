/*
 * Serves an image file as a stream of 2048-byte blocks for burning. Opening it takes a descriptor
 * and a status; each read then hands both to ReadUnchangedSource, moves the position on and fills
 * the last block with zeros.
 */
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
    // Rounds up: a file of 5000 bytes has (5000 + 2047) / 2048 = 3 blocks.
    std::int64_t TotalBlocks() const override { return (FOpened.Size + 2047) / 2048; }

    std::int64_t Read(char* buffer, std::int64_t size) override
    {
        const std::int64_t done =
            ReadUnchangedSource(FFile.Get(), FOpened, FPosition, buffer, size, FPath, &ChangedImageFileText);
        FPosition += done;
        // Bounded by the buffer and by the end of the last block. With 5000 bytes read into a
        // buffer of 8192, min(3192, 6144 - 5000) = 1144 zeros follow and 6144 is returned; at the
        // end of the blocks no padding is left to add.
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
