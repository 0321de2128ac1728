#include "Core/Logging/IdCache.h"

#include "Platform/Threads/WorkPool.h"

#include <QHash>

namespace Quillax {

namespace {

constexpr std::size_t InitialSize = 1024;
/// Room kept from run to run, about 2.5 MB: more, after a very long run, is given back.
constexpr std::size_t KeptSize = 65536;
/// Fewer IDs are cleared here sooner than handed to another thread, and the table keeps its room for the next run.
constexpr std::size_t ManyEntries = 4096;

/// The same text, seen without reading it: the messages of one action share its ID's characters.
bool IsSameText(const QString& a, const QString& b)
{
    return a.constData() == b.constData() && a.size() == b.size();
}

} // namespace

std::size_t TLogIdCache::HashOf(const QString& id)
{
    return qHash(id) | 1;
}

std::size_t TLogIdCache::SlotOf(const QString& id, std::size_t hash) const
{
    const std::size_t mask = FEntries.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const TEntry& entry = FEntries[slot];
        if (entry.Hash == 0 || (entry.Hash == hash && entry.ID == id))
            return slot;
    }
}

void TLogIdCache::Grow()
{
    std::vector<TEntry> former(std::max(InitialSize, FEntries.size() * 2));
    former.swap(FEntries);
    FNewest = FFoundLast = nullptr;
    const std::size_t mask = FEntries.size() - 1;
    for (TEntry& entry : former) {
        if (entry.Hash == 0)
            continue;
        std::size_t slot = entry.Hash & mask;
        while (FEntries[slot].Hash != 0)
            slot = (slot + 1) & mask;
        FEntries[slot] = std::move(entry);
    }
}

void TLogIdCache::Add(const QString& id, int instance, int logID)
{
    if ((FCount + 1) * 4 > FEntries.size() * 3)
        Grow();
    const std::size_t hash = HashOf(id);
    TEntry& entry = FEntries[SlotOf(id, hash)];
    if (entry.Hash == 0) {
        entry.Hash = hash;
        entry.ID = id;
        ++FCount;
    }
    entry.Instance = instance;
    entry.LogID = logID;
    FNewest = &entry;
}

void TLogIdCache::Clear(TWorkPool* freeing)
{
    if (freeing && FCount >= ManyEntries)
        // Each ID shares the text of its action, whose count lies on a line of memory of its own: letting go of a
        // long run's IDs here would keep the end of the run waiting on a cache miss for each.
        LetGoOnPool(*freeing, std::exchange(FEntries, {}));
    else if (FEntries.size() > KeptSize)
        FEntries = {};
    else if (FCount > 0)
        std::fill(FEntries.begin(), FEntries.end(), TEntry());
    FCount = 0;
    FNewest = FFoundLast = nullptr;
}

const TLogIdCache::TEntry* TLogIdCache::Find(const QString& id) const
{
    for (const TEntry* recent : {FNewest, FFoundLast})
        if (recent && IsSameText(recent->ID, id))
            return recent;
    if (FCount == 0)
        return nullptr;
    const TEntry& entry = FEntries[SlotOf(id, HashOf(id))];
    if (entry.Hash == 0)
        return nullptr;
    FFoundLast = &entry;
    return &entry;
}

std::optional<int> TLogIdCache::TestCache(const QString& id, int instance) const
{
    const TEntry* entry = Find(id);
    if (!entry || entry->Instance != instance)
        return {};
    return entry->LogID;
}

} // namespace Quillax
