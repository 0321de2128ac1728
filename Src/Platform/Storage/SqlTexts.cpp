#include "Platform/Storage/SqlTexts.h"

#include "Platform/Base/Exception.h"
#include "Platform/Text/Encoding.h"

#include <bit>
#include <cstring>

namespace Quillax {

namespace {

/// Writes the units of `text` as bytes, four at a time, and answers whether they were all ASCII, which are their
/// own UTF-8. Most texts of a statement are, and they need no encoder.
bool CopiedAsAscii(QStringView text, char* bytes)
{
    static_assert(std::endian::native == std::endian::little, "Four units are read as one number");
    const char16_t* units = text.utf16();
    const std::size_t size = std::size_t(text.size());
    std::uint64_t seen = 0;
    std::size_t index = 0;
    for (; index + 4 <= size; index += 4) {
        std::uint64_t four;
        std::memcpy(&four, units + index, sizeof four);
        seen |= four;
        const auto narrow = std::uint32_t((four & 0xFF) | ((four >> 8) & 0xFF00) | ((four >> 16) & 0xFF'0000) |
                                          ((four >> 24) & 0xFF00'0000));
        std::memcpy(bytes + index, &narrow, sizeof narrow);
    }
    for (; index < size; ++index) {
        seen |= units[index];
        bytes[index] = char(units[index]);
    }
    return (seen & 0xFF80'FF80'FF80'FF80) == 0;
}

/// Appends `text` as ASCII if it is; otherwise leaves `bytes` as they were and gives false.
bool AppendedAsAscii(std::string& bytes, QStringView text)
{
    const std::size_t start = bytes.size();
    bytes.resize(start + std::size_t(text.size()));
    if (CopiedAsAscii(text, bytes.data() + start))
        return true;
    bytes.resize(start);
    return false;
}

} // namespace

void TSqlTexts::Add(const QString& text)
{
    const std::size_t start = FBytes.size();
    // Several threads encode a long text sooner than this one copies it.
    if (text.size() >= Utf8AtOnceUnits || !AppendedAsAscii(FBytes, text))
        AppendUtf8(FBytes, text);
    FEntries.push_back({start, FBytes.size() - start, false});
}

void TSqlTexts::Add(const std::optional<QString>& text)
{
    if (text)
        return Add(*text);
    FEntries.push_back({FBytes.size(), 0, true});
}

void TSqlTexts::Repeat(std::size_t back)
{
    Assert(back > 0 && back <= FEntries.size(), "No such text to repeat");
    FEntries.push_back(FEntries[FEntries.size() - back]);
}

void TSqlTexts::Clear()
{
    FBytes.clear();
    FEntries.clear();
}

std::optional<QByteArrayView> TSqlTexts::operator[](std::size_t index) const
{
    const TEntry& entry = FEntries[index];
    if (entry.IsNull)
        return std::nullopt;
    return QByteArrayView(FBytes.data() + entry.Start, qsizetype(entry.Size));
}

} // namespace Quillax
