#pragma once

#include "Core/Object/Serializable.h"

namespace Quillax {

/// What a caller passes for one parameter of an action list.
class TTargetParamValue : public TSerializableObject {
    QUILLAX_CLASS(TTargetParamValue, TSerializableObject);

public:
    /// The parameter's name.
    QString VariableName;
    /// Expanded by the caller.
    QString Value;
    /// The caller's variable that receives the parameter's final value, if any.
    QString OutVariableName;
    /// Set for a value that is expanded already and holds a password: what may be logged of it. Not stored.
    std::optional<QString> MaskedValue;
};

using ITargetParamValue = TTargetParamValue;

/// The values of one call, stored with the caller.
class TTargetParamValueList : public TSerializableObject {
    QUILLAX_CLASS(TTargetParamValueList, TSerializableObject);

public:
    int GetCount() const { return int(FList.size()); }
    /// Raises `EArgumentOutOfRangeException`.
    TRef<ITargetParamValue> GetParameterValueItem(int index) const;
    /// The first item of exactly that name, case included, or -1.
    int IndexOfName(const QString& name) const;
    std::vector<TRef<ITargetParamValue>> ToList() const { return FList; }

    TRef<ITargetParamValue> AddParamValue(const QString& name, const QString& value);
    void Add(const TRef<ITargetParamValue>& item) { FList.push_back(item); }
    void Remove(const TRef<ITargetParamValue>& item);
    void Clear() { FList.clear(); }
    /// Replaces the items with those of the other list, which both then share.
    void Apply(const TTargetParamValueList& source) { FList = source.FList; }

private:
    std::vector<TRef<ITargetParamValue>> FList;
};

} // namespace Quillax
