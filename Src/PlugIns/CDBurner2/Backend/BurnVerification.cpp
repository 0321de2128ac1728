// Reading back what a drive wrote: a session against its checksum tag, or a whole image against the data it came
// from.

#include "PlugIns/CDBurner2/Backend/BurnDrive.h"

#include "PlugIns/CDBurner2/Backend/IsoBurn.h"
#include "PlugIns/CDBurner2/Backend/Libraries.h"
#include "PlugIns/CDBurner2/Base/DiscTexts.h"

#include <cstring>

namespace Quillax {

namespace {
/// For acquiring a drive again: learn what its disc holds now.
constexpr int ReassessDrive = 1 << 8;
} // namespace

bool TBurnDrive::Verify(TVerification level, const TDiscProgressEvent& progress)
{
    if (level == TVerification::None || !Proceed(progress, {DiscSteps::Verifying, 0, 0}))
        return false;
    // Learn the disc's new state, then read the new session's tree and its checksum tag back from it.
    const QByteArray native = FAddress.toUtf8();
    if (isoburn_drive_aquire(&FInfo, const_cast<char*>(native.constData()), ReassessDrive) <= 0)
        RaiseLibraryError("The verification could not read the disc", 0, DiscCodes::ReadFailed);
    burn_drive* drive = FInfo[0].drive;
    isoburn_read_opts* readOptions = nullptr;
    isoburn_ropt_new(&readOptions, 0);
    isoburn_ropt_set_extensions(readOptions, isoburn_ropt_noiso1999 | isoburn_ropt_noacl | isoburn_ropt_noea);
    IsoImage* image = nullptr;
    const int read = isoburn_read_image(drive, readOptions, &image);
    isoburn_ropt_destroy(&readOptions, 0);
    if (read <= 0)
        RaiseLibraryError("The verification could not read the new session", 0, DiscCodes::ReadFailed);
    std::uint32_t start = 0;
    std::uint32_t end = 0;
    char recorded[16] = {};
    const bool tagged = iso_image_get_session_md5(image, &start, &end, recorded, 0) > 0;
    iso_image_unref(image);
    if (!tagged)
        throw EDiscError("The new session carries no checksum to verify against", DiscCodes::ReadFailed);
    constexpr std::uint32_t Chunk = 32; // blocks
    std::vector<char> buffer(Chunk * 2048);
    void* context = nullptr;
    iso_md5_start(&context);
    for (std::uint32_t block = start; block < end; block += Chunk) {
        // A quick check reads the first and the last part of the session; a full one all of it, and compares.
        const bool sampled = block < start + Chunk || block + Chunk >= end;
        if (level == TVerification::Quick && !sampled)
            continue;
        if (!Proceed(progress, {DiscSteps::Verifying, block - start, end - start})) {
            iso_md5_end(&context, recorded);
            return false;
        }
        const std::uint32_t count = std::min(Chunk, end - block);
        off_t got = 0;
        if (burn_read_data(drive, off_t(block) * 2048, buffer.data(), off_t(count) * 2048, &got, 0) <= 0) {
            iso_md5_end(&context, recorded);
            RaiseLibraryError("The new session could not be read back", 0, DiscCodes::ReadFailed);
        }
        iso_md5_compute(context, buffer.data(), int(count * 2048));
    }
    char computed[16] = {};
    iso_md5_end(&context, computed);
    if (level == TVerification::Full && std::memcmp(computed, recorded, 16) != 0)
        throw EDiscError(GetIMAPIErrorString(0xC0AA0211), 0xC0AA0211);
    return true;
}

bool TBurnDrive::VerifyAgainst(TVerification level, IImageStream& reference, const TDiscProgressEvent& progress)
{
    const std::int64_t size = reference.TotalBlocks() * reference.BlockSize();
    // A quick check compares the first megabyte, a full one everything.
    constexpr std::int64_t QuickBytes = 1 << 20;
    constexpr std::int64_t Chunk = 1 << 20;
    const std::int64_t wanted = level == TVerification::Quick ? std::min(size, QuickBytes) : size;
    burn_drive* drive = Held();
    std::vector<char> written(Chunk);
    std::vector<char> expected(Chunk);
    for (std::int64_t offset = 0; offset < wanted; offset += Chunk) {
        if (!Proceed(progress, {DiscSteps::Verifying, offset, wanted}))
            return false;
        const std::int64_t length = std::min(Chunk, wanted - offset);
        off_t got = 0;
        if (burn_read_data(drive, off_t(offset), written.data(), off_t((length + 2047) / 2048 * 2048), &got, 0) <= 0)
            RaiseLibraryError("The written image could not be read back", 0, DiscCodes::ReadFailed);
        std::int64_t filled = 0;
        while (filled < length) {
            const std::int64_t part = reference.Read(expected.data() + filled, length - filled);
            if (part <= 0)
                throw EDiscError("The image to compare with ended early", DiscCodes::ReadFailed);
            filled += part;
        }
        if (std::memcmp(written.data(), expected.data(), std::size_t(length)) != 0)
            throw EDiscError(GetIMAPIErrorString(0xC0AA0211), 0xC0AA0211);
    }
    return true;
}

} // namespace Quillax
