#include "Platform/Files/KernelFileLock.h"

#include "Platform/Base/Finally.h"
#include "Platform/Files/OSError.h"
#include "Platform/Threads/Event.h"
#include "Platform/Threads/Wait.h"

#include <array>
#include <mutex>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

// A holder lets the lock go and then closes its description of the file, or dies, and the kernel tells every watcher
// of the file of each close. A waiter watches the file first and tries the lock after that, so no release falls
// between its try and its wait.

namespace Quillax {
namespace {

TFileIdentity IdentityOf(const struct stat& status)
{
    return {status.st_dev, status.st_ino};
}

/// The regular file that the path names now, if any.
std::optional<TFileIdentity> RegularFileAt(const TPath& path)
{
    struct stat status;
    if (stat(path.Native(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return IdentityOf(status);
}

/// A description of that very file, or none where the path names another by now or none that this user may read.
TDescriptor OpenIfStill(const TPath& path, const TFileIdentity& expected)
{
    // Not blocking, in case a FIFO has come to take the file's place.
    TDescriptor file(open(path.Native(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    struct stat status;
    if (file && (fstat(file.Get(), &status) != 0 || IdentityOf(status) != expected)) {
        file.Close();
        errno = ESTALE;
    }
    return file;
}

/// The lock belongs to the open description, which a close ends only once nothing else refers to it (a child forked
/// meanwhile shares it until it runs its program), and a waiter must not count on the order in which the kernel ends
/// the lock and tells of the close. Let go first, so that the close that wakes a waiter comes after.
void UnlockAndClose(TDescriptor& file) noexcept
{
    const int error = errno;
    if (file)
        flock(file.Get(), LOCK_UN);
    file.Close();
    errno = error;
}

bool TryToLock(const TDescriptor& file)
{
    if (flock(file.Get(), LOCK_EX | LOCK_NB) == 0)
        return true;
    if (errno != EWOULDBLOCK && errno != EINTR)
        RaiseLastOSError();
    return false;
}

/// One inotify instance serves every wait of the process, since a user may have only a few of them (128 by default)
/// among all their processes. Each wait has an event of its own, which whichever waiter reads the instance sets for
/// every wait whose file was closed. A child that was forked gets an instance of its own, which the parent's waits
/// never read.
class TCloseWatch {
public:
    static TCloseWatch& Instance()
    {
        static TCloseWatch watch;
        return watch;
    }

    /// The instance to wait on while watching, made where there is none; `EOSError` where it cannot be.
    int Watch(const TDescriptor& file, TEvent& closed)
    {
        const std::lock_guard guard(FMutex);
        if (FOwner != getpid()) {
            FInstance = TDescriptor(inotify_init1(IN_CLOEXEC | IN_NONBLOCK));
            FWaits.clear();
            FOwner = getpid();
        }
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(file.Get());
        const int watch =
            FInstance ? inotify_add_watch(FInstance.Get(), self.constData(), IN_CLOSE_WRITE | IN_CLOSE_NOWRITE) : -1;
        if (watch < 0) {
            if (!FInstance)
                FOwner = 0;
            RaiseLastOSError();
        }
        FWaits.emplace(watch, &closed);
        return FInstance.Get();
    }

    void Unwatch(TEvent& closed)
    {
        const std::lock_guard guard(FMutex);
        for (auto place = FWaits.begin(); place != FWaits.end(); ++place) {
            if (place->second != &closed)
                continue;
            const int watch = place->first;
            FWaits.erase(place);
            // The same file watched twice has one watch, which goes with its last wait.
            if (!FWaits.contains(watch))
                inotify_rm_watch(FInstance.Get(), watch);
            return;
        }
    }

    /// Sets the event of every wait whose file was closed since the instance was last read.
    void TakeCloses()
    {
        const std::lock_guard guard(FMutex);
        alignas(inotify_event) std::array<char, 4096> buffer;
        for (ssize_t size; (size = read(FInstance.Get(), buffer.data(), buffer.size())) > 0;) {
            for (ssize_t at = 0; at < size;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
                // Where the queue ran over, any close may be among those that were dropped.
                const bool isOverflow = event->mask & IN_Q_OVERFLOW;
                for (const auto& [watch, closed] : FWaits)
                    if (isOverflow || watch == event->wd)
                        closed->Set();
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
    }

private:
    std::mutex FMutex;
    TDescriptor FInstance;
    pid_t FOwner = 0;
    std::unordered_multimap<int, TEvent*> FWaits;
};

/// Waits until the file is closed by someone, or the deadline or the stop comes. Answers whether the lock was taken.
TKernelFileLock::TOutcome WaitForLock(const TDescriptor& file, TDeadline deadline, const TEvent* stop)
{
    TCloseWatch& watch = TCloseWatch::Instance();
    TEvent closed;
    const int instance = watch.Watch(file, closed);
    const TFinally unwatch([&] { watch.Unwatch(closed); });
    for (;;) {
        if (TryToLock(file))
            return TKernelFileLock::TOutcome::Taken;
        pollfd waited[] = {
            {instance, POLLIN, 0}, {closed.Descriptor(), POLLIN, 0}, {stop ? stop->Descriptor() : -1, POLLIN, 0}};
        if (!WaitForDescriptors(waited, deadline))
            return TKernelFileLock::TOutcome::TimedOut;
        if (stop && stop->IsSet())
            return TKernelFileLock::TOutcome::Stopped;
        // Whatever is closed after the instance is read wakes this wait again, through one or the other.
        watch.TakeCloses();
        closed.Reset();
    }
}

} // namespace

TKernelFileLock::TOutcome TKernelFileLock::Acquire(const TPath& path, TMilliseconds bound, const TEvent* stop,
                                                   const THeldElsewhere& isHeldElsewhere)
{
    const TDeadline deadline(bound);
    for (;;) {
        const std::optional<TFileIdentity> named = RegularFileAt(path);
        if (!named || Holds(*named) || isHeldElsewhere(*named))
            return TOutcome::Taken;
        TDescriptor file = OpenIfStill(path, *named);
        if (!file) {
            if (errno == EACCES || errno == EPERM)
                return TOutcome::Taken; // Nor may this user read what it would edit.
            if (errno != ENOENT && errno != ENOTDIR && errno != ESTALE)
                RaiseLastOSError();
            continue; // It was replaced or deleted meanwhile.
        }
        if (!TryToLock(file))
            if (const TOutcome outcome = WaitForLock(file, deadline, stop); outcome != TOutcome::Taken)
                return outcome;
        // The holder may have renamed another file over this one before it let go.
        if (RegularFileAt(path) == named) {
            UnlockAndClose(FFile);
            FFile = std::move(file);
            FIdentity = *named;
            return TOutcome::Taken;
        }
        UnlockAndClose(file);
    }
}

TKernelFileLock& TKernelFileLock::operator=(TKernelFileLock&& other) noexcept
{
    if (this != &other) {
        UnlockAndClose(FFile);
        FFile = std::move(other.FFile);
        FIdentity = other.FIdentity;
    }
    return *this;
}

TKernelFileLock::~TKernelFileLock()
{
    UnlockAndClose(FFile);
}

} // namespace Quillax
