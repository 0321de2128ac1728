#pragma once

#include "PlugIns/FileAndMiscPackage/Images/ImageKit.h"

#include <Magick++/Image.h>

namespace Quillax {

/// Only plain raster formats are read and written. The library's others run programs and open further files.
Magick::Image DecodeImage(const QByteArray& bytes, const QString& extension);
/// Whether `DecodeImage` leaves frames or pages out.
bool HasSeveralPictures(const QByteArray& bytes, const QString& extension);
QByteArray EncodeImage(Magick::Image image, const QString& extension);

/// A JP2 file, or else a bare code stream.
Magick::Image DecodeJpeg2000(const QByteArray& bytes, bool isJp2File);

QByteArray TransformJpegLosslessly(const QByteArray& jpeg, TJpegTransform transform);

/// So that a few bytes of header, or a slip in a size, cannot take all the memory.
inline constexpr std::int64_t MostImagePixels = 500'000'000;

} // namespace Quillax
