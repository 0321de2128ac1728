#include "Core/Process/ManagedImage.h"

#include "Platform/Base/Exception.h"
#include "Platform/Files/Descriptor.h"
#include "Platform/Files/FileStatus.h"

#include <QtEndian>

#include <fcntl.h>
#include <unistd.h>

namespace Quillax {
namespace {

constexpr int StubSize = 64;
constexpr int HeaderOffsetField = 60;
constexpr int HeaderSize = 24;
constexpr int OptionalSizeField = 20;
constexpr int Magic64 = 0x20B;
constexpr std::uint32_t CliDirectory = 14;

template <class T>
std::optional<T> NumberAt(QByteArrayView bytes, qsizetype offset)
{
    if (offset < 0 || offset + qsizetype(sizeof(T)) > bytes.size())
        return std::nullopt;
    return qFromLittleEndian<T>(bytes.data() + offset);
}

/// Reads with `pread`, since a program is checked at each start and a stream costs several calls more.
class THeaderReader {
public:
    explicit THeaderReader(const char* path) : FFile(open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY)) {}

    explicit operator bool() const { return bool(FFile); }

    /// Shorter than asked at the end of the file or on an error.
    QByteArray ReadAt(std::int64_t position, std::int64_t size) const
    {
        QByteArray bytes(qsizetype(size), Qt::Uninitialized);
        const ssize_t read = TEMP_FAILURE_RETRY(pread(FFile.Get(), bytes.data(), std::size_t(size), position));
        bytes.truncate(read < 0 ? 0 : qsizetype(read));
        return bytes;
    }

private:
    TDescriptor FFile;
};

bool HasCliHeader(const THeaderReader& file)
{
    const QByteArray stub = file.ReadAt(0, StubSize);
    const auto headerStart = NumberAt<std::uint32_t>(stub, HeaderOffsetField);
    if (!stub.startsWith("MZ") || !headerStart)
        return false;
    const QByteArray header = file.ReadAt(*headerStart, HeaderSize);
    const auto optionalSize = NumberAt<std::uint16_t>(header, OptionalSizeField);
    if (!header.startsWith(QByteArrayView("PE\0\0", 4)) || !optionalSize)
        return false;

    const QByteArray optional = file.ReadAt(*headerStart + HeaderSize, *optionalSize);
    const auto magic = NumberAt<std::uint16_t>(optional, 0);
    const int directories = magic == Magic64 ? 112 : 96;
    const auto count = NumberAt<std::uint32_t>(optional, directories - 4);
    const auto address = NumberAt<std::uint32_t>(optional, directories + 8 * CliDirectory);
    const auto size = NumberAt<std::uint32_t>(optional, directories + 8 * CliDirectory + 4);
    return count > CliDirectory && address.value_or(0) != 0 && size.value_or(0) != 0;
}

} // namespace

bool IsManagedImage(const TPath& path)
{
    return IsManagedImage(path.Native());
}

bool IsManagedImage(const char* path)
{
    try {
        const std::optional<TFileStatus> status = FindStatusAt(AT_FDCWD, path);
        if (!status || status->Kind != TFileKind::File)
            return false;
        const THeaderReader file(path);
        return file && HasCliHeader(file);
    } catch (const Exception&) {
        return false;
    }
}

} // namespace Quillax
