#include "Core/Process/ManagedImage.h"

#include "Platform/Base/Exception.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Files/Stream.h"

#include <QtEndian>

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

QByteArray ReadAt(TFileStream& file, std::int64_t position, std::int64_t size)
{
    file.SetPosition(position);
    return file.ReadBytes(size);
}

bool HasCliHeader(TFileStream& file)
{
    const QByteArray stub = ReadAt(file, 0, StubSize);
    const auto headerStart = NumberAt<std::uint32_t>(stub, HeaderOffsetField);
    if (!stub.startsWith("MZ") || !headerStart)
        return false;
    const QByteArray header = ReadAt(file, *headerStart, HeaderSize);
    const auto optionalSize = NumberAt<std::uint16_t>(header, OptionalSizeField);
    if (!header.startsWith(QByteArrayView("PE\0\0", 4)) || !optionalSize)
        return false;

    const QByteArray optional = ReadAt(file, *headerStart + HeaderSize, *optionalSize);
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
    try {
        if (StatusOf(path).Kind != TFileKind::File)
            return false;
        TFileStream file(path);
        return HasCliHeader(file);
    } catch (const Exception&) {
        return false;
    }
}

} // namespace Quillax
