#pragma once

#include "Core/Object/Serializable.h"

namespace Quillax {

/// An action list that has to run before another, and the values to pass to it.
class TTargetDependency : public TSerializableObject {
    QUILLAX_CLASS(TTargetDependency, TSerializableObject);

public:
    explicit TTargetDependency(const QString& targetID = {}, const TRef<ITargetParamValueList>& params = {},
                               bool resetDependencyChain = false, bool enabled = true);

    QString TargetID;
    bool Enabled;
    /// The list runs in a fresh call chain, so its own dependencies run again.
    bool ResetDependencyChain;

    const TRef<ITargetParamValueList>& GetParams() const { return FParams; }
    /// Takes the values themselves, not copies.
    void SetParams(const TRef<ITargetParamValueList>& params);
    TRef<TTargetDependency> Clone() const;

    void GetChildren(const TSerializeChildProc& proc) override;
    void AddChildObject(const TRef<ISerializable>& child) override;

private:
    TRef<ITargetParamValueList> FParams;
};

using ITargetDependency = TTargetDependency;

/// The dependencies of one action list, in the order in which they run. An index that is out of range raises.
class TTargetDependencies : public TSerializableObject {
    QUILLAX_CLASS(TTargetDependencies, TSerializableObject);

public:
    int GetCount() const { return int(FItems.size()); }
    const std::vector<TRef<ITargetDependency>>& GetItems() const { return FItems; }
    TRef<ITargetDependency> GetItem(int index) const;
    void SetItem(int index, const TRef<ITargetDependency>& dependency);
    /// Ignores case; -1 when there is none.
    int IndexOf(const QString& targetID) const;

    TRef<ITargetDependency> Add(const QString& targetID, const TRef<ITargetParamValueList>& params = {},
                                bool resetDependencyChain = false, bool enabled = true);
    void Delete(const TRef<ITargetDependency>& dependency);
    void Clear() { FItems.clear(); }
    /// Shares the other list's dependencies, where `Clone` copies them.
    void Assign(const TTargetDependencies& other) { FItems = other.FItems; }
    TRef<TTargetDependencies> Clone() const;

private:
    std::vector<TRef<ITargetDependency>> FItems;
};

using ITargetDependencies = TTargetDependencies;

} // namespace Quillax
