// The records come from libuemf; they are joined here, in memory, so that no file name reaches the library.

#include "PlugIns/Pdf/Backend/RasterWriters.h"

#include "Platform/Base/Exception.h"

extern "C" {
#include <uemf.h>
}

#include <cstdlib>
#include <cstring>

namespace Quillax {

namespace {

constexpr double MillimetresPerInch = 25.4;

/// Appends a record that libuemf made, and frees it.
void Append(QByteArray& metafile, char* record, quint32& records)
{
    if (!record)
        throw Exception("The metafile could not be written");
    const auto* header = reinterpret_cast<const U_EMR*>(record);
    metafile.append(record, qsizetype(header->nSize));
    std::free(record);
    ++records;
}

} // namespace

QByteArray WriteEmf(const TRaster& raster)
{
    const U_RECTL bounds = rectl_set(pointl_set(0, 0), pointl_set(raster.Width - 1, raster.Height - 1));
    // The frame is in hundredths of a millimetre.
    const double hundredths = 100 * MillimetresPerInch / raster.DotsPerInch;
    const U_RECTL frame = rectl_set(
        pointl_set(0, 0), pointl_set(int32_t(raster.Width * hundredths), int32_t(raster.Height * hundredths)));
    const U_SIZEL device = sizel_set(raster.Width, raster.Height);
    const U_SIZEL millimetres =
        sizel_set(int32_t(raster.Width * hundredths / 100), int32_t(raster.Height * hundredths / 100));

    QByteArray metafile;
    quint32 records = 0;
    Append(metafile, U_EMRHEADER_set(bounds, frame, nullptr, 0, nullptr, device, millimetres, 0), records);

    const uint32_t imageSize = uint32_t(raster.Width) * 4 * uint32_t(raster.Height);
    // A negative height: the rows go from the top, as rendered.
    const U_BITMAPINFOHEADER bitmapHeader =
        bitmapinfoheader_set(raster.Width, -raster.Height, 1, 32, U_BI_RGB, imageSize, 0, 0, 0, 0);
    PU_BITMAPINFO bitmap = bitmapinfo_set(bitmapHeader, nullptr);
    QByteArray pixels;
    pixels.reserve(imageSize);
    for (int row = 0; row < raster.Height; ++row)
        pixels.append(reinterpret_cast<const char*>(raster.Pixels + qsizetype(row) * raster.Stride), raster.Width * 4);
    char* picture = U_EMRSTRETCHDIBITS_set(bounds, pointl_set(0, 0), pointl_set(raster.Width, raster.Height),
                                           pointl_set(0, 0), pointl_set(raster.Width, raster.Height), U_DIB_RGB_COLORS,
                                           U_SRCCOPY, bitmap, imageSize, pixels.data());
    std::free(bitmap);
    Append(metafile, picture, records);

    EMFTRACK track{};
    Append(metafile, U_EMREOF_set(0, nullptr, &track), records);

    // What emf_finish would fill in: the size, the records and the one handle that is always there.
    auto* header = reinterpret_cast<U_EMRHEADER*>(metafile.data());
    header->nBytes = uint32_t(metafile.size());
    header->nRecords = records;
    header->nHandles = 1;
    return metafile;
}

} // namespace Quillax
