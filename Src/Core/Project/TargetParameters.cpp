/*
 * Makes action list parameters out of variables, with one fixed scope and a small set of types,
 * and holds them by name in a namespace. A parameter has two types, `FParamType` and the inherited
 * variable type, which `SetParamType` sets together. Cloning the collection clones each parameter
 * in turn.
 */
#include "Core/Project/TargetParameters.h"

namespace Quillax {

void TTargetParameter::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("target.arg").SerializeClassAlias("TJQActionListParameter");
    type.Publish("Name");
    type.Publish("AsVariant").NotStored();
    type.Property("ParamType", &Self::GetParamType, &Self::SetParamType);
    type.Property("ReturnValueTo", &Self::ReturnValueTo);
    type.Property("DisplayOrder", &Self::DisplayOrder);
    type.Publish("DefaultValue");
}

void TTargetParameter::AfterConstruction()
{
    Inherited::AfterConstruction();
    SetVariableScope(TVariableScope::vtParameters);
    // Brings the variable type into line with the initial `FParamType`: btString for paString.
    SetParamType(FParamType);
}

void TTargetParameter::SetParamType(TTargetParamType type)
{
    using enum TVariableType;
    // Indexed by `TTargetParamType`, so the order must be the same: paBoolean is 3 and picks
    // btBoolean. A new parameter type needs an entry here, or the index runs past the end.
    static constexpr TVariableType variableTypes[] = {btString, btInteger, btDouble, btBoolean, btDateTime};
    FParamType = type;
    SetVariableType(variableTypes[int(type)]);
}

void TTargetParameter::SetVariableScope(TVariableScope)
{
    Inherited::SetVariableScope(TVariableScope::vtParameters);
}

TRef<IVariable> TTargetParameter::Clone() const
{
    const auto copy = Create<TTargetParameter>();
    copy->CopyFrom(*this);
    // Assigned directly, so the variable type stays as `CopyFrom` left it. A new field of this
    // class needs a line here too.
    copy->FParamType = FParamType;
    copy->ReturnValueTo = ReturnValueTo;
    copy->DisplayOrder = DisplayOrder;
    return copy;
}

void TTargetParametersCollection::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("target.args").SerializeAsAlias("actionlist.parameters");
    type.SerializeClassAlias("TJQActionListParametersCollection");
}

TRef<ITargetParameter> TTargetParametersCollection::AddNewParameter(const QString& name)
{
    auto parameter = Create<TTargetParameter>();
    parameter->SetName(name);
    AddVariable(parameter);
    return parameter;
}

void TTargetParametersCollection::RemoveParam(const TRef<ITargetParameter>& parameter)
{
    // Removal goes by name, not by object. Null is ignored.
    if (parameter)
        RemoveVariable(parameter->GetName());
}

TRef<ITargetParameter> TTargetParametersCollection::GetParamByName(const QString& name) const
{
    return Supports<ITargetParameter>(GetVariable(name));
}

std::vector<TRef<ITargetParameter>> TTargetParametersCollection::ToList() const
{
    std::vector<TRef<ITargetParameter>> parameters;
    for (const auto& variable : Variables())
        if (auto parameter = Supports<ITargetParameter>(variable))
            parameters.push_back(std::move(parameter));
    return parameters;
}

TRef<TTargetParametersCollection> TTargetParametersCollection::Clone() const
{
    auto copy = Create<TTargetParametersCollection>();
    // `ToList` passes over variables that are not parameters, so the copy lacks them.
    for (const auto& parameter : ToList())
        copy->AddVariable(parameter->Clone());
    copy->SetName("ClonedTargetParameters");
    return copy;
}

} // namespace Quillax
