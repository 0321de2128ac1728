#include "Platform/Reflection/ClassBuilder.h"

#include "Platform/Text/Text.h"

#include <algorithm>

namespace Quillax {
namespace {

/// Keeps a member with its class and lists it, in the place of an earlier one of the same name.
template <class TMember>
TMember& Add(std::deque<TMember>& owned, std::vector<const TMember*>& listed, TMember member)
{
    TMember& added = owned.emplace_back(std::move(member));
    const auto earlier =
        std::ranges::find_if(listed, [&](const auto* each) { return SameText(each->Name, added.Name); });
    if (earlier == listed.end())
        listed.push_back(&added);
    else
        *earlier = &added;
    return added;
}

/// The property of that name that a class being described lists so far, its own or inherited; null when there is none.
const TPropertyInfo* FindListedProperty(const std::deque<TPropertyInfo>& own, const TClassInfo* base, QStringView name)
{
    // The latest of the class's own of that name is the one listed.
    const auto found =
        std::find_if(own.rbegin(), own.rend(), [&](const auto& each) { return SameText(each.Name, name); });
    if (found != own.rend())
        return &*found;
    // A class inherits many more than it describes, and its base has them sorted.
    return base ? base->FindProperty(name) : nullptr;
}

/// Lists a property in the place of the earlier one of its name, or at the end.
TPropertyInfo& ListProperty(std::vector<const TPropertyInfo*>& listed, const TPropertyInfo* earlier,
                            TPropertyInfo& added)
{
    if (earlier)
        *std::ranges::find(listed, earlier) = &added;
    else
        listed.push_back(&added);
    return added;
}

} // namespace

void Detail::CheckArgumentCount(std::size_t given, std::size_t wanted)
{
    if (given != wanted)
        throw Exception("Parameter count mismatch");
}

TPropertyInfo& TClassBuilderBase::AddProperty(const QString& name, TTypeInfo type)
{
    const TPropertyInfo* earlier = FindListedProperty(FInfo.FOwnProperties, FInfo.Base, name);
    return ListProperty(FInfo.Properties, earlier, FInfo.FOwnProperties.emplace_back(name, std::move(type)));
}

TPropertyInfo& TClassBuilderBase::ReopenProperty(const QString& name)
{
    const TPropertyInfo* earlier = FindListedProperty(FInfo.FOwnProperties, FInfo.Base, name);
    if (!earlier)
        throw EAssertionFailed(FInfo.Name + " has no property " + name);
    return ListProperty(FInfo.Properties, earlier, FInfo.FOwnProperties.emplace_back(*earlier));
}

void TClassBuilderBase::AddMethod(const QString& name, TMethodInfo method, const QStringList& parameterNames)
{
    method.Name = name;
    if (method.IsVariadic)
        method.Parameters.assign(parameterNames.size(), {{}, TypeInfoOf<TVariant>()});
    if (std::ssize(method.Parameters) != parameterNames.size())
        throw EAssertionFailed(FInfo.Name + '.' + name + " needs one name for each parameter");
    for (qsizetype index = 0; index < parameterNames.size(); ++index)
        method.Parameters[index].Name = parameterNames[index];
    Add(FInfo.FOwnMethods, FInfo.Methods, std::move(method));
}

TIndexedPropertyInfo& TClassBuilderBase::AddIndexed(const QString& name, TMethodInfo getter)
{
    return Add(FInfo.FOwnIndexedProperties, FInfo.IndexedProperties, {name, false, std::move(getter), {}});
}

void TClassBuilderBase::AddLine(TInspectorList list, const QString& text, TObjectPredicate when)
{
    TInspectorLine& line = FInfo.FOwnInspectorLines.emplace_back(list, text);
    if (when)
        line.TextFor = [text, when](TObject& object) { return when(object) ? text : QString(); };
}

void TClassBuilderBase::AddGroup(std::function<QString(TObject&)> name)
{
    FInfo.FOwnInspectorLines.push_back(
        {TInspectorList::Alias, {}, [name](TObject& object) -> QString { return '[' + name(object) + ']'; }});
}

} // namespace Quillax
