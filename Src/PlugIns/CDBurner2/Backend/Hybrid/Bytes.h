#pragma once

// Writing the fields of on-disc structures: numbers in either byte order, and the text forms of ISO 9660, Joliet
// and UDF.

#include <QByteArray>
#include <QString>

#include <chrono>
#include <cstdint>

namespace Quillax::Hybrid {

constexpr int BlockSize = 2048;

/// A block, or a record, that is filled in place.
class TBytes {
public:
    explicit TBytes(int size) : FData(size, '\0') {}

    void Put8(int offset, unsigned value) { FData[offset] = char(value & 0xFF); }
    void Put16(int offset, unsigned value);
    void Put32(int offset, std::uint32_t value);
    void Put64(int offset, std::uint64_t value);
    void Put16Big(int offset, unsigned value);
    void Put32Big(int offset, std::uint32_t value);
    /// Little-endian followed by big-endian, as ISO 9660 records numbers.
    void Put16Both(int offset, unsigned value);
    void Put32Both(int offset, std::uint32_t value);
    void PutBytes(int offset, QByteArrayView bytes);
    /// Padded with blanks to `width`.
    void PutText(int offset, int width, const QByteArray& text);
    /// As UCS-2, big-endian, padded with blanks to `width` bytes.
    void PutJolietText(int offset, int width, const QString& text);

    char* Data() { return FData.data(); }
    const QByteArray& Bytes() const { return FData; }
    int Size() const { return int(FData.size()); }

private:
    QByteArray FData;
};

using TTime = std::chrono::system_clock::time_point;

/// The seven bytes of a directory record's date, in UTC.
QByteArray IsoRecordTime(TTime time);
/// The seventeen bytes of a volume descriptor's date, in UTC.
QByteArray IsoVolumeTime(TTime time);
/// The twelve bytes of a UDF timestamp, in UTC.
QByteArray UdfTimestamp(TTime time);

/// A UDF name: compression 8 when every character fits in a byte, else 16, big-endian.
QByteArray UdfDString(const QString& text);
/// The name as a UDF file identifier holds it: cut to the 255 bytes that an identifier has.
QString UdfFittingName(const QString& name);
/// A UDF file identifier: `UdfFittingName`, encoded.
QByteArray UdfFileName(const QString& name);
/// A UDF fixed field of `width` bytes whose last byte holds the length used.
QByteArray UdfDStringField(const QString& text, int width);
/// The character set "OSTA Compressed Unicode".
QByteArray UdfCharSpec();
/// An entity identifier: flags 0, the name, and the suffix.
QByteArray UdfRegId(const char* identifier, QByteArrayView suffix = {});
/// The suffix that names the UDF revision, for domain and UDF identifiers.
QByteArray UdfRevisionSuffix();

/// The CRC of descriptor tags: CCITT, polynomial 0x1021, starting at 0.
std::uint16_t UdfCrc(const char* data, int size);
/// Fills the tag at the start of `bytes`, whose descriptor has `size` bytes, for the block `location`.
void PutUdfTag(TBytes& bytes, int offset, unsigned identifier, std::uint32_t location, int size);

} // namespace Quillax::Hybrid
