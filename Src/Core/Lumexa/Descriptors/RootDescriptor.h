#pragma once

#include "Core/Interfaces/Forward.h"
#include "Core/Lumexa/Descriptors/Descriptor.h"

namespace Quillax {

/// An object whose members are registered at run time.
class TDynamicDescriptor : public TBaseDescriptor {
public:
    explicit TDynamicDescriptor(QString defaultMember = {}) : DefaultMember(std::move(defaultMember)) {}

    /// Replaces a member of the same name, which keeps its first spelling.
    void RegisterMember(const QString& name, TRef<IDescriptor> descriptor) { FMembers[name] = std::move(descriptor); }

    QString GetObjectTypeName() const override { return "object"; }
    QStringList GetMemberNames() const override;
    bool HasMember(const QString& name) const override { return FMembers.contains(name); }
    TRef<IDescriptor> TryGetMember(const QString& name) override;
    TVariant GetValue() const override;

    /// The member whose value is the object's own.
    QString DefaultMember;

private:
    TNameMap<TRef<IDescriptor>> FMembers;
};

using IDynamicDescriptor = TDynamicDescriptor;

/// A named descriptor that can be merged into the root table.
class IHierarchicalDescriptor : public TBaseDescriptor {
public:
    QString Name;
};

/// The objects that a reference can start with.
class TRootDescriptor : public TDynamicDescriptor {
public:
    TRootDescriptor() : TDynamicDescriptor("name") {}

    /// Registers the descriptor, or merges its members into a dynamic member of the same name.
    void AddInHierarchy(const TRef<IHierarchicalDescriptor>& descriptor);
};

struct TRootDescriptorFactory {
    /// "OV", the property sets, the file sets and "JQTriggerFiles"; the first of a name wins. Empty without a project.
    static TRef<TRootDescriptor> For_Runtime(const TRef<IJQProject>& project);
};

} // namespace Quillax
