#include "Core/ProjectObjects/PropertySets/PropertyStore.h"

#include "Platform/Text/Numbers.h"

namespace Quillax {
namespace {

template <class T>
TVariant TypedOrText(const std::optional<T>& typed, const QString& text)
{
    return typed || text.isEmpty() ? TVariant(typed.value_or(T())) : TVariant(text);
}

} // namespace

TVariant TProperty::GetValue() const
{
    using enum TJQUserActionPropertyType;
    switch (Type) {
    case ptInteger:
        return TypedOrText(TryStrToInt(Text), Text);
    case ptBoolean:
        return TypedOrText(TryStrToBool(Text), Text);
    case ptDateTime:
        return TypedOrText(TryStrToDateTime(Text), Text);
    case ptDouble:
        return TypedOrText(TryStrToFloat(Text), Text);
    default:
        return Text;
    }
}

void TProperty::SetValue(const TVariant& value)
{
    if (value.IsEmptyOrNull())
        Text.clear();
    else if (Type == TJQUserActionPropertyType::ptDateTime && value.Type() == VT_DATE)
        Text = DateTimeToIso8601(value.ToDateTime()); // Reads back under every locale.
    else if (Type == TJQUserActionPropertyType::ptStrings && value.IsObject())
        Text = FromVariant<TStrings>(value).Text();
    else
        Text = value.ToString();
}

TCustomPropType TProperty::StoredType() const
{
    using enum TCustomPropType;
    static constexpr TCustomPropType types[] = {ptString, ptStrings, ptInteger, ptString, ptDateTime, ptDouble};
    return types[int(Type)];
}

int TPropertyStore::IndexOf(const QString& name) const
{
    const auto found = FIndexByName.find(name);
    return found == FIndexByName.end() ? -1 : found->second;
}

TRef<IProperty> TPropertyStore::Find(const QString& name) const
{
    const int index = IndexOf(name);
    return index < 0 ? nullptr : FItems[index];
}

TRef<IProperty> TPropertyStore::Add(const TUserPropertyDefinition& definition, const TPropertyTraits& traits)
{
    FIndexByName.emplace(definition.Name, GetCount());
    const auto property = FItems.emplace_back(Create<TProperty>(definition));
    static_cast<TPropertyTraits&>(*property) = traits;
    return property;
}

void TPropertyStore::Clear()
{
    FItems.clear();
    FIndexByName.clear();
}

} // namespace Quillax
