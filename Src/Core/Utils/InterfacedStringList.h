#pragma once

#include "Platform/Base/Object.h"
#include "Platform/Text/StringList.h"

#include <vector>

namespace Quillax {

/// A counted list of lines, each of which may hold an object. Searching and sorting ignore case, and a bad index raises
/// `EStringListError`.
class TBaseInterfacedStringList : public TObject {
public:
    /// A hashed list answers `IndexOf` without searching.
    explicit TBaseInterfacedStringList(bool hashed) : FHashed(hashed) {}

    int GetCount() const { return FList.Count(); }
    const TStringList& Strings() const { return FList; }
    const QString& GetString(int index) const { return FList[index]; }
    void SetString(int index, const QString& text);
    TRef<IInterface> GetObject(int index) const;
    void SetObject(int index, TRef<IInterface> object);
    QString GetText() const { return FList.Text(); }
    /// Drops every object.
    void SetText(const QString& text);

    int Add(const QString& text) { return AddObject(text, nullptr); }
    int AddObject(const QString& text, TRef<IInterface> object);
    void Insert(int index, const QString& text) { InsertObject(index, text, nullptr); }
    void InsertObject(int index, const QString& text, TRef<IInterface> object);
    /// Ignores a bad index.
    void Delete(int index);
    void Remove(const TRef<IInterface>& object) { Delete(IndexOfObject(object)); }
    void Clear() { SetText({}); }
    void Exchange(int first, int second);
    void Move(int from, int to);
    void Sort();

    /// For a list in sorted order. Leaves in `index` where the text is or would go.
    bool Find(const QString& text, int& index) const;
    /// These answer -1 when there is none.
    int IndexOf(const QString& text) const;
    int IndexOfName(const QString& name) const { return FList.IndexOfName(name); }
    int IndexOfObject(const TRef<IInterface>& object) const;

    /// Has no effect: `Sort` orders the list once and does not keep it so.
    TDuplicates Duplicates = TDuplicates::dupIgnore;

private:
    void Reindex();

    TStringList FList;
    std::vector<TRef<IInterface>> FObjects;
    bool FHashed;
    TNameMap<int> FFirstIndex;
};

class TInterfacedStringList : public TBaseInterfacedStringList {
public:
    TInterfacedStringList() : TBaseInterfacedStringList(false) {}
};

using IInterfacedStringList = TBaseInterfacedStringList;

} // namespace Quillax
