/*
 * Joins, compares and converts texts as runs of bytes, two to a character, with a last unpaired
 * byte kept apart. Of or FromBytes makes the value, Append and Bytes work on it, and ToVariant
 * ends its use by moving the characters out.
 */
#include "Core/Scripting/VBScript/ByteText.h"

#include "Core/Scripting/VBScript/Conversions.h"

namespace Quillax::VBScript {
namespace {

/// A character holds its first byte in its low half.
QChar CharacterOf(std::uint8_t low, std::uint8_t high)
{
    return QChar(char16_t(low | high << 8));
}

} // namespace

TByteText TByteText::Of(const TVariant& value)
{
    return {ToText(value), value.OddByte()};
}

TByteText TByteText::FromBytes(QByteArrayView bytes)
{
    TByteText text;
    text.Characters.reserve(bytes.size() / 2);
    // Stops before an unpaired last byte, so three bytes give one character and an odd byte.
    for (qsizetype at = 0; at + 1 < bytes.size(); at += 2)
        text.Characters += CharacterOf(std::uint8_t(bytes[at]), std::uint8_t(bytes[at + 1]));
    if (bytes.size() % 2)
        text.OddByte = std::uint8_t(bytes.back());
    return text;
}

void TByteText::Append(const TByteText& more)
{
    if (!OddByte) {
        Characters += more.Characters;
        OddByte = more.OddByte;
        return;
    }
    // Every byte of the rest moves up by one.
    Characters.reserve(Characters.size() + more.Characters.size() + 1);
    // An odd byte 01 followed by the character 0302, whose bytes are 02 and 03, gives the
    // character 0201 and carries 03 on.
    std::uint8_t carried = *OddByte;
    for (const QChar c : more.Characters) {
        Characters += CharacterOf(carried, std::uint8_t(c.unicode()));
        carried = std::uint8_t(c.unicode() >> 8);
    }
    OddByte = carried;
    // Two odd bytes make an even count: the carried one and the last one pair up, and no odd byte
    // is left.
    if (more.OddByte) {
        Characters += CharacterOf(carried, *more.OddByte);
        OddByte.reset();
    }
}

QByteArray TByteText::Bytes() const
{
    QByteArray bytes;
    bytes.reserve(ByteCount());
    for (const QChar c : Characters)
        bytes.append(char(c.unicode())).append(char(c.unicode() >> 8));
    if (OddByte)
        bytes.append(char(*OddByte));
    return bytes;
}

int TByteText::CompareBytes(const TByteText& other) const
{
    const int order = Bytes().compare(other.Bytes());
    return (order > 0) - (order < 0);
}

TVariant TByteText::ToVariant() &&
{
    return OddByte ? TVariant::TextWithOddByte(std::move(Characters), *OddByte) : TVariant(std::move(Characters));
}

} // namespace Quillax::VBScript
