#include "Core/Project/TargetCollection.h"

#include "Core/Interfaces/Project.h"

namespace Quillax {

void TTargetCollection::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("targets").SerializeAsAlias("actionlists").SerializeClassAlias("TJQActionListCollection");
}

std::vector<TRef<ITarget>> TTargetCollection::Lists() const
{
    std::vector<TRef<ITarget>> lists;
    for (const TEntry& entry : FEntries)
        lists.push_back(entry.Current());
    return lists;
}

TRef<ITarget> TTargetCollection::GetListByIndex(int index) const
{
    CheckListIndex(index, GetCount());
    return FEntries[index].Current();
}

TRef<ITarget> TTargetCollection::GetListByName(const QString& name) const
{
    for (const TEntry& entry : FEntries)
        if (SameText(entry.Current()->GetListName(), name))
            return entry.Current();
    return nullptr;
}

int TTargetCollection::IndexOfTargetID(const QString& targetID) const
{
    const auto found = FIndexByTargetID.find(targetID);
    return found == FIndexByTargetID.end() ? -1 : found->second;
}

TRef<ITarget> TTargetCollection::GetListByTargetID(const QString& targetID) const
{
    const int index = IndexOfTargetID(targetID);
    if (index < 0)
        return nullptr;
    const TRef<ITarget>& list = FEntries[index].Current();
    // The list may have been given another target ID since it was indexed. After a change from A
    // to B, A still leads here but no longer matches, and B is not indexed yet, so both give null
    // until `FixUpIds`.
    return SameText(list->GetTargetID(), targetID) ? list : nullptr;
}

TRef<ITarget> TTargetCollection::AddNewActionList(const QString& name)
{
    if (GetListByName(name))
        throw Exception("Action List : [" + name + "] already exists");
    auto target = Create<TTarget>();
    target->SetListName(name);
    Add(target);
    return target;
}

void TTargetCollection::Insert(const TRef<ITarget>& target, int index)
{
    // Only an index that is too high is clamped; a negative one raises in `InsertEntry`.
    InsertEntry(target, std::min(index, GetCount()));
    if (const auto project = FProject.lock())
        target->SetProject(project);
}

void TTargetCollection::InsertEntry(const TRef<ITarget>& target, int index)
{
    CheckListIndex(index, GetCount() + 1);
    FEntries.insert(FEntries.begin() + index, {target, nullptr});
    // With three entries, inserting at 3 makes the count 4, and 3 == 4 - 1 means an append that
    // moves nothing. Inserting at 1 moves two entries, so the whole index is rebuilt.
    if (index == GetCount() - 1)
        FIndexByTargetID.emplace(target->GetTargetID(), index);
    else
        FixUpIds();
}

void TTargetCollection::RemoveActionList(const TRef<ITarget>& target)
{
    const auto entry = std::ranges::find(FEntries, target, &TEntry::Current);
    if (entry != FEntries.end()) {
        FEntries.erase(entry);
        FixUpIds();
    }
}

void TTargetCollection::Swap(int first, int second)
{
    CheckListIndex(first, GetCount());
    CheckListIndex(second, GetCount());
    std::swap(FEntries[first], FEntries[second]);
    FixUpIds();
}

void TTargetCollection::Reset()
{
    // The entries are taken out first, so the collection is already empty while the old lists are
    // cleared.
    for (const TEntry& entry : std::exchange(FEntries, {}))
        entry.Stored->Clear();
    FIndexByTargetID.clear();
    AddNewActionList(StartActionListName)->SetIsMain(true);
}

void TTargetCollection::FixUpIds()
{
    FIndexByTargetID.clear();
    // `emplace` leaves an existing key alone, so of two lists with the same target ID the first is
    // found.
    for (int index = 0; index < GetCount(); ++index)
        FIndexByTargetID.emplace(FEntries[index].Current()->GetTargetID(), index);
}

void TTargetCollection::SetProject(const TRef<IJQProject>& project)
{
    FProject = project;
    for (const TEntry& entry : FEntries)
        entry.Stored->SetProject(project);
}

void TTargetCollection::PushTarget(const TRef<ITarget>& standIn)
{
    const int index = IndexOfTargetID(standIn->GetTargetID());
    Assert(index >= 0 && !FEntries[index].StandIn, "PushTarget needs an action list that has not been set aside");
    FEntries[index].StandIn = standIn;
}

void TTargetCollection::PopTarget(const TRef<ITarget>& standIn)
{
    const int index = IndexOfTargetID(standIn->GetTargetID());
    Assert(index >= 0 && FEntries[index].StandIn, "PopTarget needs an action list that has been set aside");
    FEntries[index].StandIn = nullptr;
}

void TTargetCollection::GetChildren(const TSerializeChildProc& proc)
{
    for (const TEntry& entry : FEntries)
        proc(entry.Stored);
}

void TTargetCollection::AddChildObject(const TRef<ISerializable>& child)
{
    const auto target = Supports<ITarget>(child);
    if (!target)
        throw Exception("Attempting to add " + child->ClassInfo().Name + " to ActionListCollection");
    if (!SameText(target->GetListName(), StartActionListName))
        return InsertEntry(target, GetCount());
    // A loaded start list replaces the present one and goes to the front. After `Reset` has left
    // [Default], loading Build and then another Default gives [Default, Build], [Build] and
    // finally [new Default, Build]. Without a start list the removal gets null, matches nothing
    // and does no harm.
    RemoveActionList(GetStartActionList());
    InsertEntry(target, 0);
    target->SetIsMain(true);
}

} // namespace Quillax
