#include "Core/Process/ManagedImage.h"

#include "Platform/Base/Exception.h"
#include "Platform/Files/Descriptor.h"

#include <QtEndian>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <array>
#include <ctime>

namespace Quillax {
namespace {

constexpr int StubSize = 64;
constexpr int HeaderOffsetField = 60;
constexpr int HeaderSize = 24;
constexpr int OptionalSizeField = 20;
constexpr int Magic64 = 0x20B;
constexpr std::uint32_t CliDirectory = 14;

template <class T>
std::optional<T> NumberAt(QByteArrayView bytes, qsizetype offset)
{
    if (offset < 0 || offset + qsizetype(sizeof(T)) > bytes.size())
        return std::nullopt;
    return qFromLittleEndian<T>(bytes.data() + offset);
}

/// Reads with `pread`, since a program is checked at each start and a stream costs several calls more.
class THeaderReader {
public:
    explicit THeaderReader(const char* path) : FFile(open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY)) {}

    explicit operator bool() const { return bool(FFile); }

    /// Shorter than asked at the end of the file or on an error.
    QByteArray ReadAt(std::int64_t position, std::int64_t size) const
    {
        QByteArray bytes(qsizetype(size), Qt::Uninitialized);
        const ssize_t read = TEMP_FAILURE_RETRY(pread(FFile.Get(), bytes.data(), std::size_t(size), position));
        bytes.truncate(read < 0 ? 0 : qsizetype(read));
        return bytes;
    }

private:
    TDescriptor FFile;
};

bool HasCliHeader(const THeaderReader& file)
{
    const QByteArray stub = file.ReadAt(0, StubSize);
    const auto headerStart = NumberAt<std::uint32_t>(stub, HeaderOffsetField);
    if (!stub.startsWith("MZ") || !headerStart)
        return false;
    const QByteArray header = file.ReadAt(*headerStart, HeaderSize);
    const auto optionalSize = NumberAt<std::uint16_t>(header, OptionalSizeField);
    if (!header.startsWith(QByteArrayView("PE\0\0", 4)) || !optionalSize)
        return false;

    const QByteArray optional = file.ReadAt(*headerStart + HeaderSize, *optionalSize);
    const auto magic = NumberAt<std::uint16_t>(optional, 0);
    const int directories = magic == Magic64 ? 112 : 96;
    const auto count = NumberAt<std::uint32_t>(optional, directories - 4);
    const auto address = NumberAt<std::uint32_t>(optional, directories + 8 * CliDirectory);
    const auto size = NumberAt<std::uint32_t>(optional, directories + 8 * CliDirectory + 4);
    return count > CliDirectory && address.value_or(0) != 0 && size.value_or(0) != 0;
}

/// What identifies a file's content without reading it: a change of the content or a new file in its place changes
/// its change time, which nobody can set, or its inode.
struct TIdentity {
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    std::uint64_t Size = 0;
    statx_timestamp Modified{};
    statx_timestamp Changed{};
    /// A file system that gives no times for a file gives no way to tell its changes either.
    bool HasTimes = false;

    bool operator==(const TIdentity& other) const
    {
        const auto same = [](const statx_timestamp& a, const statx_timestamp& b) {
            return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
        };
        return Device == other.Device && Inode == other.Inode && Size == other.Size && same(Modified, other.Modified) &&
               same(Changed, other.Changed);
    }
};

/// A regular file's identity, or nothing for anything else or what cannot be reached.
std::optional<TIdentity> IdentityOf(const char* path)
{
    struct statx status;
    constexpr unsigned wanted = STATX_TYPE | STATX_INO | STATX_SIZE | STATX_MTIME | STATX_CTIME;
    if (statx(AT_FDCWD, path, AT_STATX_SYNC_AS_STAT, wanted, &status) != 0 || !S_ISREG(status.stx_mode))
        return std::nullopt;
    constexpr unsigned times = STATX_MTIME | STATX_CTIME;
    return TIdentity{makedev(status.stx_dev_major, status.stx_dev_minor),
                     status.stx_ino,
                     status.stx_size,
                     status.stx_mtime,
                     status.stx_ctime,
                     (status.stx_mask & times) == times};
}

/// A change stamps a file with the kernel's coarse clock, or a finer one, at the time of the change. So a change time
/// well before that clock now cannot recur: any later change gives the file a later one. A file changed just now
/// might be changed again within the same tick of the clock, and its verdict is not kept.
bool IsSettled(const TIdentity& identity)
{
    constexpr std::int64_t margin = 2; // Seconds, for small steps of the clock.
    timespec now{};
    return identity.HasTimes && clock_gettime(CLOCK_REALTIME_COARSE, &now) == 0 &&
           identity.Changed.tv_sec + margin < now.tv_sec;
}

/// The verdicts on the last programs started on this thread, by their files' identity. A start runs one program
/// after another, mostly the same few, and reading each one's header again took an open, a read and a close.
class TVerdicts {
public:
    std::optional<bool> Find(const TIdentity& identity) const
    {
        for (const TEntry& entry : FEntries) {
            if (entry.Identity == identity)
                return entry.IsManaged;
        }
        return std::nullopt;
    }

    void Keep(const TIdentity& identity, bool isManaged)
    {
        FEntries[FNext] = {identity, isManaged};
        FNext = (FNext + 1) % FEntries.size();
    }

    static TVerdicts& OfThread()
    {
        thread_local TVerdicts verdicts;
        return verdicts;
    }

private:
    struct TEntry {
        TIdentity Identity; ///< An inode of 0 matches no file that exists.
        bool IsManaged = false;
    };

    std::array<TEntry, 4> FEntries{};
    std::size_t FNext = 0;
};

bool ReadVerdict(const char* path)
{
    const THeaderReader file(path);
    return file && HasCliHeader(file);
}

} // namespace

bool IsManagedImage(const TPath& path)
{
    return IsManagedImage(path.Native());
}

bool IsManagedImage(const char* path)
{
    try {
        const std::optional<TIdentity> identity = IdentityOf(path);
        if (!identity)
            return false;
        TVerdicts& verdicts = TVerdicts::OfThread();
        if (const std::optional<bool> known = verdicts.Find(*identity))
            return *known;
        const bool isManaged = ReadVerdict(path);
        if (IsSettled(*identity))
            verdicts.Keep(*identity, isManaged);
        return isManaged;
    } catch (const Exception&) {
        return false;
    }
}

} // namespace Quillax
