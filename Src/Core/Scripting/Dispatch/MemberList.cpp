#include "Core/Scripting/Dispatch/MemberList.h"

#include <ranges>

namespace Quillax {

const TMemberList& TMemberList::Of(const TClassInfo& type)
{
    // Like the descriptions themselves, the lists last as long as the process.
    static std::mutex mutex;
    static auto& lists = *new std::unordered_map<const TClassInfo*, TMemberList>;
    const std::lock_guard lock(mutex);
    auto found = lists.find(&type);
    if (found == lists.end())
        found = lists.emplace(&type, TMemberList(type)).first;
    return found->second;
}

// Descriptions list bases first. They are read backwards, so that a descendant's member hides an inherited one.
TMemberList::TMemberList(const TClassInfo& type)
{
    for (const TPropertyInfo* property : type.Properties)
        if (property->IsScriptable)
            Add(property->Name, {.Property = property});
    for (const TMethodInfo* method : type.Methods | std::views::reverse)
        Add(method->Name, {.Method = method});
    for (const TIndexedPropertyInfo* indexed : type.IndexedProperties | std::views::reverse)
        Add(indexed->Name, {.Indexed = indexed}, indexed->IsDefault);
}

void TMemberList::Add(const QString& name, TMemberData member, bool isDefault)
{
    const bool takesDefault = isDefault && !FMembers[DISPID_VALUE];
    if (!FIDs.emplace(name, takesDefault ? DISPID_VALUE : EndID()).second)
        return;
    if (takesDefault)
        FMembers[DISPID_VALUE] = member;
    else
        FMembers.emplace_back(member);
}

TDispID TMemberList::IDOf(const QString& name) const
{
    const auto found = FIDs.find(name);
    return found == FIDs.end() ? DISPID_UNKNOWN : found->second;
}

const TMemberData* TMemberList::Find(TDispID id) const
{
    return id >= 0 && id < EndID() && FMembers[id] ? &*FMembers[id] : nullptr;
}

} // namespace Quillax
