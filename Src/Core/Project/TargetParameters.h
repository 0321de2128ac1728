#pragma once

#include "Core/Variables/VariableNamespace.h"

namespace Quillax {

QUILLAX_ENUM(TTargetParamType, paString, paInteger, paFloat, paBoolean, paDateTime);

/// A variable of an action list that its callers fill in.
class TTargetParameter : public TCustomVariable {
    QUILLAX_CLASS(TTargetParameter, TCustomVariable);

public:
    void AfterConstruction() override;

    /// Both are kept for the studio; a run reads neither.
    TVariableName ReturnValueTo;
    int DisplayOrder = 0;

    TTargetParamType GetParamType() const { return FParamType; }
    /// Sets the variable type too.
    void SetParamType(TTargetParamType type);
    /// A parameter keeps its own scope, whatever it is given.
    void SetVariableScope(TVariableScope scope) override;
    TRef<IVariable> Clone() const override;

private:
    TTargetParamType FParamType = TTargetParamType::paString;
};

using ITargetParameter = TTargetParameter;

/// The namespace of an action list.
class TTargetParametersCollection : public TVariableNamespace {
    QUILLAX_CLASS(TTargetParametersCollection, TVariableNamespace);

public:
    TTargetParametersCollection() : TVariableNamespace(u"TargetParameters"_s, TVariableScope::vtParameters) {}

    TRef<ITargetParameter> AddNewParameter(const QString& name);
    void AddExistingParameter(const TRef<ITargetParameter>& parameter) { AddVariable(parameter); }
    void RemoveParam(const TRef<ITargetParameter>& parameter);
    /// Null when there is none.
    TRef<ITargetParameter> GetParamByName(const QString& name) const;
    /// Sorted by name.
    std::vector<TRef<ITargetParameter>> ToList() const;
    /// Copies of the parameters, in a collection without a parent.
    TRef<TTargetParametersCollection> Clone() const;

protected:
    TRef<IVariableNameSpace> DoThreadSafeClone() override { return Clone(); }
};

using ITargetParametersCollection = TTargetParametersCollection;

} // namespace Quillax
