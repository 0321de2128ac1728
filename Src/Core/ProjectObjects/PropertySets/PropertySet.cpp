#include "Core/ProjectObjects/PropertySets/PropertySet.h"

#include "Core/Object/PropertyText.h"
#include "Platform/Text/Numbers.h"

namespace Quillax {

void TJQPropertySetObject::Describe(TClassBuilder<Self>& type)
{
    type.Property("Name", &Self::GetName, &Self::SetName);
    type.Method("TypeName", &Self::TypeName);
    type.Method("ToString", &Self::ToString);
    type.Method("HasProperty", &Self::HasProperty, {"Name"});
    type.Method("GetPropertyAsString", &Self::GetPropertyAsString, {"Name", "RaiseExceptions"});
    type.Method("SetPropertyAsString", &Self::SetPropertyAsString, {"Name", "Value", "RaiseExceptions"});
    type.Method("GetPropertyAlias", &Self::GetPropertyAlias, {"Name"});
    type.Method("GetPropertyList", &Self::GetPropertyList);
    type.Method("GetPropertyListEx", &Self::GetPropertyListEx, {"ExcludeOptions"});
}

QString TJQPropertySetObject::ToString() const
{
    throw EPropertySetException("ToString not implemented");
}

const TPropertyInfo* TJQPropertySetObject::FindOffered(const QString& name) const
{
    return FExcluded.Contains(name) ? nullptr : FindPublished(name);
}

QString TJQPropertySetObject::GetPropertyAsString(const QString& name, bool raiseExceptions) const
{
    if (FExcluded.Contains(name))
        throw EPropertySetException("Property " + name + " is excluded from this property set.");
    if (const TPropertyInfo* property = FindPublished(name))
        return GetPropAsString(*this, *property);
    if (raiseExceptions)
        throw EPropertySetException(NoSuchPropertyMessage(name));
    return {};
}

void TJQPropertySetObject::SetPropertyAsString(const QString& name, const QString& value, bool)
{
    if (const TPropertyInfo* property = FindOffered(name))
        SetPropAsString(*this, *property, value);
}

TValueAcceptance TJQPropertySetObject::CanAcceptValue(const QString& name, const QString& value) const
{
    const TPropertyInfo* property = FindOffered(name);
    return property ? AcceptanceOf(property->Type.Kind, value) : TValueAcceptance();
}

TValueAcceptance TJQPropertySetObject::AcceptanceOf(TTypeKind kind, const QString& value)
{
    switch (kind) {
    case TTypeKind::Integer:
        return {TryStrToInt(value).has_value(), "Integer"};
    case TTypeKind::Int64:
        return {TryStrToInt64(value).has_value(), "Int64"};
    case TTypeKind::Char:
        return {value.size() == 1, "Wide Char"};
    case TTypeKind::Float:
    case TTypeKind::DateTime:
        return {TryStrToFloat(value).has_value(), "Float"};
    case TTypeKind::Boolean:
        return {value.isEmpty() || TryStrToBool(value).has_value(), "Boolean"};
    case TTypeKind::String:
        return {true, "String"};
    case TTypeKind::Variant:
        return {true, {}};
    default:
        return {};
    }
}

QStringList TJQPropertySetObject::GetMemberNames() const
{
    QStringList names;
    for (const TPropertyInfo* property : Quillax::GetPropertyList(*this, true))
        if (!FExcluded.Contains(property->Name) && !FHidden.contains(property->Name))
            names.append(property->Name);
    return names;
}

QString TJQPropertySetObject::GetPropertyListEx(bool excludeOptions) const
{
    QStringList names = GetMemberNames();
    if (excludeOptions)
        ExcludeOptions(names);
    return TStringList(names).CommaText();
}

} // namespace Quillax
