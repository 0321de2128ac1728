#include "Platform/Files/FileLock.h"

#include "Platform/Files/KernelFileLock.h"
#include "Platform/Threads/ThreadStop.h"
#include "Platform/Threads/Wait.h"

#include <algorithm>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace Quillax {
namespace {

/// One file's lock. All of it is guarded by the registry's mutex, which is held only for a moment at a time.
struct TEntry {
    TCondition Released;
    std::thread::id Holder;
    int Depth = 0; ///< How often the holder has taken it.
    int Users = 0; ///< The holder and those who wait: the entry goes when none is left.
    /// The kernel's lock on the file that the path named when the holder last took it. Only the holder touches it,
    /// and the last release lets it go.
    TKernelFileLock AmongProcesses;
};

class TRegistry {
public:
    enum class TOutcome { Taken, Circle, Stopped };

    /// Takes nothing where the wait would never end, and then `circle` has the files of the circle of waits, from the
    /// one that this thread would wait for to the one that it holds; nor where `stop` ends the wait.
    TOutcome Acquire(const QString& key, QStringList& circle, const TEvent* stop, TEntry*& taken)
    {
        std::unique_lock guard(FMutex);
        // Elements of the map keep their place while others come and go.
        const auto place = FEntries.try_emplace(key).first;
        TEntry& entry = place->second;
        const auto self = std::this_thread::get_id();
        ++entry.Users;
        // Each wait is weighed anew, since another may have taken the lock before this thread woke.
        while (entry.Depth > 0 && entry.Holder != self) {
            if (LeadsBackTo(self, entry.Holder, circle = {place->first}))
                return GiveUp(entry, TOutcome::Circle);
            FWaitsFor[self] = &place->first;
            const bool isReleased = entry.Released.Wait(
                guard, [&] { return entry.Depth == 0; }, {}, stop);
            FWaitsFor.erase(self);
            if (!isReleased)
                return GiveUp(entry, TOutcome::Stopped);
        }
        entry.Holder = self;
        ++entry.Depth;
        taken = &entry;
        return TOutcome::Taken;
    }

    void Release(const QString& key)
    {
        const std::lock_guard guard(FMutex);
        const auto found = FEntries.find(key);
        TEntry& entry = found->second;
        --entry.Users;
        if (--entry.Depth == 0) {
            entry.AmongProcesses = {};
            entry.Holder = {};
            entry.Released.NotifyAll();
        }
        if (entry.Users == 0)
            FEntries.erase(found);
    }

    /// Whether this thread holds the kernel's lock on that file through another spelling of its path, such as one
    /// by way of a bind mount, so that taking it again would wait for itself.
    bool HoldsElsewhere(const TFileIdentity& file)
    {
        const std::lock_guard guard(FMutex);
        const auto self = std::this_thread::get_id();
        return std::ranges::any_of(FEntries, [&](const auto& item) {
            return item.second.Holder == self && item.second.AmongProcesses.Holds(file);
        });
    }

    std::size_t Size()
    {
        const std::lock_guard guard(FMutex);
        return FEntries.size();
    }

private:
    static TOutcome GiveUp(TEntry& entry, TOutcome outcome)
    {
        --entry.Users; // Its holder is one of them still.
        return outcome;
    }

    /// Whether `holder` waits, itself or through the holders of the locks that it waits for, for `self`. Every thread
    /// weighs this under the mutex before it waits, so the one that would close a circle of waits sees it. Each lock
    /// that is waited for on the way is added to `chain`.
    bool LeadsBackTo(std::thread::id self, std::thread::id holder, QStringList& chain) const
    {
        for (;;) {
            if (holder == self)
                return true;
            const auto waiting = FWaitsFor.find(holder);
            if (waiting == FWaitsFor.end())
                return false;
            const TEntry& awaited = FEntries.at(*waiting->second);
            if (awaited.Depth == 0)
                return false; // Released: its waiter goes on.
            chain.append(*waiting->second);
            holder = awaited.Holder;
        }
    }

    std::mutex FMutex;
    std::unordered_map<QString, TEntry> FEntries;
    /// The key of the lock that each waiting thread waits for.
    std::unordered_map<std::thread::id, const QString*> FWaitsFor;
};

/// "… this one waits for /a, held by another branch that waits for /b, which this one holds".
[[noreturn]] void RaiseCycle(const QStringList& circle)
{
    QString waits = "this one waits for " + TPath(circle.first()).Shown();
    for (const QString& file : circle.sliced(1))
        waits += ", held by another branch that waits for " + TPath(file).Shown();
    throw EFileLockCycle("The edit would wait for ever in a circle of edits that wait for each other's files: " +
                         waits + ", which this one holds");
}

[[noreturn]] void RaiseStopped(const TPath& path)
{
    throw Exception("Stopped waiting for lock on file " + path.Shown());
}

TRegistry& Registry()
{
    static TRegistry registry;
    return registry;
}

} // namespace

TFileLock::TFileLock(const TPath& path, TMilliseconds bound) : FKey(CanonicalPath(path).Text())
{
    const TEvent* stop = TThreadStop::Current();
    QStringList circle;
    TEntry* entry = nullptr;
    switch (Registry().Acquire(FKey, circle, stop, entry)) {
    case TRegistry::TOutcome::Taken:
        break;
    case TRegistry::TOutcome::Circle:
        RaiseCycle(circle);
    case TRegistry::TOutcome::Stopped:
        RaiseStopped(path);
    }
    try {
        LockOutOtherProcesses(path, entry->AmongProcesses, bound, stop);
    } catch (...) {
        Registry().Release(FKey);
        throw;
    }
}

void TFileLock::LockOutOtherProcesses(const TPath& path, TKernelFileLock& held, TMilliseconds bound, const TEvent* stop)
{
    // Taken again by its holder, the lock is taken anew only where the path has come to name another file since:
    // one that this thread created, or that another process created meanwhile.
    const auto isHeldElsewhere = [](const TFileIdentity& file) { return Registry().HoldsElsewhere(file); };
    switch (held.Acquire(path, bound, stop, isHeldElsewhere)) {
    case TKernelFileLock::TOutcome::Taken:
        return;
    case TKernelFileLock::TOutcome::TimedOut:
        throw Exception("Timed out waiting " + QString::number(bound.count()) + "ms for lock on file " + path.Shown());
    case TKernelFileLock::TOutcome::Stopped:
        RaiseStopped(path);
    }
}

TFileLock::~TFileLock()
{
    Registry().Release(FKey);
}

std::size_t TFileLock::EntriesInUse()
{
    return Registry().Size();
}

} // namespace Quillax
