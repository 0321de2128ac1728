#pragma once

#include "Core/Lumexa/ProjectSource.h"
#include "Core/Lumexa/SyntaxTree.h"
#include "Core/Variables/AntiRecursion.h"

namespace Quillax {

using IRootDescriptor = class TRootDescriptor;

/// What a name denotes. Without a descriptor it denotes nothing.
struct TResolvedName {
    TLumexaASTNodeType NodeType = TLumexaASTNodeType::Unknown;
    TRef<IDescriptor> Descriptor;

    explicit operator bool() const { return Descriptor != nullptr; }
};

/// Tells the parser what each name of a reference denotes. It remembers the namespace named last and the thing found
/// last, so that a chain of names resolves step by step.
class TLumexaResolver {
public:
    /// The project, which may be null, supplies the root objects. The guard must outlive the descriptors.
    TLumexaResolver(TRef<IVariableNameSpace> nameSpace, TProjectSource project, IVariableAntiRecursion& antiRecursion);

    /// Tries what the hint asks for, and then a member, an object, a namespace and a variable.
    TResolvedName Resolve(const QString& name, TLumexaASTNodeType hint);

    const TRef<IVariableNameSpace>& GetVariableNameSpace() const { return FVariableNamespace; }
    void SetVariableNameSpace(TRef<IVariableNameSpace> nameSpace) { FVariableNamespace = std::move(nameSpace); }

    /// The namespace named last and the thing found last.
    struct TChain {
        TRef<IVariableNameSpace> ResolvedNamespace;
        TRef<IDescriptor> PrevDescriptor;
    };

    /// Forgets the chain so far.
    void Reset() { FContext = {}; }
    /// These two set the chain aside around a reference that stands in an argument, and take it up again.
    TChain TakeChain() { return std::exchange(FContext, {}); }
    void RestoreChain(TChain chain) { FContext = std::move(chain); }

private:
    TResolvedName LookUp(const QString& name, TLumexaASTNodeType kind);
    TRef<IDescriptor> FindObject(const QString& name);
    TRef<IDescriptor> FindNamespace(const QString& name);
    TRef<IDescriptor> FindVariable(const QString& name) const;

    TRef<IVariableNameSpace> FVariableNamespace;
    TProjectSource FProject;
    /// Built when a name is first sought among the objects, which a plain variable never is.
    TRef<IRootDescriptor> FRootDescriptor;
    IVariableAntiRecursion& FAntiRecursion;
    TChain FContext;
};

using IObjectTypeResolver = TLumexaResolver;

} // namespace Quillax
