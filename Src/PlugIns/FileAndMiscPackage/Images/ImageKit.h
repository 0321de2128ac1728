#pragma once

// The image libraries, which live in a back end. It takes and gives bytes, never file names. Failures raise.

#include "Platform/Base/Enum.h"
#include "Platform/System/Backend.h"

#include <QByteArray>
#include <QSize>

#include <memory>

namespace Quillax {

QUILLAX_ENUM(TResampleFilter, rfNone, rfTriangle, rfHermite, rfBell, rfBSpline, rfLanczos3, rfMitchell, rfNearest,
             rfLinear, rfFastLinear, rfBilinear, rfBicubic, rfProjectBW, rfProjectWB);
/// The rotations are clockwise.
QUILLAX_ENUM(TJpegTransform, jptExifAuto, jptHorizFlip, jptVertFlip, jptTranspose, jptTransverse, jptRotate90,
             jptRotate180, jptRotate270);

class IImage {
public:
    /// For one side of a new size: it follows from the other by the aspect ratio.
    static constexpr int Computed = -1;

    virtual ~IImage() = default;

    virtual QSize Size() const = 0;
    /// The file has further frames or pages, which are left out.
    virtual bool IsFirstOfSeveral() const = 0;
    /// The EXIF orientation; 0 without one.
    virtual int Orientation() const = 0;
    virtual void ResetOrientation() = 0;

    /// Left to right.
    virtual void Mirror() = 0;
    /// Top to bottom.
    virtual void Flip() = 0;
    /// Counter-clockwise. Right angles are exact; the others are smoothed, and fill the corners with white.
    virtual void Rotate(double degrees) = 0;
    virtual void Resample(QSize size, TResampleFilter filter) = 0;

    /// In the format that an extension such as ".png" stands for.
    virtual QByteArray Encode(const QString& extension) const = 0;
};

class IImageKit {
public:
    virtual ~IImageKit() = default;

    /// The first picture of a file. Its extension counts only for the formats that have no signature.
    virtual std::unique_ptr<IImage> Decode(const QByteArray& bytes, const QString& extension) = 0;
    /// Without decoding, with all markers kept and nothing trimmed. `jptExifAuto` is for the caller to resolve.
    virtual QByteArray TransformJpeg(const QByteArray& jpeg, TJpegTransform transform) = 0;
};

inline IImageKit& ImageKit()
{
    return LoadBackend<IImageKit>("Images");
}

} // namespace Quillax
