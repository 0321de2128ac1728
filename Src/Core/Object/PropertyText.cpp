/*
 * Converts property values to text and back according to the kind of their type. `ValueToString`
 * and `StringToValue` are the two directions, and the functions on properties add reading, setting
 * and the choice of a stored form. A text that converts to nothing leaves its property untouched,
 * while some malformed texts raise.
 */
#include "Core/Object/PropertyText.h"

#include "Core/Object/SerializationRegistry.h"
#include "Platform/Text/Numbers.h"

namespace Quillax {
namespace {

// Bit n stands for the element with ordinal n: for elements A, B and C, bits 5 gives "[A,C]". No
// bits give "[]".
QString SetToString(std::uint64_t bits, const TEnumInfo& elements)
{
    QStringList names;
    for (int ordinal = 0; ordinal < elements.Count(); ++ordinal)
        if (bits >> ordinal & 1)
            names.append(elements.NameOf(ordinal));
    return '[' + names.join(u',') + ']';
}

// Brackets are optional, and spaces separate as commas do: "[A, C]" becomes "A,,C", whose empty
// part is skipped, and gives 1 | 4 = 5. An empty text is the empty set.
std::int64_t StringToSet(QString text, const TEnumInfo& elements)
{
    std::uint64_t bits = 0;
    for (const QString& name : text.remove(u'[').remove(u']').replace(u' ', u',').split(u',', Qt::SkipEmptyParts)) {
        const auto ordinal = elements.OrdinalOf(name);
        if (!ordinal)
            throw EConvertError("Invalid property element: " + name);
        bits |= std::uint64_t{1} << *ordinal;
    }
    return std::int64_t(bits);
}

/// A `Cardinal` is read in either of its signed and unsigned spellings; what fits neither is no number.
std::int64_t StringToInteger(const QString& text, const TTypeInfo& type)
{
    const std::int64_t value = StrToInt64Def(text, 0);
    if (type.Kind == TTypeKind::Int64)
        return value;
    // Both "-1" and "4294967295" pass unchanged, while "4294967296" becomes 0.
    return value >= INT32_MIN && value <= UINT32_MAX ? value : 0;
}

double StringToFloat(const QString& text)
{
    // These three spellings read as 0 instead of reaching `StrToFloat`; other texts go to it as
    // they are.
    return MatchText(text, {u"NAN", u"INF", u"-INF"}) ? 0 : StrToFloat(text);
}

/// Nothing for a text that leaves the property as it is.
std::optional<TVariant> StringToValue(const QString& text, const TTypeInfo& type)
{
    switch (type.Kind) {
    case TTypeKind::Boolean:
        return TryStrToBool(text);
    case TTypeKind::Integer:
    case TTypeKind::Int64:
        return StringToInteger(text, type);
    case TTypeKind::Enumeration:
        // The registry may replace the text by an alias first. A name that is still unknown has no
        // ordinal, so the property keeps its value.
        return type.Enum->OrdinalOf(TSerializationRegistry::GetEnumValueAlias(*type.Enum, text));
    case TTypeKind::Set:
        return StringToSet(text, *type.Enum);
    case TTypeKind::Float:
        return StringToFloat(text);
    case TTypeKind::DateTime:
        return TDateTime(StringToFloat(text));
    case TTypeKind::Void:
    case TTypeKind::Object:
        return std::nullopt;
    default:
        // The remaining kinds, string lists among them, pass the text on for the property's setter
        // to take.
        return text;
    }
}

} // namespace

QString TValueUtils::ValueToString(const TVariant& value, const TTypeInfo& type)
{
    // Comes before the switch, so an empty value gives an empty text even for `Void`, which raises
    // otherwise.
    if (value.IsEmpty())
        return {};
    switch (type.Kind) {
    case TTypeKind::Boolean:
        return BoolToStr(value.ToBool());
    case TTypeKind::Enumeration:
        return type.Enum->NameOf(value.ToInt64());
    case TTypeKind::Set:
        return SetToString(std::uint64_t(value.ToInt64()), *type.Enum);
    case TTypeKind::Float:
    case TTypeKind::DateTime:
        return FloatToStr(value.ToDouble());
    case TTypeKind::Strings:
        return FromVariant<TStrings>(value).Text();
    case TTypeKind::Object:
        return {};
    case TTypeKind::Void:
        throw Exception("Unable to convert value to string " + type.Name);
    default:
        return value.ToStringDef();
    }
}

QString GetPropAsString(const TObject& instance, const TPropertyInfo& property)
{
    try {
        // A property that cannot be read and a getter that raises an `Exception` look the same to
        // the caller: both give the empty text.
        return property.CanRead() ? TValueUtils::ValueToString(property.Get(instance), property.Type) : QString();
    } catch (const Exception&) {
        return {};
    }
}

void SetPropAsString(TObject& instance, const TPropertyInfo& property, const QString& text)
{
    // The setter runs only when there is a value, so a rejected text causes none of its side
    // effects.
    if (const auto value = StringToValue(text, property.Type))
        property.Set(instance, *value);
}

QString GetStoredText(const TObject& instance, const TPropertyInfo& property)
{
    // A getter that raises fails the save: an empty text here would lose the value without a word.
    return property.StoredFormGetter ? property.StoredFormGetter(const_cast<TObject&>(instance))
                                     : TValueUtils::ValueToString(property.Get(instance), property.Type);
}

void SetStoredText(TObject& instance, const TPropertyInfo& property, const QString& text)
{
    // The stored form's own setter gets the text unconverted, so the rules of `StringToValue` do
    // not apply to it.
    if (property.StoredFormSetter)
        property.StoredFormSetter(instance, text);
    else
        SetPropAsString(instance, property, text);
}

std::vector<const TPropertyInfo*> GetPropertyList(const TObject& instance, bool sorted)
{
    // A copy, because the next step removes entries and the class description's own list must stay
    // whole. The removal keeps the order.
    auto properties = sorted ? instance.ClassInfo().SortedProperties : instance.ClassInfo().Properties;
    std::erase_if(properties, [](const TPropertyInfo* property) { return !property->IsPublished; });
    return properties;
}

} // namespace Quillax
