#include "PlugIns/CDBurner2/Actions/CreateISOAction.h"

#include "PlugIns/CDBurner2/Options/CDOptions.h"
#include "Platform/Files/OSError.h"
#include "Platform/Files/SafeReplace.h"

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
        return FAborting ? Fail("Aborted") : false;
    LogInfo("ISO File System OK.");
    if (FAborting)
        return Fail("Aborted");
    return WriteImage(params, TPath(isoFile));
}

bool TJQCDCreateISOAction::WriteImage(TCreateFileSystemParams& params, const TPath& output)
{
    // Replacing one of the image's own sources while it is read would put a mix of old and new into the image.
    if (const auto existing = FindStatus(output);
        existing && params.Sources.contains({existing->Device, existing->Inode}))
        return Fail("Unabled to create output ISO file : " + SysErrorMessage(EBUSY));
    // The image goes beside its target and takes its place only when it is complete and on the disk, so that a
    // failure, a full disk, a stop or a kill leaves the old image as it was.
    std::optional<TFileReplacement> file;
    try {
        file.emplace(output, TReplaceOptions{.Sync = true});
    } catch (const EOSError& error) {
        return Fail("Unabled to create output ISO file : " + error.Reason());
    }
    LogInfo("Writing to file...");
    std::int64_t blocks = 0;
    try {
        const auto stream = DiscKit().OpenStream(*params.Image);
        if (stream->TotalBlocks() != params.TotalBlocks)
            return Fail("Block size * totalblocks <> totalsize!");
        blocks = CopyBlocks(*stream, file->Stream());
    } catch (const EDiscError& error) {
        return FAborting ? Fail("Aborted") : Fail("Error writing ISO file " + output.Shown() + " : " + error.Message());
    } catch (const EOSError& error) {
        return Fail("Error writing ISO file " + output.Shown() + " : " + error.Reason());
    }
    if (FAborting)
        return Fail("Aborted");
    if (blocks != params.TotalBlocks)
        return Fail("Error writing ISO file " + output.Shown() + " : The image ended after " + QString::number(blocks) +
                    " of " + QString::number(params.TotalBlocks) + " blocks");
    // The image is on the disk before it takes its name, and a stop that comes until then discards it: once named,
    // it is done.
    try {
        file->Stream().Sync();
    } catch (const EOSError& error) {
        return Fail("Error writing ISO file " + output.Shown() + " : " + error.Reason());
    }
    if (FAborting)
        return Fail("Aborted");
    try {
        file->Commit();
    } catch (const EFCreateError& error) {
        // Where the target is no regular file, such as a FIFO, it is opened only now.
        return Fail("Unabled to create output ISO file : " + error.Reason());
    } catch (const EOSError& error) {
        return Fail("Error writing ISO file " + output.Shown() + " : " + error.Reason());
    }
    return Succeed("ISO file writtten.");
}

std::int64_t TJQCDCreateISOAction::CopyBlocks(IImageStream& stream, TStream& output)
{
    const std::int64_t blockSize = stream.BlockSize();
    const std::int64_t total = stream.TotalBlocks();
    std::vector<char> buffer(std::size_t(blockSize * BlocksPerCopy));
    std::int64_t blocks = 0;
    int lastPercent = -1;
    while (blocks < total && !FAborting) {
        const std::int64_t wanted = std::min(BlocksPerCopy, total - blocks) * blockSize;
        std::int64_t filled = 0;
        while (filled < wanted && !FAborting) {
            const std::int64_t got = stream.Read(buffer.data() + filled, wanted - filled);
            if (got <= 0)
                break;
            filled += got;
        }
        output.Write(buffer.data(), filled);
        blocks += filled / blockSize;
        const int percent = total > 1 ? int(std::lround(double(blocks - 1) / double(total - 1) * 100)) : 100;
        if (percent != lastPercent) {
            lastPercent = percent;
            SendProgress("Writing...", percent);
        }
        if (filled < wanted)
            break;
    }
    return blocks;
}

} // namespace Quillax
