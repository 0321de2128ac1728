#include "PlugIns/CDBurner2/Backend/StreamSource.h"

#include "PlugIns/CDBurner2/Backend/IsoBurn.h"

#include <cstdlib>

namespace Quillax {

namespace {

/// The recorder library's view of an image that this system writes itself. Its reads come from the library's own
/// thread; a failure ends the stream short, which fails the write.
struct TStreamSource {
    std::unique_ptr<IImageStream> Stream;

    static int Read(burn::burn_source* source, unsigned char* buffer, int size)
    {
        try {
            return int(static_cast<TStreamSource*>(source->data)->Stream->Read(reinterpret_cast<char*>(buffer), size));
        } catch (const Exception&) {
            return -1;
        }
    }
    static off_t Size(burn::burn_source* source)
    {
        const IImageStream& stream = *static_cast<TStreamSource*>(source->data)->Stream;
        return off_t(stream.TotalBlocks()) * stream.BlockSize();
    }
    static int SetSize(burn::burn_source*, off_t) { return 0; }
    static void Free(burn::burn_source* source) { delete static_cast<TStreamSource*>(source->data); }
    static int Cancel(burn::burn_source*) { return 1; }
};

} // namespace

burn::burn_source* NewStreamSource(std::unique_ptr<IImageStream> stream)
{
    // The library frees the source with free().
    auto* source = static_cast<burn::burn_source*>(std::calloc(1, sizeof(burn::burn_source)));
    source->refcount = 1;
    source->version = 1;
    source->read_xt = &TStreamSource::Read;
    source->get_size = &TStreamSource::Size;
    source->set_size = &TStreamSource::SetSize;
    source->free_data = &TStreamSource::Free;
    source->cancel = &TStreamSource::Cancel;
    source->data = new TStreamSource{std::move(stream)};
    return source;
}

} // namespace Quillax
