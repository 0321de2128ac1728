#include "PlugIns/FileAndMiscPackage/Images/Backend/Codecs.h"

#include "Platform/Files/Stream.h"

#include <openjpeg.h>

namespace Quillax {

namespace {

template <class T>
using TOwned = std::unique_ptr<T, void (*)(T*)>;

TOwned<opj_stream_t> StreamOver(TMemoryStream& source)
{
    TOwned<opj_stream_t> stream(opj_stream_default_create(OPJ_TRUE), opj_stream_destroy);
    opj_stream_set_user_data(stream.get(), &source, nullptr);
    opj_stream_set_user_data_length(stream.get(), OPJ_UINT64(source.Size()));
    opj_stream_set_read_function(stream.get(), [](void* buffer, OPJ_SIZE_T wanted, void* data) {
        const std::int64_t count = static_cast<TMemoryStream*>(data)->Read(buffer, std::int64_t(wanted));
        return OPJ_SIZE_T(count > 0 ? count : -1);
    });
    static constexpr auto seek = [](OPJ_OFF_T position, void* data) -> OPJ_BOOL {
        auto& bytes = *static_cast<TMemoryStream*>(data);
        const bool isInside = position >= 0 && position <= bytes.Size();
        if (isInside)
            bytes.SetPosition(position);
        return isInside;
    };
    opj_stream_set_seek_function(stream.get(), seek);
    opj_stream_set_skip_function(stream.get(), [](OPJ_OFF_T count, void* data) -> OPJ_OFF_T {
        return seek(static_cast<TMemoryStream*>(data)->Position() + count, data) ? count : -1;
    });
    return stream;
}

TOwned<opj_image_t> ReadComponents(const QByteArray& bytes, bool isJp2File)
{
    TMemoryStream source(bytes);
    const auto stream = StreamOver(source);
    const TOwned<opj_codec_t> codec(opj_create_decompress(isJp2File ? OPJ_CODEC_JP2 : OPJ_CODEC_J2K),
                                    opj_destroy_codec);
    opj_dparameters_t parameters;
    opj_set_default_decoder_parameters(&parameters);

    opj_image_t* header = nullptr;
    const bool hasHeader =
        opj_setup_decoder(codec.get(), &parameters) && opj_read_header(stream.get(), codec.get(), &header);
    TOwned<opj_image_t> image(header, opj_image_destroy);
    const auto isFilled = [](const opj_image_comp_t& component) {
        return component.data && component.w && component.h;
    };
    if (!hasHeader || double(image->x1 - image->x0) * (image->y1 - image->y0) > MostImagePixels ||
        !opj_decode(codec.get(), stream.get(), image.get()) || !opj_end_decompress(codec.get(), stream.get()) ||
        !std::all_of(image->comps, image->comps + image->numcomps, isFilled))
        throw Exception("The JPEG 2000 image cannot be decoded.");
    return image;
}

/// From 0 to 1. A component may have fewer samples than the first, which gives the image its size.
double Sample(const opj_image_t& image, unsigned index, std::size_t x, std::size_t y)
{
    const opj_image_comp_t& component = image.comps[index];
    const std::size_t column = x * component.w / image.comps[0].w;
    const std::size_t row = y * component.h / image.comps[0].h;
    const double range = std::ldexp(1.0, int(component.prec));
    return (component.data[row * component.w + column] + (component.sgnd ? range / 2 : 0)) / (range - 1);
}

std::array<double, 3> ColourAt(const opj_image_t& image, std::size_t x, std::size_t y)
{
    const double first = Sample(image, 0, x, y);
    if (image.numcomps < 3)
        return {first, first, first};
    const double second = Sample(image, 1, x, y);
    const double third = Sample(image, 2, x, y);
    if (image.color_space == OPJ_CLRSPC_CMYK && image.numcomps > 3) {
        const double light = 1 - Sample(image, 3, x, y);
        return {(1 - first) * light, (1 - second) * light, (1 - third) * light};
    }
    // Only colour differences are ever stored at a lower resolution.
    if (image.color_space == OPJ_CLRSPC_SYCC || image.comps[1].dx != image.comps[0].dx) {
        const double blue = second - 0.5, red = third - 0.5;
        return {first + 1.402 * red, first - 0.344136 * blue - 0.714136 * red, first + 1.772 * blue};
    }
    return {first, second, third};
}

Magick::Quantum ToQuantum(double value)
{
    using Magick::Quantum;
    return Quantum(std::lround(std::clamp(value, 0.0, 1.0) * MaxRGB));
}

} // namespace

Magick::Image DecodeJpeg2000(const QByteArray& bytes, bool isJp2File)
{
    const auto source = ReadComponents(bytes, isJp2File);
    const opj_image_comp_t& first = source->comps[0];
    const bool hasAlpha = source->numcomps == 2 || (source->numcomps == 4 && source->color_space != OPJ_CLRSPC_CMYK);

    Magick::Image image(Magick::Geometry(first.w, first.h), Magick::Color("black"));
    image.depth(first.prec > 8 ? 16 : 8);
    image.classType(Magick::DirectClass);
    image.matte(hasAlpha);
    for (unsigned y = 0; y < first.h; ++y) {
        Magick::PixelPacket* row = image.getPixels(0, int(y), first.w, 1);
        for (unsigned x = 0; x < first.w; ++x) {
            const auto [red, green, blue] = ColourAt(*source, x, y);
            row[x].red = ToQuantum(red);
            row[x].green = ToQuantum(green);
            row[x].blue = ToQuantum(blue);
            row[x].opacity = hasAlpha ? ToQuantum(1 - Sample(*source, source->numcomps - 1, x, y)) : 0;
        }
        image.syncPixels();
    }
    return image;
}

} // namespace Quillax
