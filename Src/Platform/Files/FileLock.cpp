#include "Platform/Files/FileLock.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace Quillax {
namespace {

/// One file's lock. All of it is guarded by the registry's mutex, which is held only for a moment at a time.
struct TEntry {
    std::condition_variable Released;
    std::thread::id Holder;
    int Depth = 0; ///< How often the holder has taken it.
    int Users = 0; ///< The holder and those who wait: the entry goes when none is left.
};

class TRegistry {
public:
    void Acquire(const QString& key)
    {
        std::unique_lock guard(FMutex);
        // Elements of the map keep their place while others come and go.
        TEntry& entry = FEntries[key];
        ++entry.Users;
        const auto self = std::this_thread::get_id();
        if (entry.Depth == 0 || entry.Holder != self) {
            entry.Released.wait(guard, [&] { return entry.Depth == 0; });
            entry.Holder = self;
        }
        ++entry.Depth;
    }

    void Release(const QString& key)
    {
        const std::lock_guard guard(FMutex);
        const auto found = FEntries.find(key);
        TEntry& entry = found->second;
        --entry.Users;
        if (--entry.Depth == 0) {
            entry.Holder = {};
            entry.Released.notify_one();
        }
        if (entry.Users == 0)
            FEntries.erase(found);
    }

    std::size_t Size()
    {
        const std::lock_guard guard(FMutex);
        return FEntries.size();
    }

private:
    std::mutex FMutex;
    std::unordered_map<QString, TEntry> FEntries;
};

TRegistry& Registry()
{
    static TRegistry registry;
    return registry;
}

} // namespace

TFileLock::TFileLock(const TPath& path) : FKey(CanonicalPath(path).Text())
{
    Registry().Acquire(FKey);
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
