#pragma once

#include "Core/Object/Serializable.h"

namespace Quillax {

/// A value for a variable of an included project, or for a parameter of the action list that it runs.
class TProjectParameter : public TSerializableObject {
    QUILLAX_CLASS(TProjectParameter, TSerializableObject);

public:
    QString Name;
    QString Value;
    /// The caller's variable that receives the parameter's last value, if any.
    QString OutVariableName;

    void Assign(const TProjectParameter& source);
    void Loaded() override;

private:
    TStrings FLines; ///< The value as older projects have it.
};

using IProjectParameter = TProjectParameter;

class TProjectParameterCollection : public TSerializableObject {
    QUILLAX_CLASS(TProjectParameterCollection, TSerializableObject);

public:
    const std::vector<TRef<IProjectParameter>>& Items() const { return FItems; }
    int Count() const { return int(FItems.size()); }
    /// Null for an index that is out of range.
    TRef<IProjectParameter> GetParamByIndex(int index) const;
    void SetParamByIndex(int index, const TRef<IProjectParameter>& parameter);

    void Add(const TRef<IProjectParameter>& parameter) { FItems.push_back(parameter); }
    void Add(const QString& name, const QString& value, const QString& outVariableName = {});
    void Clear() { FItems.clear(); }
    /// Replaces the parameters with copies of the other collection's.
    void Assign(const TProjectParameterCollection& source);

    /// The form of older projects: lines "name=value". A line without "=" replaces the value before it.
    TStrings ToLines() const;
    void AddLines(const TStrings& lines);

private:
    std::vector<TRef<IProjectParameter>> FItems;
};

using IProjectParameterCollection = TProjectParameterCollection;

} // namespace Quillax
