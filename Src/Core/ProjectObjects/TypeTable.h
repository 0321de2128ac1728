#pragma once

#include "Platform/Text/Text.h"

namespace Quillax {

/// What a registry keeps under type names, whatever their case. The first entry of a name stays.
template <class T>
class TTypeTable {
public:
    /// False when the name is taken.
    bool Add(const QString& typeName, T entry)
    {
        const bool isNew = FEntries.emplace(typeName, std::move(entry)).second;
        if (isNew)
            FNames.append(typeName);
        return isNew;
    }
    /// An empty entry for an unknown name.
    T Find(const QString& typeName) const
    {
        const auto found = FEntries.find(typeName);
        return found == FEntries.end() ? T{} : found->second;
    }
    /// In the order of registration.
    const QStringList& Names() const { return FNames; }

private:
    TNameMap<T> FEntries;
    QStringList FNames;
};

} // namespace Quillax
