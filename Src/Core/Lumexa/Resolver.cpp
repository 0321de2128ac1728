/*
 * Turns the names of a reference, one call at a time, into descriptors. Resolve tries the kinds of
 * name through LookUp, which hands each to its finder and records a hit in FContext. That chain is
 * the state between calls: a namespace decides where the next variable is sought, and the last
 * descriptor is the owner of the next member. So names must come in the order of the text, with a
 * Reset between unrelated references.
 */
#include "Core/Lumexa/Resolver.h"

#include "Core/Lumexa/Descriptors/FunctionDescriptor.h"
#include "Core/Lumexa/Descriptors/RootDescriptor.h"
#include "Core/Lumexa/Descriptors/VariableDescriptors.h"
#include "Core/Variables/VariableNamespace.h"

namespace Quillax {

using enum TLumexaASTNodeType;

TLumexaResolver::TLumexaResolver(TRef<IVariableNameSpace> nameSpace, TProjectSource project,
                                 IVariableAntiRecursion& antiRecursion)
    : FVariableNamespace(std::move(nameSpace)), FProject(std::move(project)), FAntiRecursion(antiRecursion)
{}

TResolvedName TLumexaResolver::Resolve(const QString& name, TLumexaASTNodeType hint)
{
    if (TResolvedName found = LookUp(name, hint))
        return found;
    // The hint's kind is skipped here since it has missed already: after VariableName, only
    // member, object and namespace remain.
    for (const TLumexaASTNodeType kind : {ObjectProperty, ObjectName, VariableNamespace, VariableName}) {
        if (TResolvedName found = kind != hint ? LookUp(name, kind) : TResolvedName())
            return found;
    }
    return {};
}

TResolvedName TLumexaResolver::LookUp(const QString& name, TLumexaASTNodeType kind)
{
    TRef<IDescriptor> found;
    switch (kind) {
    case VariableNamespace:
        // Returns early, so a namespace does not become the owner of the next member.
        return {kind, FindNamespace(name)};
    case ObjectName:
        found = FindObject(name);
        break;
    case VariableName:
        found = FindVariable(name);
        break;
    case ObjectProperty:
        found = FContext.PrevDescriptor ? FContext.PrevDescriptor->TryGetMember(name) : nullptr;
        if (Supports<IFunctionDescriptor>(found.get()))
            kind = FunctionExpression;
        break;
    default:
        break;
    }
    if (found)
        FContext.PrevDescriptor = found;
    return {kind, std::move(found)};
}

TRef<IDescriptor> TLumexaResolver::FindObject(const QString& name)
{
    if (!FRootDescriptor)
        FRootDescriptor = TRootDescriptorFactory::For_Runtime(FProject.Get());
    return FRootDescriptor->TryGetMember(name);
}

TRef<IDescriptor> TLumexaResolver::FindNamespace(const QString& name)
{
    // A miss clears the namespace too, so a variable sought next comes from FVariableNamespace.
    FContext.ResolvedNamespace = FVariableNamespace ? FVariableNamespace->ResolveNamespace(name) : nullptr;
    if (!FContext.ResolvedNamespace)
        return nullptr;
    return Create<TVariableNamespaceDescriptor>(FContext.ResolvedNamespace, FAntiRecursion);
}

TRef<IDescriptor> TLumexaResolver::FindVariable(const QString& name) const
{
    const auto& nameSpace = FContext.ResolvedNamespace ? FContext.ResolvedNamespace : FVariableNamespace;
    auto variable = nameSpace ? nameSpace->ResolveVariable(name) : nullptr;
    return variable ? Create<TVariableDescriptor>(std::move(variable), FAntiRecursion) : nullptr;
}

} // namespace Quillax
