/*
 * Keeps a scalar as its kind and its raw text, and converts the text anew at each typed read. The
 * constructor takes the kind from the scalar and lets a core tag replace it, after a check that
 * the text fits. The typed reads first ask `Require` for the right kind, then parse. The tag is
 * held in a box that is absent for an untagged value, and the link to the parent is weak, so a
 * child does not keep its parent alive.
 */
#include "yaml/Value.h"

#include "Platform/Text/Format.h"
#include "Platform/Text/Numbers.h"
#include "Platform/Values/Variant.h"
#include "yaml/Characters.h"
#include "yaml/Collections.h"
#include "yaml/DateUtils.h"

#include <cmath>

namespace Quillax {
namespace {

// Uses the parser that `AsUTCDateTime` uses later, so a text that passes here under a tag can also
// be read. The date itself is dropped.
bool IsTimestamp(const QString& text)
try {
    TYAMLDateUtils::ISO8601StrToUTCDateTime(text);
    return true;
} catch (const Exception&) {
    return false;
}

struct TCoreTag {
    QStringView Tag;
    TYAMLValueType Type;
    const char* KindName = nullptr;
    bool (*Fits)(const QString&) = nullptr;
};

// An entry without a check takes any text: `!!str` keeps it, while `!!null` turns even "abc" into
// a null, whose text the constructor then clears.
constexpr TCoreTag CoreTags[] = {
    {u"!!str", TYAMLValue::vtString, "string"},
    {u"!!int", TYAMLValue::vtInteger, "integer", [](const QString& text) { return TryStrToInt(text).has_value(); }},
    {u"!!float", TYAMLValue::vtFloat, "float", [](const QString& text) { return TryStrToFloat(text).has_value(); }},
    {u"!!bool", TYAMLValue::vtBoolean, "boolean",
     [](const QString& text) {
         return MatchText(text, {u"true", u"false", u"yes", u"no", u"on", u"off"});
     }},
    {u"!!timestamp", TYAMLValue::vtTimestamp, "timestamp", IsTimestamp},
    {u"!!null", TYAMLValue::vtNull, "null"}};

// Takes the digits without their prefix: "101" in base 2 goes 1, 2, 5. The sum is unsigned, so 64
// binary ones come back as -1, and no digits at all give 0.
std::int64_t ReadDigits(QStringView digits, int radix, const QString& rawValue)
{
    std::uint64_t value = 0;
    for (const QChar digit : digits) {
        if (!Yaml::IsDigitOf(digit, radix))
            throw Exception(Format("Invalid %s digit \"%s\" in value \"%s\"", radix == 8 ? "octal" : "binary",
                                   QString(digit), rawValue));
        value = value * radix + digit.digitValue();
    }
    return std::int64_t(value);
}

} // namespace

TYAMLTag::TYAMLTag(const QString& text)
    : Text(text), Info(text.isEmpty() ? nullptr : std::make_shared<TYAMLTagInfo>(TYAMLTagInfoFactory::ParseTag(text)))
{}

TYAMLValue::TYAMLValue(TYAMLValue* parent, TYAMLScalar scalar, TYAMLTag tag)
    : FValueType(scalar.Type), FRawValue(std::move(scalar.RawValue)), FTag(Boxed(std::move(tag))),
      FParent(parent ? parent->weak_from_this() : TWeak<IInterface>())
{
    if (FTag)
        ApplyTagConversion();
    // Must follow the tag conversion, which may only now have made the value null. `ToString`
    // writes its own word for a null.
    if (IsNull())
        FRawValue.clear();
}

const QString& TYAMLValue::NoTag()
{
    static const QString none;
    return none;
}

// An empty text gives no box, so a tag that is present has a text.
std::unique_ptr<const TYAMLTag> TYAMLValue::Boxed(TYAMLTag tag)
{
    return tag.Text.isEmpty() ? nullptr : std::make_unique<const TYAMLTag>(std::move(tag));
}

TRef<TYAMLValue> TYAMLValue::CreateNull(TYAMLValue* parent)
{
    return Create<TYAMLValue>(parent, TYAMLScalar(vtNull, {}));
}

// Runs within the constructor, so a text that does not fit means that no value comes into being. A
// tag outside the table leaves the kind alone.
void TYAMLValue::ApplyTagConversion()
{
    for (const TCoreTag& core : CoreTags) {
        if (!IsTaggedAs(core.Tag))
            continue;
        // A collection has no text that a scalar's tag could convert.
        if (IsCollection() || (core.Fits && !core.Fits(FRawValue)))
            throw Exception(
                Format("Invalid %s value \"%s\" for %s tag", core.KindName, FRawValue, core.Tag.toString()));
        FValueType = core.Type;
    }
}

// Climbs while there is a living parent. A value whose collection has gone is its own root.
TRef<TYAMLValue> TYAMLValue::FindRoot()
{
    const auto parent = GetParent();
    return parent ? parent->FindRoot() : RefTo(this);
}

bool TYAMLValue::IsTaggedAs(const TTextArg& tagName) const
{
    return FTag && FTag->Info && MatchText(tagName, {FTag->Info->ResolvedTag, FTag->Info->OriginalText});
}

void TYAMLValue::Require(bool isOfKind, const char* kind) const
{
    if (!isOfKind)
        throw Exception("Value is not " + QString(kind));
}

bool TYAMLValue::AsBoolean() const
{
    Require(IsBoolean(), "a boolean");
    return MatchText(FRawValue, {u"true", u"yes", u"on"});
}

/// Hexadecimal values have 32 bits, and decimal ones above the signed range keep their 64 bits.
std::int64_t TYAMLValue::AsInteger() const
{
    Require(IsInteger(), "an integer");
    const QStringView text = TrimView(FRawValue);
    // Zero means no prefix. A hexadecimal text keeps its prefix for `StrToInt`; the others lose
    // their two characters.
    if (const int radix = Yaml::RadixOfPrefix(text))
        return radix == 16 ? StrToInt(text) : ReadDigits(text.mid(2), radix, FRawValue);
    // Tried as unsigned first, so 18446744073709551615 becomes -1 with the same bits. A negative
    // number fails there and goes to `StrToInt64`, while an empty text gives 0.
    bool isUnsigned = false;
    const std::uint64_t bits = text.toULongLong(&isUnsigned);
    return isUnsigned || text.isEmpty() ? std::int64_t(bits) : StrToInt64(text);
}

double TYAMLValue::AsFloat() const
{
    Require(IsFloat(), "a float");
    // Pairs with the names below by position: index 3 is "-.inf", hence minus infinity.
    constexpr double special[] = {NAN, INFINITY, INFINITY, -INFINITY};
    const int index = IndexText(TrimView(FRawValue), {u".nan", u".inf", u"+.inf", u"-.inf"});
    return index < 0 ? StrToFloat(FRawValue) : special[index];
}

TYAMLCurrency TYAMLValue::AsCurrency() const
{
    // `AsFloat` serves to check the kind and to catch infinities and NaN, which give 0. The amount
    // comes from the text, not from the double.
    return {std::isfinite(AsFloat()) ? TVariant(Trim(FRawValue)).ToCurrency() : 0};
}

TDateTime TYAMLValue::AsLocalDateTime() const
{
    Require(IsTimeStamp(), "a timestamp");
    return TYAMLDateUtils::ISO8601StrToLocalDateTime(FRawValue);
}

TDateTime TYAMLValue::AsUTCDateTime() const
{
    Require(IsTimeStamp(), "a timestamp");
    return TYAMLDateUtils::ISO8601StrToUTCDateTime(FRawValue);
}

TRef<TYAMLSequence> TYAMLValue::AsSequence()
{
    Require(IsSequence(), "a sequence");
    return RefTo(&Quillax::As<TYAMLSequence>(*this));
}

TRef<TYAMLMapping> TYAMLValue::AsMapping()
{
    Require(IsMapping(), "a mapping : ");
    return RefTo(&Quillax::As<TYAMLMapping>(*this));
}

TRef<TYAMLSet> TYAMLValue::AsSet()
{
    Require(IsSet(), "a set");
    return RefTo(&Quillax::As<TYAMLSet>(*this));
}

TRef<TYAMLCollection> TYAMLValue::AsCollection()
{
    Require(IsCollection(), "a collection");
    return RefTo(&Quillax::As<TYAMLCollection>(*this));
}

QString TYAMLValue::ToString() const
{
    const QString text = IsNull()       ? "null"
                         : IsSequence() ? "[Sequence]"
                         : IsMapping()  ? "[Mapping]"
                         : IsSet()      ? "[Set]"
                         : IsAlias()    ? '*' + FRawValue
                                        : FRawValue;
    return FTag ? FTag->Text + ' ' + text : text;
}

QString TYAMLValue::CanonicalText() const
{
    // Going through a new scalar gives all spellings of one value the same text, so "yes" prints
    // as "true" does.
    if (IsBoolean())
        return TYAMLScalar(AsBoolean()).RawValue;
    if (IsFloat())
        return TYAMLScalar(AsFloat()).RawValue;
    // A decimal that 64 signed bits cannot hold keeps its own digits.
    const bool isHuge = IsScalarValue(FRawValue, true) == vtInteger && !TryStrToInt64(FRawValue);
    // A huge number loses only its plus sign and outer blanks. It must not go through `AsInteger`,
    // which would turn 18446744073709551615 into -1. Other notations print as decimals: "0b101"
    // gives 5.
    return isHuge ? Trim(FRawValue).remove(u'+') : QString::number(AsInteger());
}

TRef<TYAMLValue> TYAMLValue::GetNodes(int)
{
    throw Exception("Cannot access Nodes on non-sequence type");
}

TRef<TYAMLValue> TYAMLValue::GetValue(const QString&)
{
    throw Exception("Cannot access Values on non-mapping type");
}

TRef<TYAMLValue> TYAMLValue::TryGetValue(const QString&) const
{
    throw Exception("Cannot access values on non-mapping type");
}

} // namespace Quillax
