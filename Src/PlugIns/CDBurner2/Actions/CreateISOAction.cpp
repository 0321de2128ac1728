#include "PlugIns/CDBurner2/Actions/CreateISOAction.h"

#include "PlugIns/CDBurner2/Options/CDOptions.h"
#include "Platform/Files/Descriptor.h"
#include "Platform/Files/OSError.h"

#include <fcntl.h>
#include <unistd.h>

#include <cmath>

namespace Quillax {

namespace {
/// Blocks of the image that one read and one write move.
constexpr std::int64_t BlocksPerCopy = 512;
} // namespace

void TJQCDCreateISOAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.iso.create").ActionName("Create ISO Image").Help(2140, "Plugins/CreateISO.html");
    type.Group("Create ISO");
    DescribeFileList(type);
    DescribeJoliet(type);
    type.Property("UDFFS", &Self::UDFFS);
    DescribeVolumeLabel(type);
    type.Property("ISOFile", &Self::ISOFile).Caption("ISO Filename").Help("The filename of the ISO image to burn");
    DescribeImageOptions(type, &Self::MaxImageSize);
    type.Property("PreserveFileDateTime", &Self::PreserveFileDateTime);
}

TJQCDCreateISOAction::TJQCDCreateISOAction() : MaxImageSize(DefaultMaxImageSize()) {}

QString TJQCDCreateISOAction::GetFormattedDescription() const
{
    return GetActionName() + " [ " + ISOFile + " ]";
}

bool TJQCDCreateISOAction::Validate(TJQActionValidationError& errors)
{
    const bool valid = Inherited::Validate(errors);
    return errors.Require(ISOFile, "ISO File", "A ISO file has not been selected") && valid;
}

bool TJQCDCreateISOAction::DoAction()
{
    FAborting = false;
    QString isoFile;
    if (!TryExpandExpression("ISO File", ISOFile, isoFile, false))
        return false;
    TCreateFileSystemParams params;
    if (!FillParams(params, MaxImageSize))
        return false;
    // With UDF the image has no ISO 9660 file system.
    params.FileSystems = (JolietFS ? fsJoliet : 0) | (UDFFS ? fsUDF : fsISO9660);
    LogInfo("Creating ISO File System");
    if (!BuildImage(params))
        return false;
    LogInfo("ISO File System OK.");
    if (FAborting)
        return false;
    return WriteImage(params, TPath(isoFile));
}

bool TJQCDCreateISOAction::WriteImage(TCreateFileSystemParams& params, const TPath& output)
{
    // Opening one of the image's own sources for writing would empty it before it is read.
    if (const auto existing = FindStatus(output);
        existing && params.Sources.contains({existing->Device, existing->Inode}))
        return Fail("Unabled to create output ISO file : " + SysErrorMessage(EBUSY));
    // Without a reader a FIFO would block the open for ever; with O_NONBLOCK it fails at once.
    const int descriptor = ::open(output.Native(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0666);
    if (descriptor < 0)
        return Fail("Unabled to create output ISO file : " + SysErrorMessage(errno));
    TDescriptor file(descriptor);
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    LogInfo("Writing to file...");
    std::int64_t blocks = 0;
    QString failure;
    bool copied = false;
    try {
        const auto stream = DiscKit().OpenStream(*params.Image);
        if (stream->TotalBlocks() != params.TotalBlocks)
            return Fail("Block size * totalblocks <> totalsize!");
        copied = CopyBlocks(*stream, descriptor, blocks, failure);
    } catch (const EDiscError& error) {
        failure = error.Message();
    }
    if (!copied && FAborting)
        return Fail("Aborted");
    if (copied && blocks != params.TotalBlocks)
        failure = "The image ended after " + QString::number(blocks) + " of " + QString::number(params.TotalBlocks) +
                  " blocks";
    if (failure.isEmpty() && ::fsync(descriptor) != 0)
        failure = SysErrorMessage(errno);
    if (failure.isEmpty() && ::close(file.Release()) != 0)
        failure = SysErrorMessage(errno);
    if (!failure.isEmpty())
        return Fail("Error writing ISO file " + output.Text() + " : " + failure);
    return Succeed("ISO file writtten.");
}

bool TJQCDCreateISOAction::CopyBlocks(IImageStream& stream, int output, std::int64_t& blocks, QString& failure)
{
    const std::int64_t blockSize = stream.BlockSize();
    const std::int64_t total = stream.TotalBlocks();
    std::vector<char> buffer(std::size_t(blockSize * BlocksPerCopy));
    int lastPercent = -1;
    try {
        while (blocks < total) {
            const std::int64_t wanted = std::min(BlocksPerCopy, total - blocks) * blockSize;
            std::int64_t filled = 0;
            while (filled < wanted) {
                const std::int64_t got = stream.Read(buffer.data() + filled, wanted - filled);
                if (got <= 0)
                    break;
                filled += got;
            }
            for (std::int64_t written = 0; written < filled;) {
                const ssize_t result = ::write(output, buffer.data() + written, std::size_t(filled - written));
                if (result < 0 && errno == EINTR)
                    continue;
                if (result < 0) {
                    failure = SysErrorMessage(errno);
                    return false;
                }
                written += result;
            }
            blocks += filled / blockSize;
            const int percent = total > 1 ? int(std::lround(double(blocks - 1) / double(total - 1) * 100)) : 100;
            if (percent != lastPercent) {
                lastPercent = percent;
                SendProgress("Writing...", percent);
            }
            if (FAborting)
                return false;
            if (filled < wanted)
                return true;
        }
    } catch (const EDiscError& error) {
        failure = error.Message();
        return false;
    }
    return true;
}

} // namespace Quillax
