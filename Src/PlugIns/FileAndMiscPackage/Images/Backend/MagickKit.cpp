/*
 * Provides the image back end on top of GraphicsMagick. The kit sets up the library once, when it
 * is constructed, and then hands out images that each own their decoded picture. Edits change that
 * picture in memory, and encoding works on a copy, so an image can be encoded and then edited
 * further.
 */
#include "PlugIns/FileAndMiscPackage/Images/Backend/Resampling.h"
#include "PlugIns/FileAndMiscPackage/Images/ExifOrientation.h"

namespace Quillax {

namespace {

class TMagickImage : public IImage {
public:
    TMagickImage(const Magick::Image& image, bool isFirstOfSeveral) : FImage(image), FIsFirstOfSeveral(isFirstOfSeveral)
    {
        // Library warnings about this image no longer raise; errors still do.
        FImage.quiet(true);
    }

    QSize Size() const override { return {int(FImage.columns()), int(FImage.rows())}; }
    bool IsFirstOfSeveral() const override { return FIsFirstOfSeveral; }

    int Orientation() const override
    {
        // The EXIF data goes first; the library's own value counts when the EXIF data has none.
        const int orientation = ExifOrientation(Exif());
        return orientation != 0 ? orientation : int(FImage.orientation());
    }

    void ResetOrientation() override
    {
        // Both places that `Orientation` reads are reset, or the old value would come back from
        // the other one.
        if (QByteArray exif = Exif(); ResetExifOrientation(exif))
            FImage.profile("EXIF", Magick::Blob(exif.constData(), std::size_t(exif.size())));
        FImage.orientation(Magick::TopLeftOrientation);
    }

    void Mirror() override { FImage.flop(); }
    void Flip() override { FImage.flip(); }

    void Rotate(double degrees) override
    {
        // Whole turns are dropped, so 360 leaves the pixels alone. The library turns clockwise,
        // hence the sign: 450 becomes `rotate(-90)`.
        if (const double rest = std::fmod(degrees, 360); rest != 0)
            FImage.rotate(-rest);
    }

    void Resample(QSize size, TResampleFilter filter) override { ResampleImage(FImage, size, filter); }

    QByteArray Encode(const QString& extension) const override
    {
        // The canvas of the file that was read no longer fits a picture that has been turned or resized.
        Magick::Image image = FImage;
        image.repage();
        return EncodeImage(image, extension);
    }

private:
    QByteArray Exif() const
    {
        const Magick::Blob profile = FImage.profile("EXIF");
        return {static_cast<const char*>(profile.data()), qsizetype(profile.length())};
    }

    Magick::Image FImage;
    const bool FIsFirstOfSeveral;
};

class TMagickKit : public IImageKit {
public:
    TMagickKit()
    {
        // Signals are the host's business.
        MagickLib::ExceptionInfo problem;
        MagickLib::GetExceptionInfo(&problem);
        MagickLib::InitializeMagickEx(nullptr, MAGICK_OPT_NO_SIGNAL_HANDER, &problem);
        Magick::throwException(problem, true);
        // The same bound that `CompleteSize` holds new sizes to.
        MagickLib::SetMagickResourceLimit(MagickLib::PixelsResource, MostImagePixels);
    }

    std::unique_ptr<IImage> Decode(const QByteArray& bytes, const QString& extension) override
    {
        return std::make_unique<TMagickImage>(DecodeImage(bytes, extension), HasSeveralPictures(bytes, extension));
    }

    QByteArray TransformJpeg(const QByteArray& jpeg, TJpegTransform transform) override
    {
        return TransformJpegLosslessly(jpeg, transform);
    }
};

} // namespace

QUILLAX_EXPORT_COMPANION(IImageKit, TMagickKit);

} // namespace Quillax
