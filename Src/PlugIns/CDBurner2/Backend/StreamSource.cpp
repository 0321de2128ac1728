#include "PlugIns/CDBurner2/Backend/StreamSource.h"

#include "PlugIns/CDBurner2/Backend/IsoBurn.h"
#include "PlugIns/CDBurner2/Backend/Libraries.h"

#include <cstdlib>
#include <mutex>

namespace Quillax {

namespace {

/// The recorder library's view of an image that this system writes itself. Its reads come from the library's own
/// thread, which tells the caller that it is done only through a status that the caller polls, a plain variable. So
/// the source hands the stream over itself: each use takes its lock, from the thread that makes the stream to the
/// library's, and on to the one that frees it. A failure ends the stream short, which fails the write.
class TStreamSource {
public:
    explicit TStreamSource(std::unique_ptr<IImageStream> stream)
    {
        const std::lock_guard lock(FMutex);
        FStream = std::move(stream);
        FSize = off_t(FStream->TotalBlocks()) * FStream->BlockSize();
    }

    static int Read(burn::burn_source* source, unsigned char* buffer, int size)
    {
        TStreamSource& self = Of(source);
        const std::lock_guard lock(self.FMutex);
        if (self.FCancelled)
            return -1;
        try {
            return int(self.FStream->Read(reinterpret_cast<char*>(buffer), size));
        } catch (const Exception& error) {
            // The write fails with a text of the library's, which says less than this.
            NoteSourceFailure(error.Message());
            return -1;
        }
    }
    static off_t Size(burn::burn_source* source)
    {
        TStreamSource& self = Of(source);
        const std::lock_guard lock(self.FMutex);
        return self.FSize;
    }
    static int SetSize(burn::burn_source*, off_t) { return 0; }
    static void Free(burn::burn_source* source)
    {
        TStreamSource* self = &Of(source);
        {
            const std::lock_guard lock(self->FMutex);
            self->FStream.reset();
        }
        delete self;
    }
    /// The library's cancel hook: the reads that follow end the stream, and with it the write. The library may call it
    /// from its own thread, and the caller's frees the source once the library says that it is done: the lock orders
    /// the two.
    static int Cancel(burn::burn_source* source)
    {
        TStreamSource& self = Of(source);
        const std::lock_guard lock(self.FMutex);
        self.FCancelled = true;
        return 1;
    }

private:
    static TStreamSource& Of(burn::burn_source* source) { return *static_cast<TStreamSource*>(source->data); }

    std::mutex FMutex;
    std::unique_ptr<IImageStream> FStream;
    off_t FSize = 0;
    bool FCancelled = false;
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
    source->data = new TStreamSource(std::move(stream));
    return source;
}

} // namespace Quillax
