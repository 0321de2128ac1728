#include "PlugIns/CDBurner2/Backend/IsoStream.h"

#include "PlugIns/CDBurner2/Backend/Libraries.h"
#include "PlugIns/CDBurner2/Base/DiscTexts.h"

#include "PlugIns/CDBurner2/Backend/IsoBurn.h"

#include <limits>

namespace Quillax {

TIsoStream::TIsoStream(TIsoImage& image)
{
    IsoWriteOpts* options = image.NewWriteOptions();
    // The image library declares the recorder library's source type apart; the two are one.
    ::burn_source* source = nullptr;
    const int result = iso_image_create_burn_source(image.Image(), options, &source);
    FSource = reinterpret_cast<burn::burn_source*>(source);
    iso_write_opts_free(options);
    if (result < 0)
        RaiseLibraryError("The image could not be laid out", result);
    FSize = FSource->get_size(FSource);
}

TIsoStream::~TIsoStream()
{
    if (FDelivered < FSize && FSource->cancel)
        FSource->cancel(FSource);
    burn_source_free(FSource);
    TakeLibraryMessages();
}

std::int64_t TIsoStream::Read(char* buffer, std::int64_t size)
{
    const std::int64_t wanted = std::min({size, FSize - FDelivered, std::int64_t(std::numeric_limits<int>::max())});
    if (wanted <= 0)
        return 0;
    const int result = FSource->read_xt(FSource, reinterpret_cast<unsigned char*>(buffer), int(wanted));
    // The image library ends an image that it gave up on early, short of the size that it announced.
    if (result <= 0)
        RaiseLibraryError("The image could not be made", 0, DiscCodes::StreamReadFailed);
    FDelivered += result;
    return result;
}

} // namespace Quillax
