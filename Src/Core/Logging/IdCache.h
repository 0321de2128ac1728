#pragma once

#include <QHash>
#include <QString>

#include <optional>

namespace Quillax {

/// The row of the latest instance of each action and action list.
class TLogIdCache {
public:
    void Add(const QString& id, int instance, int logID) { FEntries.insert(id, {instance, logID}); }
    void Clear() { FEntries.clear(); }

    std::optional<int> TestCache(const QString& id, int instance) const
    {
        const auto found = FEntries.constFind(id);
        if (found == FEntries.cend() || found->Instance != instance)
            return {};
        return found->LogID;
    }

private:
    struct TEntry {
        int Instance;
        int LogID;
    };

    /// Its entries are stored in blocks, where those of a map would each take an allocation.
    QHash<QString, TEntry> FEntries;
};

} // namespace Quillax
