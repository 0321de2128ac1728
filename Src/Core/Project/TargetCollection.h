#pragma once

#include "Core/Project/Target.h"

namespace Quillax {

/// The name of the list with which a run starts.
inline const QString StartActionListName = u"Default"_s;

/// The action lists of a project, in order. Look-ups ignore case and give null when there is none.
class TTargetCollection : public TSerializableObject {
    QUILLAX_CLASS(TTargetCollection, TSerializableObject);

public:
    int GetCount() const { return int(FEntries.size()); }
    std::vector<TRef<ITarget>> Lists() const;
    /// Raises for an index that is out of range.
    TRef<ITarget> GetListByIndex(int index) const;
    TRef<ITarget> GetListByName(const QString& name) const;
    TRef<ITarget> GetListByTargetID(const QString& targetID) const;
    TRef<ITarget> GetStartActionList() const { return GetListByName(StartActionListName); }

    /// Raises when the name is taken.
    TRef<ITarget> AddNewActionList(const QString& name);
    void Add(const TRef<ITarget>& target) { Insert(target, GetCount()); }
    /// Appends when the index lies beyond the end.
    void Insert(const TRef<ITarget>& target, int index);
    void RemoveActionList(const TRef<ITarget>& target);
    void Swap(int first, int second);
    /// Leaves one empty start list.
    void Reset();
    /// Call it after the target ID of a list has changed.
    void FixUpIds();
    void SetProject(const TRef<IJQProject>& project);

    /// Between these two, look-ups answer `standIn` for the list that has its target ID. Writers still get that list.
    void PushTarget(const TRef<ITarget>& standIn);
    void PopTarget(const TRef<ITarget>& standIn);

    void GetChildren(const TSerializeChildProc& proc) override;
    void AddChildObject(const TRef<ISerializable>& child) override;

private:
    struct TEntry {
        TRef<ITarget> Stored;
        TRef<ITarget> StandIn;

        const TRef<ITarget>& Current() const { return StandIn ? StandIn : Stored; }
    };

    void InsertEntry(const TRef<ITarget>& target, int index);
    /// -1 when there is none.
    int IndexOfTargetID(const QString& targetID) const;

    std::vector<TEntry> FEntries;
    TNameMap<int> FIndexByTargetID;
    TWeak<IJQProject> FProject;
};

} // namespace Quillax
