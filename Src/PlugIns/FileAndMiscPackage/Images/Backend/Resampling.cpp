/*
 * Gives an image a new size with the filter that was asked for. A side left to be computed is
 * filled in first and the result checked against the pixel limit. The work then goes to plain
 * sampling, to the library's filtered resize, or to a projection done here pixel by pixel.
 */
#include "PlugIns/FileAndMiscPackage/Images/Backend/Resampling.h"

#include "Platform/Text/Format.h"

namespace Quillax {

namespace {

using enum TResampleFilter;

Magick::Geometry CompleteSize(const Magick::Image& image, QSize size)
{
    // An 800 x 600 image has the ratio 1.333, so a width of 400 with a computed height gives 300.
    // A computed side is at least 1, however thin the image.
    const double ratio = double(image.columns()) / image.rows();
    double width = size.width(), height = size.height();
    if (size.width() == IImage::Computed)
        width = std::max(1.0, std::round(height * ratio));
    else if (size.height() == IImage::Computed)
        height = std::max(1.0, std::round(width / ratio));
    // Tested as doubles, before the conversion to unsigned, so that neither a negative side nor a
    // huge product can wrap round and pass.
    if (width < 1 || height < 1 || width * height > MostImagePixels)
        throw Exception(Format("An image cannot be resized to %.0f x %.0f.", width, height));

    Magick::Geometry exact{unsigned(width), unsigned(height)};
    // Means that the size is taken as it is; otherwise the library would fit the image inside it
    // and keep its proportions.
    exact.aspect(true);
    return exact;
}

Magick::FilterTypes LibraryFilter(TResampleFilter filter)
{
    switch (filter) {
    case rfHermite:
        return Magick::HermiteFilter;
    case rfBell:
        return Magick::QuadraticFilter;
    case rfBSpline:
        return Magick::CubicFilter;
    case rfLanczos3:
        return Magick::LanczosFilter;
    case rfMitchell:
        return Magick::MitchellFilter;
    case rfBicubic:
        return Magick::CatromFilter;
    default:
        // Takes `rfTriangle` and the linear filters. `ResampleImage` deals with the remaining ones
        // before it gets here.
        return Magick::TriangleFilter;
    }
}

/// The old pixels that the new one at `index` covers along one side: at least one.
std::pair<unsigned, unsigned> Covered(std::uint64_t index, std::uint64_t newLength, std::uint64_t oldLength)
{
    // From 10 pixels to 4, index 1 covers 2 up to but not including 5. From 2 to 4, index 1 would
    // cover nothing, so the end is raised to 1.
    const auto first = unsigned(index * oldLength / newLength);
    return {first, std::max(first + 1, unsigned((index + 1) * oldLength / newLength))};
}

/// Each new pixel is the darkest, or the lightest, of those it covers, so that thin lines survive shrinking.
void Project(Magick::Image& image, const Magick::Geometry& size, bool keepDark)
{
    const auto prominence = [keepDark](const Magick::PixelPacket& pixel) {
        const int brightness = 299 * pixel.red + 587 * pixel.green + 114 * pixel.blue;
        return keepDark ? -brightness : brightness;
    };
    // CMYK channels hold ink, where more is darker, so the brightness formula needs RGB.
    if (image.colorSpace() == Magick::CMYKColorspace)
        image.colorSpace(Magick::RGBColorspace);
    const Magick::Image old = image;
    // Sets the new dimensions; the loop below overwrites every sampled pixel from `old`.
    image.sample(size);
    // With a palette, the colours written below would give way to the old indexes.
    image.classType(Magick::DirectClass);

    for (unsigned y = 0; y < image.rows(); ++y) {
        const auto [top, bottom] = Covered(y, image.rows(), old.rows());
        const Magick::PixelPacket* band = old.getConstPixels(0, int(top), old.columns(), bottom - top);
        Magick::PixelPacket* row = image.getPixels(0, int(y), image.columns(), 1);
        for (unsigned x = 0; x < image.columns(); ++x) {
            const auto [left, right] = Covered(x, image.columns(), old.columns());
            row[x] = band[left];
            for (std::size_t line = 0; line < bottom - top; ++line)
                for (const Magick::PixelPacket& pixel : std::span(band + line * old.columns() + left, right - left))
                    if (prominence(pixel) > prominence(row[x]))
                        row[x] = pixel;
        }
        // Stores the row before the next `getPixels` call.
        image.syncPixels();
    }
}

} // namespace

void ResampleImage(Magick::Image& image, QSize size, TResampleFilter filter)
{
    if (size == QSize(IImage::Computed, IImage::Computed))
        return;
    const Magick::Geometry exact = CompleteSize(image, size);
    if (filter == rfNone || filter == rfNearest)
        image.sample(exact);
    else if (filter == rfProjectBW || filter == rfProjectWB)
        Project(image, exact, filter == rfProjectBW);
    else
        image.resize(exact, LibraryFilter(filter));
}

} // namespace Quillax
