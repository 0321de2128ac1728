#pragma once

#include "PlugIns/FileAndMiscPackage/Images/Backend/Codecs.h"

namespace Quillax {

/// See `IImage::Resample`.
void ResampleImage(Magick::Image& image, QSize size, TResampleFilter filter);

} // namespace Quillax
