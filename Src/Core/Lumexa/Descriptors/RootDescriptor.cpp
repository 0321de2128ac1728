/*
 * Builds and extends the table of objects that a reference can start with. The factory fills it
 * from a project, and further named descriptors can then be merged in by hierarchy. The two treat
 * a name already taken differently: the factory keeps the first object, whereas a merge replaces
 * plain members and descends into nested ones.
 */
#include "Core/Lumexa/Descriptors/RootDescriptor.h"

#include "Core/Interfaces/FileSets.h"
#include "Core/Interfaces/Project.h"
#include "Core/Interfaces/PropertySets.h"
#include "Core/Lumexa/Descriptors/ObjectDescriptors.h"

namespace Quillax {

namespace {

// With a dynamic object App that has Name, merging a source App with Name and Path replaces Name
// and adds Path. A nested source is merged under its own Name.
void Merge(TDynamicDescriptor& target, const TRef<IHierarchicalDescriptor>& source)
{
    const auto existing = target.TryGetMember(source->Name);
    // A new name takes the source itself, not a copy, and there is then nothing to merge. An
    // existing member that is not dynamic is left as it was.
    if (!existing)
        target.RegisterMember(source->Name, source);
    const auto dynamic = Supports<TDynamicDescriptor>(existing);
    if (!dynamic)
        return;
    for (const QString& name : source->GetMemberNames()) {
        const auto member = source->TryGetMember(name);
        if (const auto nested = Supports<IHierarchicalDescriptor>(member))
            Merge(*dynamic, nested);
        else
            dynamic->RegisterMember(name, member);
    }
}

} // namespace

QStringList TDynamicDescriptor::GetMemberNames() const
{
    QStringList names;
    for (const auto& [name, member] : FMembers)
        names.append(name);
    return names;
}

TRef<IDescriptor> TDynamicDescriptor::TryGetMember(const QString& name)
{
    const auto member = FMembers.find(name);
    return member != FMembers.end() ? member->second : nullptr;
}

// Empty when no default is set or no member of that name is registered. For the root table the
// default is "name".
TVariant TDynamicDescriptor::GetValue() const
{
    const auto member = FMembers.find(DefaultMember);
    return !DefaultMember.isEmpty() && member != FMembers.end() ? member->second->GetValue() : TVariant();
}

void TRootDescriptor::AddInHierarchy(const TRef<IHierarchicalDescriptor>& descriptor)
{
    Merge(*this, descriptor);
}

TRef<TRootDescriptor> TRootDescriptorFactory::For_Runtime(const TRef<IJQProject>& project)
{
    const auto root = Create<TRootDescriptor>();
    if (!project)
        return root;
    // RegisterMember would replace, so the check is what lets the first object win. The order of
    // the calls below is therefore a ranking: a property set hides a file set of the same name,
    // and neither can hide the project.
    const auto add = [&](const QString& name, TRef<IDescriptor> descriptor) {
        if (!root->HasMember(name))
            root->RegisterMember(name, std::move(descriptor));
    };

    add(u"OV"_s, Create<TProjectDescriptor>(project));
    if (const auto service = project->GetPropertySetService()) {
        // The list is kept in a variable so that it lives through the loop.
        const auto propertySets = service->GetPropertySetList({});
        for (const auto& propertySet : *propertySets)
            add(propertySet->GetName(), Create<TPropertySetDescriptor>(propertySet));
    }
    if (const auto service = project->GetFileSetAPI()) {
        const auto fileSets = service->GetFileSetList();
        for (const auto& fileSet : *fileSets)
            add(fileSet->GetName(), Create<TFileSetDescriptor>(fileSet));
    }
    add(u"JQTriggerFiles"_s, Create<TTriggerFilesDescriptor>());
    return root;
}

} // namespace Quillax
