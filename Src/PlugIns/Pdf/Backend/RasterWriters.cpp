/*
 * Encodes a rendered page in memory: BMP field by field, JPEG through TurboJPEG. Both follow
 * `Stride` from row to row, so rows may have padding behind their pixels. The resolution goes into
 * the BMP header only.
 */
#include "PlugIns/Pdf/Backend/RasterWriters.h"

#include "Platform/Base/Exception.h"

#include <turbojpeg.h>

#include <cstring>
#include <limits>

namespace Quillax {

namespace {

// Low byte first, as BMP wants, whatever the machine's own byte order.
void Put16(QByteArray& bytes, quint16 value)
{
    bytes.append(char(value)).append(char(value >> 8));
}

void Put32(QByteArray& bytes, quint32 value)
{
    Put16(bytes, quint16(value));
    Put16(bytes, quint16(value >> 16));
}

constexpr double InchesPerMetre = 39.3701;
constexpr int JpegQuality = 90;

int PixelFormat(const TRaster& raster)
{
    return raster.Layout == TPixelLayout::Rgb ? TJPF_RGB : TJPF_BGRA;
}

} // namespace

QByteArray WriteBmp(const TRaster& raster)
{
    constexpr quint32 headersSize = 14 + 40;
    // Four bytes a pixel make each row a multiple of four, so BMP's row padding is never needed.
    const quint32 rowSize = quint32(raster.Width) * 4;
    const quint32 imageSize = rowSize * quint32(raster.Height);
    // Rounded to the nearest: 96 dots an inch give 3779.53, stored as 3780.
    const auto dotsPerMetre = quint32(raster.DotsPerInch * InchesPerMetre + 0.5);
    QByteArray bytes("BM");
    bytes.reserve(qsizetype(headersSize + imageSize));
    // The size counts the "BM" already there: a page of 2 by 2 pixels gives 54 + 16 = 70.
    Put32(bytes, headersSize + imageSize);
    Put32(bytes, 0);
    Put32(bytes, headersSize);
    Put32(bytes, 40);
    Put32(bytes, quint32(raster.Width));
    // A positive height tells readers that the bottom row comes first, so it must agree with the
    // loop below.
    Put32(bytes, quint32(raster.Height));
    Put16(bytes, 1);
    Put16(bytes, 32);
    Put32(bytes, 0);
    Put32(bytes, imageSize);
    Put32(bytes, dotsPerMetre);
    Put32(bytes, dotsPerMetre);
    Put32(bytes, 0);
    Put32(bytes, 0);
    // The rows go from the bottom up.
    for (int row = raster.Height - 1; row >= 0; --row)
        bytes.append(reinterpret_cast<const char*>(raster.Pixels + qsizetype(row) * raster.Stride), rowSize);
    return bytes;
}

TJpegWriter::TJpegWriter() : FCompressor(tjInitCompress())
{
    if (!FCompressor)
        throw Exception("The JPEG compressor could not be started");
}

TJpegWriter::~TJpegWriter()
{
    tjFree(FBuffer);
    tjDestroy(FCompressor);
}

QByteArray TJpegWriter::Write(const TRaster& raster)
{
    // The buffer takes the largest file that a page of this size can give, so the compressor never grows it.
    const unsigned long bound = tjBufSize(raster.Width, raster.Height, TJSAMP_420);
    // `tjBufSize` returns -1 for sizes it cannot take, and `tjAlloc` takes an `int`.
    if (bound == static_cast<unsigned long>(-1) || bound > unsigned(std::numeric_limits<int>::max()))
        throw Exception("JPEG: the page is too large");
    if (bound > FCapacity) {
        tjFree(FBuffer);
        // Zeroed before the allocation, so that after a failure the next call allocates again
        // instead of using a null buffer.
        FCapacity = 0;
        FBuffer = tjAlloc(int(bound));
        if (!FBuffer)
            throw Exception("JPEG: no memory for a page");
        FCapacity = bound;
    }
    // Goes in as the room in the buffer and comes out as the length of the file.
    unsigned long size = FCapacity;
    if (tjCompress2(FCompressor, raster.Pixels, raster.Width, raster.Stride, raster.Height, PixelFormat(raster),
                    &FBuffer, &size, TJSAMP_420, JpegQuality, TJFLAG_NOREALLOC) != 0)
        throw Exception("JPEG: " + QString::fromUtf8(tjGetErrorStr2(FCompressor)));
    // A copy, since the next page overwrites the buffer.
    return QByteArray(reinterpret_cast<const char*>(FBuffer), qsizetype(size));
}

} // namespace Quillax
