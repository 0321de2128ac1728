#include "Core/Utils/Bitmap.h"

#include "Platform/Crypto/BaseEncoding.h"

#include <QtEndian>

namespace Quillax {
namespace {

// Offsets in a BMP file. The oldest header has 16-bit sides and no compression field.
constexpr int FileSizeAt = 2, PixelsOffsetAt = 10, HeaderSizeAt = 14, WidthAt = 18;
constexpr int OldHeaderSize = 12, OldHeightAt = 20, OldDepthAt = 24;
constexpr int HeaderSize = 40, HeightAt = 22, PlanesAt = 26, DepthAt = 28, CompressionAt = 30;
constexpr int Uncompressed = 0, BitFields = 3;
constexpr int MaxSide = 1 << 24;

[[noreturn]] void RaiseInvalidBitmap()
{
    throw EInvalidGraphic("Bitmap image is not valid");
}

template <class T>
std::int64_t Field(const QByteArray& bytes, int offset)
{
    if (offset + qsizetype(sizeof(T)) > bytes.size())
        RaiseInvalidBitmap();
    return qFromLittleEndian<T>(bytes.constData() + offset);
}

/// Each row is padded to four bytes.
std::int64_t PixelBytes(std::int64_t width, std::int64_t height, std::int64_t depth)
{
    return (width * depth + 31) / 32 * 4 * height;
}

} // namespace

TBitmap TBitmap::FromBytes(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return {};
    const bool isOld = Field<quint32>(bytes, HeaderSizeAt) == OldHeaderSize;
    const auto width = isOld ? Field<quint16>(bytes, WidthAt) : Field<qint32>(bytes, WidthAt);
    const auto height = isOld ? Field<quint16>(bytes, OldHeightAt) : std::abs(Field<qint32>(bytes, HeightAt));
    const auto depth = Field<quint16>(bytes, isOld ? OldDepthAt : DepthAt);
    const auto compression = isOld ? Uncompressed : Field<quint32>(bytes, CompressionAt);
    if (!bytes.startsWith("BM") || width < 0 || width > MaxSide || height > MaxSide || depth > 32)
        RaiseInvalidBitmap();
    const bool hasPlainRows = compression == Uncompressed || compression == BitFields;
    if (Field<quint32>(bytes, PixelsOffsetAt) + (hasPlainRows ? PixelBytes(width, height, depth) : 0) > bytes.size())
        RaiseInvalidBitmap();

    TBitmap bitmap;
    bitmap.FBytes = bytes;
    bitmap.FWidth = int(width);
    bitmap.FHeight = int(height);
    return bitmap;
}

TBitmap TBitmap::Blank(int width, int height)
{
    constexpr int Depth = 24;
    constexpr int PixelsOffset = HeaderSizeAt + HeaderSize;
    QByteArray bytes = QByteArray("BM").leftJustified(PixelsOffset, '\0');
    bytes.append(PixelBytes(width, height, Depth), '\xFF');
    const std::pair<int, qint32> fields[] = {{FileSizeAt, qint32(bytes.size())},
                                             {PixelsOffsetAt, PixelsOffset},
                                             {HeaderSizeAt, HeaderSize},
                                             {WidthAt, width},
                                             {HeightAt, height},
                                             {PlanesAt, 1},
                                             {DepthAt, Depth}};
    for (const auto& [offset, value] : fields)
        qToLittleEndian(value, bytes.data() + offset);
    return FromBytes(bytes);
}

QString TBitmapUtils::GetBitmapAsString(const TBitmap& bitmap)
{
    return EncodeBase16(bitmap.Bytes());
}

void TBitmapUtils::SetBitmapFromString(const QString& text, TBitmap& bitmap)
{
    const auto bytes = DecodeBase16(text);
    if (!bytes)
        RaiseInvalidBitmap();
    bitmap = TBitmap::FromBytes(*bytes);
}

} // namespace Quillax
