#include "Core/Utils/InterfacedStringList.h"

#include <algorithm>
#include <numeric>

namespace Quillax {

void TBaseInterfacedStringList::SetString(int index, const QString& text)
{
    FList.Set(index, text);
    Reindex();
}

TRef<IInterface> TBaseInterfacedStringList::GetObject(int index) const
{
    FList.CheckIndex(index);
    return FObjects[index];
}

void TBaseInterfacedStringList::SetObject(int index, TRef<IInterface> object)
{
    FList.CheckIndex(index);
    FObjects[index].swap(object);
}

void TBaseInterfacedStringList::SetText(const QString& text)
{
    FList.SetText(text);
    // Objects go only once the list is whole again, since their destructors may use it.
    const auto released = std::exchange(FObjects, std::vector<TRef<IInterface>>(GetCount()));
    Reindex();
}

int TBaseInterfacedStringList::AddObject(const QString& text, TRef<IInterface> object)
{
    if (FHashed)
        FFirstIndex.emplace(text, GetCount());
    FObjects.push_back(std::move(object));
    return FList.Add(text);
}

void TBaseInterfacedStringList::InsertObject(int index, const QString& text, TRef<IInterface> object)
{
    FList.Insert(index, text);
    FObjects.insert(FObjects.begin() + index, std::move(object));
    Reindex();
}

void TBaseInterfacedStringList::Delete(int index)
{
    if (index < 0 || index >= GetCount())
        return;
    const auto released = std::move(FObjects[index]);
    FList.Delete(index);
    FObjects.erase(FObjects.begin() + index);
    Reindex();
}

void TBaseInterfacedStringList::Exchange(int first, int second)
{
    FList.Exchange(first, second);
    FObjects[first].swap(FObjects[second]);
    Reindex();
}

void TBaseInterfacedStringList::Move(int from, int to)
{
    FList.Move(from, to);
    auto object = std::move(FObjects[from]);
    FObjects.erase(FObjects.begin() + from);
    FObjects.insert(FObjects.begin() + to, std::move(object));
    Reindex();
}

void TBaseInterfacedStringList::Sort()
{
    std::vector<int> order(GetCount());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order, [this](int a, int b) { return CompareText(FList[a], FList[b]) < 0; });
    const TStringList lines = std::exchange(FList, {});
    const auto objects = std::exchange(FObjects, {});
    FFirstIndex.clear();
    for (const int index : order)
        AddObject(lines[index], objects[index]);
}

bool TBaseInterfacedStringList::Find(const QString& text, int& index) const
{
    index = int(std::lower_bound(FList.begin(), FList.end(), text, TNameLess()) - FList.begin());
    return index < GetCount() && SameText(FList[index], text);
}

int TBaseInterfacedStringList::IndexOf(const QString& text) const
{
    if (!FHashed)
        return FList.IndexOf(text);
    const auto found = FFirstIndex.find(text);
    return found == FFirstIndex.end() ? -1 : found->second;
}

int TBaseInterfacedStringList::IndexOfObject(const TRef<IInterface>& object) const
{
    const auto found = std::ranges::find(FObjects, object);
    return !object || found == FObjects.end() ? -1 : int(found - FObjects.begin());
}

void TBaseInterfacedStringList::Reindex()
{
    FFirstIndex.clear();
    for (int i = 0; FHashed && i < GetCount(); ++i)
        FFirstIndex.emplace(FList[i], i);
}

} // namespace Quillax
