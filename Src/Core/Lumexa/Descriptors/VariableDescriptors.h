#pragma once

#include "Core/Interfaces/Forward.h"
#include "Core/Lumexa/Descriptors/Descriptor.h"
#include "Core/Variables/AntiRecursion.h"

namespace Quillax {

/// A variable as its members see it: read once, when first needed, and with the references in its value left alone.
/// The guard says whether a password is masked, and must outlive it.
class TVariableDescriptor : public TBaseDescriptor {
public:
    TVariableDescriptor(TRef<IVariable> variable, IVariableAntiRecursion& antiRecursion)
        : FVariable(std::move(variable)), FAntiRecursion(antiRecursion)
    {}

    const TRef<IVariable>& Variable() const { return FVariable; }

    QString GetObjectTypeName() const override { return "variable"; }
    QString GetReturnTypeName() const override;
    QString GetDescription() const override;
    QStringList GetMemberNames() const override;
    TRef<IDescriptor> TryGetMember(const QString& name) override;
    TVariant GetValue() const override;

    /// Has a plain reference give the default value.
    bool UseDefault = false;

private:
    TVariant Read() const;

    TRef<IVariable> FVariable;
    IVariableAntiRecursion& FAntiRecursion;
    mutable TVariant FValue;
};

/// Its members are the variables of the namespace itself, without those of its parents.
class TVariableNamespaceDescriptor : public TBaseDescriptor {
public:
    TVariableNamespaceDescriptor(TRef<IVariableNameSpace> nameSpace, IVariableAntiRecursion& antiRecursion)
        : FVariableNamespace(std::move(nameSpace)), FAntiRecursion(antiRecursion)
    {}

    const TRef<IVariableNameSpace>& VariableNamespace() const { return FVariableNamespace; }

    QString GetObjectTypeName() const override { return "namespace"; }
    QStringList GetMemberNames() const override;
    TRef<IDescriptor> TryGetMember(const QString& name) override;
    /// Always raises.
    TVariant GetValue() const override;

private:
    TRef<IVariableNameSpace> FVariableNamespace;
    IVariableAntiRecursion& FAntiRecursion;
};

} // namespace Quillax
