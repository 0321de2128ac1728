#include "Platform/Reflection/ClassInfo.h"

#include "Platform/Reflection/ValueTraits.h"
#include "Platform/Text/Text.h"

#include <algorithm>
#include <cxxabi.h>

namespace Quillax {
namespace {

template <class TMember>
const TMember* FindByName(const std::vector<const TMember*>& members, QStringView name)
{
    const auto found = std::ranges::find_if(members, [&](const TMember* each) { return SameText(each->Name, name); });
    return found == members.end() ? nullptr : *found;
}

bool DerivesFrom(const std::type_info& type, const std::type_info& base)
{
    if (type == base)
        return true;
    if (const auto* single = dynamic_cast<const abi::__si_class_type_info*>(&type))
        return DerivesFrom(*single->__base_type, base);
    const auto* multiple = dynamic_cast<const abi::__vmi_class_type_info*>(&type);
    return multiple && std::ranges::any_of(std::span(&multiple->__base_info[0], multiple->__base_count),
                                           [&](const auto& each) { return DerivesFrom(*each.__base_type, base); });
}

void Inherit(TClassInfo& info, const TClassInfo& base)
{
    info.ActionName = base.ActionName;
    info.Keywords = base.Keywords;
    info.CopyRight = base.CopyRight;
    info.QuickHelpFilename = base.QuickHelpFilename;
    info.HelpTopicID = base.HelpTopicID;
    info.DefaultPropertyName = base.DefaultPropertyName;
    info.Properties = base.Properties;
    info.Methods = base.Methods;
    info.IndexedProperties = base.IndexedProperties;
    info.Children = base.Children;
    info.Requirements = base.Requirements;
}

bool IsEmptyValue(const TPropertyInfo& property, const TObject& object)
{
    const TVariant value = property.Get(object);
    return property.Type.Kind == TTypeKind::Strings ? FromVariant<TStrings>(value).Count() == 0
                                                    : value.ToString().isEmpty();
}

/// A class's properties by name. The base's are sorted already, and a class describes few of its own, so each of those
/// goes in its place.
std::vector<const TPropertyInfo*> SortedByName(const TClassInfo* base, const std::deque<TPropertyInfo>& own)
{
    std::vector<const TPropertyInfo*> sorted = base ? base->SortedProperties : std::vector<const TPropertyInfo*>();
    for (const TPropertyInfo& property : own) {
        const auto place = std::ranges::partition_point(
            sorted, [&](const TPropertyInfo* each) { return CompareText(each->Name, property.Name) < 0; });
        if (place != sorted.end() && SameText((*place)->Name, property.Name))
            *place = &property;
        else
            sorted.insert(place, &property);
    }
    return sorted;
}

} // namespace

const TClassInfo& TObject::StaticClassInfo()
{
    static const TClassInfo& info = TClassInfo::Build(typeid(TObject), nullptr, nullptr, [](TClassInfo&) {});
    return info;
}

const TClassInfo& TObject::ClassInfo() const
{
    return StaticClassInfo();
}

bool TTypeInfo::IsOrdinal() const
{
    using enum TTypeKind;
    return Kind == Boolean || Kind == Integer || Kind == Int64 || Kind == Char || Kind == Enumeration;
}

TVariant TPropertyInfo::Get(const TObject& object) const
{
    if (!Getter)
        throw Exception("Property " + Name + " cannot be read");
    return Getter(const_cast<TObject&>(object));
}

void TPropertyInfo::Set(TObject& object, const TVariant& value) const
{
    if (!Setter)
        throw Exception("Property " + Name + " is read-only");
    Setter(object, value);
}

bool TPropertyInfo::IsStored(const TObject& object) const
{
    return IsPublished && Getter && Setter && (!StoredWhen || StoredWhen(const_cast<TObject&>(object)));
}

bool TPropertyInfo::HoldsDefault(const TObject& object) const
{
    if (!Default || !Type.IsOrdinal())
        return false;
    const TVariant value = Get(object);
    if (Type.Kind == TTypeKind::Char)
        return FromVariant<QChar>(value).unicode() == *Default;
    return (Type.Kind == TTypeKind::Boolean ? value.ToBool() : value.ToInt64()) == *Default;
}

const TClassInfo& TClassInfo::Build(const std::type_info& type, const TClassInfo* base, TFactory factory,
                                    void (*describe)(TClassInfo&))
{
    auto info = std::make_unique<TClassInfo>();
    info->Name = TypeName(type);
    info->Base = base;
    info->FType = &type;
    info->FFactory = factory;
    if (base)
        Inherit(*info, *base);
    describe(*info);
    info->SortedProperties = SortedByName(base, info->FOwnProperties);
    return *info.release();
}

bool TClassInfo::InheritsFrom(const TClassInfo& ancestor) const
{
    return this == &ancestor || (Base && Base->InheritsFrom(ancestor));
}

bool TClassInfo::Implements(const std::type_info& base) const
{
    return DerivesFrom(*FType, base);
}

TRef<TObject> TClassInfo::CreateInstance() const
{
    if (!FFactory)
        throw Exception("Class " + Name + " cannot be created");
    const TRef<TObject> object = FFactory();
    object->AfterConstruction();
    return object;
}

const TPropertyInfo* TClassInfo::FindProperty(QStringView name) const
{
    const auto found = std::ranges::partition_point(
        SortedProperties, [&](const TPropertyInfo* each) { return CompareText(each->Name, name) < 0; });
    return found != SortedProperties.end() && CompareText((*found)->Name, name) == 0 ? *found : nullptr;
}

const TPropertyInfo* TClassInfo::FindRenamedProperty(QStringView olderName) const
{
    for (const TPropertyInfo* property : Properties)
        if (property->OlderNames.contains(olderName, Qt::CaseInsensitive))
            return property;
    return nullptr;
}

const TMethodInfo* TClassInfo::FindMethod(QStringView name) const
{
    return FindByName(Methods, name);
}

const TIndexedPropertyInfo* TClassInfo::FindIndexedProperty(QStringView name) const
{
    return FindByName(IndexedProperties, name);
}

QStringList TClassInfo::InspectorLines(TInspectorList list, const TObject& object) const
{
    QStringList lines = Base ? Base->InspectorLines(list, object) : QStringList();
    for (const TInspectorLine& line : FOwnInspectorLines) {
        if (line.List != list)
            continue;
        const QString text = line.TextFor ? line.TextFor(const_cast<TObject&>(object)) : line.Text;
        if (!text.isEmpty())
            lines.append(text);
    }
    return lines;
}

std::vector<const TRequirement*> TClassInfo::UnmetRequirements(const TObject& object) const
{
    std::vector<const TRequirement*> unmet;
    for (const TRequirement& requirement : Requirements)
        if ((!requirement.When || requirement.When(const_cast<TObject&>(object))) &&
            IsEmptyValue(*FindProperty(requirement.PropertyName), object))
            unmet.push_back(&requirement);
    return unmet;
}

} // namespace Quillax
