/*
 * Lays out the numbers, texts, times and tags that ISO 9660, Joliet and UDF structures are made
 * of. The Put methods write in place at an offset of a buffer, the wider ones built from the
 * narrower; the free functions mostly return finished byte strings to be copied in. ISO fields
 * often hold a number in both byte orders, UDF ones low byte first. A UDF descriptor is filled
 * first and tagged last, because its tag sums up the contents.
 */
#include "PlugIns/CDBurner2/Backend/Hybrid/Bytes.h"

#include <ctime>

namespace Quillax::Hybrid {

// Low byte first; needs Put8 to keep just the low eight bits of what it is given.
void TBytes::Put16(int offset, unsigned value)
{
    Put8(offset, value);
    Put8(offset + 1, value >> 8);
}

void TBytes::Put32(int offset, std::uint32_t value)
{
    Put16(offset, value & 0xFFFF);
    Put16(offset + 2, value >> 16);
}

void TBytes::Put64(int offset, std::uint64_t value)
{
    Put32(offset, std::uint32_t(value));
    Put32(offset + 4, std::uint32_t(value >> 32));
}

void TBytes::Put16Big(int offset, unsigned value)
{
    Put8(offset, value >> 8);
    Put8(offset + 1, value);
}

void TBytes::Put32Big(int offset, std::uint32_t value)
{
    Put16Big(offset, value >> 16);
    Put16Big(offset + 2, value & 0xFFFF);
}

void TBytes::Put16Both(int offset, unsigned value)
{
    Put16(offset, value);
    Put16Big(offset + 2, value);
}

// Low byte first, then high byte first, eight bytes in all: 0x12345678 becomes 78 56 34 12 12 34
// 56 78.
void TBytes::Put32Both(int offset, std::uint32_t value)
{
    Put32(offset, value);
    Put32Big(offset + 4, value);
}

// Neither grows the buffer nor checks the room: `offset` plus the length must stay within it.
void TBytes::PutBytes(int offset, QByteArrayView bytes)
{
    std::copy(bytes.begin(), bytes.end(), FData.begin() + offset);
}

// Longer text is cut at `width`, shorter text padded with spaces. The cast keeps bytes from 0x80
// up from turning negative.
void TBytes::PutText(int offset, int width, const QByteArray& text)
{
    for (int index = 0; index < width; ++index)
        Put8(offset + index, index < text.size() ? unsigned(static_cast<unsigned char>(text[index])) : ' ');
}

// `width` counts bytes, two to a character, high byte first. With an odd width the last byte is
// left as it was.
void TBytes::PutJolietText(int offset, int width, const QString& text)
{
    for (int index = 0; index + 1 < width; index += 2)
        Put16Big(offset + index, index / 2 < text.size() ? text[index / 2].unicode() : u' ');
}

namespace {

std::tm UtcOf(TTime time)
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    return parts;
}

} // namespace

QByteArray IsoRecordTime(TTime time)
{
    const std::tm parts = UtcOf(time);
    QByteArray bytes(7, '\0');
    // The year is one byte counted from 1900, so 2024 is stored as 124 and years are held within
    // 1900 to 2155. The seventh byte stays zero, the offset from UTC.
    bytes[0] = char(std::clamp(parts.tm_year, 0, 255));
    bytes[1] = char(parts.tm_mon + 1);
    bytes[2] = char(parts.tm_mday);
    bytes[3] = char(parts.tm_hour);
    bytes[4] = char(parts.tm_min);
    bytes[5] = char(parts.tm_sec);
    return bytes;
}

// Sixteen digits, ending in hundredths, and one binary zero for the UTC offset: 5 March 2024,
// 07:08:09 gives 2024030507080900 and the zero byte.
QByteArray IsoVolumeTime(TTime time)
{
    const std::tm parts = UtcOf(time);
    const auto two = [](int value) { return QByteArray::number(value).rightJustified(2, '0'); };
    QByteArray bytes = QByteArray::number(std::clamp(parts.tm_year + 1900, 0, 9999)).rightJustified(4, '0') +
                       two(parts.tm_mon + 1) + two(parts.tm_mday) + two(parts.tm_hour) + two(parts.tm_min) +
                       two(parts.tm_sec) + "00";
    bytes.append('\0');
    return bytes;
}

QByteArray UdfTimestamp(TTime time)
{
    const std::tm parts = UtcOf(time);
    TBytes bytes(12);
    bytes.Put16(0, 1u << 12); // local time, offset 0: UTC
    bytes.Put16(2, unsigned(parts.tm_year + 1900));
    bytes.Put8(4, unsigned(parts.tm_mon + 1));
    bytes.Put8(5, unsigned(parts.tm_mday));
    bytes.Put8(6, unsigned(parts.tm_hour));
    bytes.Put8(7, unsigned(parts.tm_min));
    bytes.Put8(8, unsigned(parts.tm_sec));
    return bytes.Bytes();
}

// The first byte tells the bits per character, and one character from 0x100 up makes them all two
// bytes wide: "AB" gives 08 41 42, "A€" gives 10 00 41 20 AC. Empty text gives no bytes at all,
// not even the first.
QByteArray UdfDString(const QString& text)
{
    if (text.isEmpty())
        return {};
    const bool narrow = std::ranges::all_of(text, [](QChar c) { return c.unicode() < 0x100; });
    QByteArray bytes(1, char(narrow ? 8 : 16));
    for (const QChar c : text) {
        if (!narrow)
            bytes.append(char(c.unicode() >> 8));
        bytes.append(char(c.unicode() & 0xFF));
    }
    return bytes;
}

// 255 bytes hold 254 narrow characters or 127 wide ones. The name is encoded anew after each cut,
// as losing its last wide character halves the rest; a surrogate pair goes as a whole.
QString UdfFittingName(const QString& name)
{
    QString fitting = name;
    while (UdfDString(fitting).size() > 255)
        fitting.chop(fitting.size() > 1 && fitting.back().isLowSurrogate() ? 2 : 1);
    return fitting;
}

QByteArray UdfFileName(const QString& name)
{
    return UdfDString(UdfFittingName(name));
}

// The last byte of the field holds the encoded length, so the text gets at most `width` - 1 bytes.
// "AB" in 32 bytes is 08 41 42, zeros, then 3; empty text leaves the field all zeros.
QByteArray UdfDStringField(const QString& text, int width)
{
    QByteArray bytes(width, '\0');
    QString fitting = text;
    QByteArray encoded = UdfDString(fitting);
    while (encoded.size() > width - 1) {
        fitting.chop(1);
        encoded = UdfDString(fitting);
    }
    std::copy(encoded.begin(), encoded.end(), bytes.begin());
    bytes[width - 1] = char(encoded.size());
    return bytes;
}

QByteArray UdfCharSpec()
{
    QByteArray bytes(64, '\0');
    const QByteArray name = "OSTA Compressed Unicode";
    std::copy(name.begin(), name.end(), bytes.begin() + 1);
    return bytes;
}

// Byte 0 holds flags, left zero. The identifier has room for 23 bytes before the suffix at 24, and
// the suffix for 8.
QByteArray UdfRegId(const char* identifier, QByteArrayView suffix)
{
    QByteArray bytes(32, '\0');
    const QByteArray name(identifier);
    std::copy(name.begin(), name.end(), bytes.begin() + 1);
    std::copy(suffix.begin(), suffix.end(), bytes.begin() + 24);
    return bytes;
}

QByteArray UdfRevisionSuffix()
{
    return QByteArray("\x02\x01", 2); // 1.02
}

// Takes the highest bit first, starting from zero: the single byte 01 gives 0x1021, and no bytes
// give 0.
std::uint16_t UdfCrc(const char* data, int size)
{
    std::uint16_t crc = 0;
    for (int index = 0; index < size; ++index) {
        crc ^= std::uint16_t(static_cast<unsigned char>(data[index]) << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? std::uint16_t((crc << 1) ^ 0x1021) : std::uint16_t(crc << 1);
    }
    return crc;
}

// `size` counts the 16 bytes of the tag too, so 512 puts 496 bytes under the CRC. The contents
// must be final before this call; a later change needs a new tag.
void PutUdfTag(TBytes& bytes, int offset, unsigned identifier, std::uint32_t location, int size)
{
    bytes.Put16(offset, identifier);
    bytes.Put16(offset + 2, 2); // descriptor version of UDF 1.02
    bytes.Put16(offset + 6, 1); // serial number
    bytes.Put16(offset + 8, UdfCrc(bytes.Data() + offset + 16, size - 16));
    bytes.Put16(offset + 10, unsigned(size - 16));
    bytes.Put32(offset + 12, location);
    unsigned checksum = 0;
    // Comes last, as it adds up the other tag bytes, CRC and location included; byte 4 is skipped
    // because the sum itself goes there.
    for (int index = 0; index < 16; ++index)
        if (index != 4)
            checksum += static_cast<unsigned char>(bytes.Data()[offset + index]);
    bytes.Put8(offset + 4, checksum);
}

} // namespace Quillax::Hybrid
