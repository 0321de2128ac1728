#include "PlugIns/Pdf/Backend/RasterWriters.h"

#include "Platform/Base/Exception.h"

#include <turbojpeg.h>

#include <cstring>

namespace Quillax {

namespace {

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

} // namespace

QByteArray WriteBmp(const TRaster& raster)
{
    constexpr quint32 headersSize = 14 + 40;
    const quint32 rowSize = quint32(raster.Width) * 4;
    const quint32 imageSize = rowSize * quint32(raster.Height);
    const auto dotsPerMetre = quint32(raster.DotsPerInch * InchesPerMetre + 0.5);
    QByteArray bytes("BM");
    bytes.reserve(qsizetype(headersSize + imageSize));
    Put32(bytes, headersSize + imageSize);
    Put32(bytes, 0);
    Put32(bytes, headersSize);
    Put32(bytes, 40);
    Put32(bytes, quint32(raster.Width));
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

QByteArray WriteJpeg(const TRaster& raster)
{
    const tjhandle compressor = tjInitCompress();
    if (!compressor)
        throw Exception("The JPEG compressor could not be started");
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    const int failed = tjCompress2(compressor, raster.Pixels, raster.Width, raster.Stride, raster.Height, TJPF_BGRA,
                                   &jpeg, &size, TJSAMP_420, JpegQuality, 0);
    const QString error = failed ? QString::fromUtf8(tjGetErrorStr2(compressor)) : QString();
    QByteArray bytes = failed ? QByteArray() : QByteArray(reinterpret_cast<const char*>(jpeg), qsizetype(size));
    tjFree(jpeg);
    tjDestroy(compressor);
    if (failed)
        throw Exception("JPEG: " + error);
    return bytes;
}

} // namespace Quillax
