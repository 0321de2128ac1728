#include "PlugIns/FileAndMiscPackage/Images/Backend/Codecs.h"

#include "Platform/Text/Text.h"

namespace Quillax {

namespace {

using namespace std::string_view_literals;

struct TImageFormat {
    std::string Name;
    QStringList Extensions;
    std::vector<std::string_view> Signatures;
};

const std::vector<TImageFormat>& RasterFormats()
{
    static const std::vector<TImageFormat> formats{
        {"JPEG", {".jpg", ".jpeg", ".jpe", ".jif", ".jfif"}, {"\xFF\xD8\xFF"}},
        {"PNG", {".png"}, {"\x89PNG"}},
        {"GIF", {".gif"}, {"GIF8"}},
        {"BMP", {".bmp", ".dib"}, {"BM"}},
        {"TIFF", {".tif", ".tiff"}, {"II*\0"sv, "MM\0*"sv, "II+\0"sv, "MM\0+"sv}},
        {"WEBP", {".webp"}, {"RIFF"}},
        {"PBM", {".pbm"}, {"P1", "P4"}},
        {"PGM", {".pgm"}, {"P2", "P5"}},
        {"PPM", {".ppm", ".pnm"}, {"P3", "P6"}},
        {"PCX", {".pcx"}, {}},
        {"TGA", {".tga"}, {}},
        {"WBMP", {".wbmp"}, {}},
        {"ICO", {".ico"}, {}},
    };
    return formats;
}

/// These two give an empty name when there is none.
std::string FormatByExtension(const QString& extension)
{
    for (const TImageFormat& format : RasterFormats())
        if (format.Extensions.contains(LowerCase(extension)))
            return format.Name;
    return {};
}

std::string FormatByContent(const QByteArray& bytes, const QString& extension)
{
    const auto begins = [&](std::string_view signature) { return bytes.startsWith(QByteArrayView(signature)); };
    for (const TImageFormat& format : RasterFormats())
        if (format.Signatures.empty() ? format.Extensions.contains(LowerCase(extension))
                                      : std::ranges::any_of(format.Signatures, begins))
            return format.Name;
    return {};
}

/// The prefix keeps the library from choosing another format by the content.
void ForceFormat(Magick::Image& image, const std::string& format)
{
    image.magick(format);
    image.fileName(format + ':');
}

/// For the formats that know no transparency.
void PutOnWhite(Magick::Image& image)
{
    if (!image.matte())
        return;
    Magick::Image sheet(image.size(), Magick::Color("white"));
    sheet.composite(image, 0, 0, Magick::OverCompositeOp);
    image.composite(sheet, 0, 0, Magick::CopyCompositeOp);
    image.matte(false);
}

} // namespace

Magick::Image DecodeImage(const QByteArray& bytes, const QString& extension)
{
    const bool isJp2File = bytes.startsWith(QByteArrayView("\0\0\0\x0CjP  ", 8));
    if (isJp2File || bytes.startsWith("\xFF\x4F\xFF\x51"))
        return DecodeJpeg2000(bytes, isJp2File);
    const std::string format = FormatByContent(bytes, extension);
    if (format.empty())
        throw Exception("The file is not an image in a known format.");

    Magick::Image image;
    ForceFormat(image, format);
    try {
        image.read(Magick::Blob(bytes.constData(), std::size_t(bytes.size())));
    } catch (const Magick::Warning& warning) {
        // Most warnings are about harmless quirks. A file that is cut short would be saved with a grey rest.
        if (!image.isValid() || ContainsText(warning.what(), u"premature end"))
            throw;
    }
    return image;
}

bool HasSeveralPictures(const QByteArray& bytes, const QString& extension)
{
    const std::string format = FormatByContent(bytes, extension);
    if (format != "GIF" && format != "TIFF")
        return false;

    Magick::Image request;
    ForceFormat(request, format);
    request.subRange(2);
    MagickLib::ExceptionInfo problem;
    MagickLib::GetExceptionInfo(&problem);
    const std::unique_ptr<MagickLib::Image, void (*)(MagickLib::Image*)> first(
        MagickLib::PingBlob(request.imageInfo(), bytes.constData(), std::size_t(bytes.size()), &problem),
        MagickLib::DestroyImageList);
    MagickLib::DestroyExceptionInfo(&problem);
    return first && first->next;
}

QByteArray EncodeImage(Magick::Image image, const QString& extension)
{
    const std::string format = SameText(extension, u".pdf") ? "PDF" : FormatByExtension(extension);
    if (format.empty() || format == "ICO")
        throw Exception("Images cannot be saved with the extension \"" + extension + "\".");

    image.quiet(true);
    if (format == "JPEG") {
        PutOnWhite(image);
        image.defineValue("jpeg", "preserve-settings", "true");
    } else if (format == "TIFF" && image.magick() != format)
        image.compressType(Magick::LZWCompression);
    ForceFormat(image, format);
    Magick::Blob blob;
    image.write(&blob);
    return {static_cast<const char*>(blob.data()), qsizetype(blob.length())};
}

} // namespace Quillax
