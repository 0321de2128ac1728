#include "Core/ProjectObjects/PropertySets/CustomPropertySet.h"

#include "Core/ProjectObjects/PropertySets/PropertySetService.h"

namespace Quillax {
namespace {

enum TScriptMember : TDispID { idHasProperty, idGetAsString, idSetAsString, idGetList, idTypeName, idFirstValue = 10 };

} // namespace

void TJQCustomPropertySetObject::Describe(TClassBuilder<Self>& type)
{
    type.Property("CustomPropertySetTypeName", &Self::TypeName, &Self::SetCustomPropertySetTypeName);
}

QString TJQCustomPropertySetObject::SerializeNameFor(const QString& typeName)
{
    return "propertyset." + LowerCase(typeName).remove(u' ').remove(u'.');
}

void TJQCustomPropertySetObject::SetCustomPropertySetTypeName(const QString& typeName)
{
    FTypeName = typeName;
    if (const auto definition = TPropertySetServices::TypeRegistry()->GetUserPropertySetDef(typeName))
        Setup(*definition);
}

void TJQCustomPropertySetObject::Setup(const IJQUserPropertySetDef& definition)
{
    FStore->Clear();
    FNamesWithDefault.clear();
    for (const TUserPropertyDefinition& property : definition.GetPropertyDefinitions()) {
        FStore->Add(property);
        if (!property.DefaultValue.isEmpty())
            FNamesWithDefault.insert(property.Name);
    }
    FTypeName = definition.GetTypeName();
}

TRef<IProperty> TJQCustomPropertySetObject::Find(const QString& name, bool raiseExceptions) const
{
    auto property = FStore->Find(name);
    if (!property && raiseExceptions)
        throw Exception("Property :" + name + " not found on PropertySet : " + GetName());
    return property;
}

QString TJQCustomPropertySetObject::GetPropertyAsString(const QString& name, bool raiseExceptions) const
{
    const auto property = Find(name, raiseExceptions);
    return property ? property->Text : QString();
}

void TJQCustomPropertySetObject::SetPropertyAsString(const QString& name, const QString& value, bool raiseExceptions)
{
    if (const auto property = Find(name, raiseExceptions))
        property->Text = value;
}

TValueAcceptance TJQCustomPropertySetObject::CanAcceptValue(const QString& name, const QString& value) const
{
    const auto property = FStore->Find(name);
    if (!property)
        return {};
    using enum TJQUserActionPropertyType;
    switch (property->Type) {
    case ptInteger:
        return AcceptanceOf(TTypeKind::Integer, value);
    case ptBoolean:
        return AcceptanceOf(TTypeKind::Boolean, value);
    case ptDouble:
        return AcceptanceOf(TTypeKind::Float, value);
    case ptDateTime:
        return {TryStrToDate(value).has_value(), "DateTime"};
    default:
        return AcceptanceOf(TTypeKind::String, value);
    }
}

QString TJQCustomPropertySetObject::GetPropertyList() const
{
    QStringList names;
    for (const auto& property : FStore->Items())
        names.append(property->Name);
    return names.join(u',');
}

void TJQCustomPropertySetObject::WriteProperties(const ICustomPropertyWriter& write)
{
    for (const auto& property : FStore->Items())
        write(property->Name, property->StoredType(), property->Text);
}

TDispID TJQCustomPropertySetObject::GetIDOfName(const QString& name)
{
    const int method = IndexText(
        name, {u"HasProperty", u"GetPropertyAsString", u"SetPropertyAsString", u"GetPropertyList", u"TypeName"});
    if (method >= 0)
        return method;
    const int index = FStore->IndexOf(name);
    return index < 0 ? DISPID_UNKNOWN : idFirstValue + index;
}

HRESULT TJQCustomPropertySetObject::Invoke(TDispID id, TInvokeFlags flags, std::span<TVariant> arguments,
                                           TVariant& result, TExcepInfo& error)
{
    return GuardInvoke(error, [&] {
        if (id >= idHasProperty && id <= idTypeName && !IsPut(flags))
            return InvokeMethod(id, arguments, result);
        if (id < idFirstValue || id >= idFirstValue + FStore->GetCount())
            return DISP_E_MEMBERNOTFOUND;
        IProperty& property = *FStore->Items()[id - idFirstValue];
        if (!IsPut(flags))
            result = property.GetValue();
        else if (arguments.size() == 1)
            property.SetValue(arguments[0]);
        else
            return DISP_E_BADPARAMCOUNT;
        return S_OK;
    });
}

HRESULT TJQCustomPropertySetObject::InvokeMethod(TDispID id, std::span<TVariant> arguments, TVariant& result)
{
    if (id == idGetList || id == idTypeName) {
        result = id == idGetList ? GetPropertyList() : FTypeName;
        return S_OK;
    }
    if (arguments.size() < (id == idSetAsString ? 2U : 1U))
        return DISP_E_BADPARAMCOUNT;
    const QString name = arguments[0].ToString();
    const auto property = FStore->Find(name);
    if (id == idHasProperty)
        result = property != nullptr;
    else if (!property)
        throw Exception("Property :" + name + " not found");
    else if (id == idGetAsString)
        result = property->Text;
    else
        property->Text = arguments[1].ToString();
    return S_OK;
}

} // namespace Quillax
