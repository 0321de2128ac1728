/*
 * Records which action lists have to run before another. Each dependency names a list by target ID
 * and has a value list, `FParams`, which the constructor makes and which is afterwards refilled
 * but not replaced. The collection keeps its dependencies in order and accepts the same target ID
 * more than once.
 */
#include "Core/Project/TargetDependency.h"

#include "Core/Variables/TargetParamValues.h"

namespace Quillax {

void TTargetDependency::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("target.dependency");
    type.Property("TargetID", &Self::TargetID);
    type.Property("Params", &Self::GetParams, &Self::SetParams).NotStored(); // Its values are stored as children.
    type.Property("Enabled", &Self::Enabled);
    type.Property("ResetDependencyChain", &Self::ResetDependencyChain);
}

TTargetDependency::TTargetDependency(const QString& targetID, const TRef<ITargetParamValueList>& params,
                                     bool resetDependencyChain, bool enabled)
    : TargetID(targetID), Enabled(enabled), ResetDependencyChain(resetDependencyChain),
      FParams(Create<TTargetParamValueList>())
{
    // Needs the list that the initialiser has just made; null merely clears that empty list.
    SetParams(params);
}

void TTargetDependency::SetParams(const TRef<ITargetParamValueList>& params)
{
    if (params)
        FParams->Apply(*params);
    else
        FParams->Clear();
}

TRef<TTargetDependency> TTargetDependency::Clone() const
{
    // The constructor makes a new value list and fills it through `SetParams`, so clearing the
    // parameters of the copy leaves this list as it is.
    return Create<TTargetDependency>(TargetID, FParams, ResetDependencyChain, Enabled);
}

void TTargetDependency::GetChildren(const TSerializeChildProc& proc)
{
    // Hands out the values directly, with no level for the list itself; `AddChildObject` takes
    // them back the same way.
    FParams->GetChildren(proc);
}

void TTargetDependency::AddChildObject(const TRef<ISerializable>& child)
{
    FParams->AddChildObject(child);
}

void TTargetDependencies::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("target.dependencies").Children(&Self::FItems);
}

TRef<ITargetDependency> TTargetDependencies::GetItem(int index) const
{
    CheckListIndex(index, GetCount());
    return FItems[index];
}

void TTargetDependencies::SetItem(int index, const TRef<ITargetDependency>& dependency)
{
    CheckListIndex(index, GetCount());
    // The new item must not be null, since `IndexOf` and `Clone` use each item unchecked.
    FItems[index] = dependency;
}

int TTargetDependencies::IndexOf(const QString& targetID) const
{
    // The first match counts, whether or not it is enabled.
    for (int index = 0; index < GetCount(); ++index)
        if (SameText(FItems[index]->TargetID, targetID))
            return index;
    return -1;
}

TRef<ITargetDependency> TTargetDependencies::Add(const QString& targetID, const TRef<ITargetParamValueList>& params,
                                                 bool resetDependencyChain, bool enabled)
{
    return FItems.emplace_back(Create<TTargetDependency>(targetID, params, resetDependencyChain, enabled));
}

void TTargetDependencies::Delete(const TRef<ITargetDependency>& dependency)
{
    // Compares objects, not target IDs, so passing a clone of an item removes nothing.
    if (const auto found = std::ranges::find(FItems, dependency); found != FItems.end())
        FItems.erase(found);
}

TRef<TTargetDependencies> TTargetDependencies::Clone() const
{
    auto copy = Create<TTargetDependencies>();
    for (const auto& dependency : FItems)
        copy->FItems.push_back(dependency->Clone());
    return copy;
}

} // namespace Quillax
