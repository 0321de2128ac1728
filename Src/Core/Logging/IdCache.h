#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace Quillax {

class TWorkPool;

/// The row of the latest instance of each action and action list. A run asks it several times for each action, most
/// often for the one that started last and for its action list, and adds one entry for each: so the newest entry and
/// the one found last are tried first, and the rest lie in one open table whose entries keep their hash, which growing
/// it then does not compute again.
class TLogIdCache {
public:
    void Add(const QString& id, int instance, int logID);
    /// Keeps the table's room for the next run, which is likely to be as long, unless that is large: a long run's
    /// entries are then let go of on `freeing` where there is one.
    void Clear(TWorkPool* freeing = nullptr);
    std::optional<int> TestCache(const QString& id, int instance) const;

private:
    struct TEntry {
        /// Zero for a free entry.
        std::size_t Hash = 0;
        QString ID;
        int Instance = 0;
        int LogID = 0;
    };

    static std::size_t HashOf(const QString& id);
    /// The entry for `id`, or the free one where it would go.
    std::size_t SlotOf(const QString& id, std::size_t hash) const;
    void Grow();
    const TEntry* Find(const QString& id) const;

    /// A power of two in size, at most three quarters full.
    std::vector<TEntry> FEntries;
    std::size_t FCount = 0;
    const TEntry* FNewest = nullptr;
    mutable const TEntry* FFoundLast = nullptr;
};

} // namespace Quillax
