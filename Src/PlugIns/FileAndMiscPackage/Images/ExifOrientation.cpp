/*
 * Finds the orientation in a JPEG file or a bare EXIF block, and reads it or overwrites it in
 * place. Both public functions go through the same search, which walks the JPEG segments to the
 * TIFF data and then the entries of its first directory. The search yields a position in the
 * caller's bytes, together with the width and byte order needed to read or write there.
 */
#include "PlugIns/FileAndMiscPackage/Images/ExifOrientation.h"

#include <optional>

namespace Quillax {

namespace {

constexpr QByteArrayView ExifSignature("Exif\0\0", 6);

/// Bytes beyond the end count as 0.
qsizetype NumberAt(QByteArrayView bytes, qsizetype position, int size, bool bigEndian = true)
{
    qsizetype number = 0;
    for (int index = 0; index < size; ++index) {
        const qsizetype at = position + (bigEndian ? index : size - 1 - index);
        // The bytes 12 01 read as little-endian give 0x112, as do 01 12 read as big-endian.
        number = number << 8 | (at < bytes.size() ? uchar(bytes[at]) : 0);
    }
    return number;
}

/// The TIFF structure that holds the EXIF data; empty without one.
QByteArrayView ExifData(QByteArrayView bytes)
{
    constexpr uchar Fill = 0xFF, App1 = 0xE1, StartOfScan = 0xDA;
    if (bytes.startsWith(ExifSignature))
        return bytes.sliced(ExifSignature.size());
    if (!bytes.startsWith("\xFF\xD8"))
        return {};
    for (qsizetype at = 2; at + 4 <= bytes.size() && uchar(bytes[at]) == Fill;) {
        const uchar marker = uchar(bytes[at + 1]);
        // A marker may be preceded by any number of fill bytes.
        if (marker == Fill) {
            ++at;
            continue;
        }
        const qsizetype length = NumberAt(bytes, at + 2, 2);
        // The length counts its own two bytes, so less than 2 is malformed and would make the
        // slice below negative. After the start of scan comes image data, not segments.
        if (marker == StartOfScan || length < 2 || at + 2 + length > bytes.size())
            break;
        if (const auto segment = bytes.sliced(at + 4, length - 2); marker == App1 && segment.startsWith(ExifSignature))
            return segment.sliced(ExifSignature.size());
        at += 2 + length;
    }
    return {};
}

struct TField {
    qsizetype Position;
    int Size;
    bool BigEndian;
};

std::optional<TField> FindOrientation(QByteArrayView bytes)
{
    constexpr int EntrySize = 12, OrientationTag = 0x112, LongType = 4;
    const QByteArrayView tiff = ExifData(bytes);
    const bool bigEndian = tiff.startsWith("MM");
    if (!bigEndian && !tiff.startsWith("II"))
        return {};
    const qsizetype directory = NumberAt(tiff, 4, 4, bigEndian);
    // A directory that claims more entries than there is data for is searched up to the last whole
    // entry.
    const qsizetype end = std::min(tiff.size(), directory + 2 + EntrySize * NumberAt(tiff, directory, 2, bigEndian));
    for (qsizetype entry = directory + 2; entry + EntrySize <= end; entry += EntrySize)
        if (NumberAt(tiff, entry, 2, bigEndian) == OrientationTag) {
            // A two-byte value stands at the front of the four-byte slot. Reading all four as
            // big-endian would turn 6 into 393216.
            const int size = NumberAt(tiff, entry + 2, 2, bigEndian) == LongType ? 4 : 2;
            // `tiff` is a view into `bytes`, so the pointer difference makes the position count
            // from the start of `bytes`.
            return TField{tiff.data() - bytes.data() + entry + 8, size, bigEndian};
        }
    return {};
}

} // namespace

int ExifOrientation(QByteArrayView bytes)
{
    const auto field = FindOrientation(bytes);
    return field ? int(NumberAt(bytes, field->Position, field->Size, field->BigEndian)) : 0;
}

bool ResetExifOrientation(QByteArray& bytes)
{
    const auto field = FindOrientation(bytes);
    if (!field)
        return false;
    // The 1 goes into the lowest byte: last for big-endian, first for little-endian.
    QByteArray upright(field->Size, 0);
    (field->BigEndian ? upright.back() : upright.front()) = 1;
    bytes.replace(field->Position, field->Size, upright);
    return true;
}

} // namespace Quillax
