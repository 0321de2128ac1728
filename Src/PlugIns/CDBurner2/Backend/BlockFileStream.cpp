#include "PlugIns/CDBurner2/Backend/BlockFileStream.h"

#include "PlugIns/CDBurner2/Backend/Libraries.h"
#include "PlugIns/CDBurner2/Backend/SourceCheck.h"
#include "PlugIns/CDBurner2/Base/DiscTexts.h"
#include "Platform/Files/Descriptor.h"
#include "Platform/Files/OSError.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <memory>

// The library declares its stream type for C alone, since one member is named "class"; this has its layout.
struct iso_stream {
    IsoStreamIface* Class;
    int RefCount;
    void* Data;
};

namespace Quillax {

namespace {

/// What one read of the file takes: large enough that the calls for each 2 KiB cost no more than a copy.
constexpr std::size_t ReadBlock = 1 << 20;
/// Tells this system's files apart from those of the library's own file systems.
constexpr unsigned FileSystemId = 0x51584246;

struct TBlockFile {
    TPath Source;
    TFileStatus Added;
    TFileStatus Opened; ///< Only while the file is open
    TDescriptor File;
    std::unique_ptr<char[]> Buffer; ///< Only while the file is open
    std::size_t Capacity = 0;
    std::size_t Start = 0;
    std::size_t End = 0;
    off_t Taken = 0; ///< Of the file, into the buffer

    static TBlockFile& Of(IsoStream* stream) { return *static_cast<TBlockFile*>(stream->Data); }

    static int Open(IsoStream* stream)
    {
        TBlockFile& self = Of(stream);
        self.File = TDescriptor(TEMP_FAILURE_RETRY(::open(self.Source.Native(), O_RDONLY | O_CLOEXEC | O_NOCTTY)));
        if (!self.File) {
            const int error = errno;
            NoteSourceFailure(self.Source.Text() + ": " + SysErrorMessage(error));
            return error == EACCES ? int(ISO_FILE_ACCESS_DENIED) : int(ISO_FILE_DOESNT_EXIST);
        }
        const auto status = FindStatusAt(self.File.Get());
        // Another size is no more a change than another time of the same size, and either fails the image: its
        // data is not the one that it was built of.
        if (!status || !IsSameSource(self.Added, *status)) {
            self.File.Close();
            return self.Fail();
        }
        self.Opened = *status;
        self.Capacity = std::size_t(std::clamp<off_t>(self.Size(), 1, ReadBlock));
        self.Buffer = std::make_unique_for_overwrite<char[]>(self.Capacity);
        self.Start = self.End = 0;
        self.Taken = 0;
        return 1;
    }
    static int Close(IsoStream* stream)
    {
        TBlockFile& self = Of(stream);
        self.File.Close();
        self.Buffer.reset();
        return 1;
    }
    static off_t GetSize(IsoStream* stream) { return Of(stream).Size(); }
    /// Fills `count` bytes unless the file ends first; never more than the size that it had.
    static int Read(IsoStream* stream, void* buffer, size_t count)
    {
        TBlockFile& self = Of(stream);
        if (!self.File)
            return int(ISO_FILE_NOT_OPENED);
        auto* out = static_cast<char*>(buffer);
        std::size_t done = 0;
        while (done < count) {
            if (self.Start == self.End) {
                const int refilled = self.Refill();
                if (refilled < 0) {
                    NoteSourceFailure(self.Source.Text() + ": " + SysErrorMessage(errno));
                    return int(ISO_FILE_READ_ERROR);
                }
                if (refilled == 0 && self.Taken < self.Size())
                    return self.Fail(); // it has shrunk while it was read
                if (refilled > 0 && self.Taken == self.Size() && !IsUnchangedSinceOpened(self.File.Get(), self.Opened))
                    return self.Fail(); // it was written to while it was read
                if (refilled == 0)
                    break;
            }
            const std::size_t taken = std::min(count - done, self.End - self.Start);
            std::memcpy(out + done, self.Buffer.get() + self.Start, taken);
            self.Start += taken;
            done += taken;
        }
        return int(done);
    }
    static int IsRepeatable(IsoStream*) { return 1; }
    static void GetId(IsoStream* stream, unsigned int* fileSystem, dev_t* device, ino_t* inode)
    {
        const TBlockFile& self = Of(stream);
        *fileSystem = FileSystemId;
        *device = dev_t(self.Added.Device);
        *inode = ino_t(self.Added.Inode);
    }
    static void Free(IsoStream* stream) { delete &Of(stream); }
    static int UpdateSize(IsoStream*) { return 1; }

    off_t Size() const { return off_t(Added.Size); }

    int Fail() const
    {
        NoteSourceFailure(ChangedSourceText(Source.Text()));
        return int(ISO_FILE_READ_ERROR);
    }

    /// 1 with more of the file, 0 at its end or at the size that it had, -1 when the read fails.
    int Refill()
    {
        if (Taken >= Size())
            return 0;
        const std::size_t wanted = std::size_t(std::min<off_t>(off_t(Capacity), Size() - Taken));
        const ssize_t got = TEMP_FAILURE_RETRY(::read(File.Get(), Buffer.get(), wanted));
        if (got <= 0)
            return got < 0 ? -1 : 0;
        Start = 0;
        End = std::size_t(got);
        Taken += got;
        return 1;
    }
};

IsoStreamIface BlockFileClass{1,
                              {'u', 's', 'e', 'r'},
                              &TBlockFile::Open,
                              &TBlockFile::Close,
                              &TBlockFile::GetSize,
                              &TBlockFile::Read,
                              &TBlockFile::IsRepeatable,
                              &TBlockFile::GetId,
                              &TBlockFile::Free,
                              &TBlockFile::UpdateSize};

} // namespace

IsoStream* NewBlockFileStream(const TPath& source, const TFileStatus& status)
{
    // The library frees the stream with free() once its last reference goes.
    auto* stream = static_cast<IsoStream*>(std::calloc(1, sizeof(IsoStream)));
    *stream = {&BlockFileClass, 1, new TBlockFile{source, status}};
    return stream;
}

} // namespace Quillax
