/*
 * Turns or flips a JPEG held in memory through TurboJPEG, without decoding it to pixels, and
 * raises an exception with the library's message when that fails.
 */
#include "PlugIns/FileAndMiscPackage/Images/Backend/Codecs.h"

#include <turbojpeg.h>

namespace Quillax {

QByteArray TransformJpegLosslessly(const QByteArray& jpeg, TJpegTransform transform)
{
    // Stands in the order of `TJpegTransform`, whose value is the index: `jptRotate90` is 5 and
    // picks `TJXOP_ROT90`.
    constexpr std::array Operations{TJXOP_NONE,       TJXOP_HFLIP, TJXOP_VFLIP,  TJXOP_TRANSPOSE,
                                    TJXOP_TRANSVERSE, TJXOP_ROT90, TJXOP_ROT180, TJXOP_ROT270};
    const std::unique_ptr<void, int (*)(tjhandle)> transformer(tjInitTransform(), tjDestroy);
    if (!transformer)
        throw Exception(QString::fromUtf8(tjGetErrorStr2(nullptr)));

    tjtransform request{.op = Operations.at(std::size_t(transform))};
    unsigned char* output = nullptr;
    unsigned long size = 0;
    // A warning, such as that of a file cut short, counts as a failure too: the result would not be lossless.
    const int status = tjTransform(transformer.get(), reinterpret_cast<const unsigned char*>(jpeg.constData()),
                                   std::size_t(jpeg.size()), 1, &output, &size, &request, 0);
    // Takes over the library's buffer before the status is tested, so that it is freed on the
    // throw as well.
    const std::unique_ptr<unsigned char, void (*)(unsigned char*)> owned(output, tjFree);
    if (status != 0)
        throw Exception(QString::fromUtf8(tjGetErrorStr2(transformer.get())));
    return {reinterpret_cast<const char*>(output), qsizetype(size)};
}

} // namespace Quillax
