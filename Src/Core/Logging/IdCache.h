#pragma once

#include <QString>

#include <optional>
#include <unordered_map>

namespace Quillax {

/// The row of the latest instance of each action and action list.
class TLogIdCache {
public:
    void Add(const QString& id, int instance, int logID) { FEntries[id] = {instance, logID}; }
    void Clear() { FEntries.clear(); }

    std::optional<int> TestCache(const QString& id, int instance) const
    {
        const auto found = FEntries.find(id);
        if (found == FEntries.end() || found->second.Instance != instance)
            return {};
        return found->second.LogID;
    }

private:
    struct TEntry {
        int Instance;
        int LogID;
    };

    std::unordered_map<QString, TEntry> FEntries;
};

} // namespace Quillax
