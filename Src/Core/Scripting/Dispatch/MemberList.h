#pragma once

#include "Platform/Reflection/ClassInfo.h"
#include "Platform/Text/Text.h"
#include "Platform/Values/Dispatch.h"

namespace Quillax {

/// One member that scripts see. Exactly one of the three is set.
struct TMemberData {
    const TPropertyInfo* Property = nullptr;
    const TMethodInfo* Method = nullptr;
    const TIndexedPropertyInfo* Indexed = nullptr;
};

/// The members of a class by name and identifier, shared by all of its wrappers.
class TMemberList {
public:
    /// Made on first use, on any thread.
    static const TMemberList& Of(const TClassInfo& type);

    TDispID IDOf(const QString& name) const;
    /// Null for an identifier that no member has.
    const TMemberData* Find(TDispID id) const;
    /// No member has this identifier or a higher one.
    TDispID EndID() const { return TDispID(FMembers.size()); }

private:
    explicit TMemberList(const TClassInfo& type);
    void Add(const QString& name, TMemberData member, bool isDefault = false);

    std::vector<std::optional<TMemberData>> FMembers{std::nullopt};
    TNameMap<TDispID> FIDs;
};

} // namespace Quillax
