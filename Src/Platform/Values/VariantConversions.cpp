/*
 * Turns a variant's value into other types, or raises a cast or overflow error that names both
 * types. Numeric requests meet in two methods: ToInteger, which stays in 64-bit integers as long
 * as it can, and ToFloat, on which it falls back; the target type passed along serves the error
 * text. An automation object is first replaced by the result of DefaultMember, and the conversion
 * starts again on that. ConvertTo picks the method by type code, and typed arrays use it for their
 * elements.
 */
#include "Platform/Values/Variant.h"

#include "Platform/Text/Format.h"
#include "Platform/Text/Numbers.h"
#include "Platform/Values/Dispatch.h"
#include "Platform/Values/NumberTyping.h"

#include <cmath>
#include <limits>
#include <utility>

namespace Quillax {
namespace {

constexpr std::int64_t CurrencyScale = 10'000;

[[noreturn]] void RaiseCast(TVarType from, TVarType to)
{
    throw EVariantTypeCastError(Format(LibraryErrors::VariantCast, VarTypeName(from), VarTypeName(to)));
}

[[noreturn]] void RaiseOverflow(TVarType from, TVarType to)
{
    throw EVariantOverflowError(Format(LibraryErrors::VariantOverflow, VarTypeName(from), VarTypeName(to)));
}

std::int64_t Rounded(double value, TVarType from, TVarType to)
{
    // Written as a negation so that NaN, which fails both comparisons, raises too. 2^63 itself is
    // excluded, as the largest 64-bit integer is 2^63 - 1.
    if (!(value >= -0x1p63 && value < 0x1p63))
        RaiseOverflow(from, to);
    return Round(value);
}

template <class TInteger>
TInteger Narrowed(std::int64_t value, TVarType from, TVarType to)
{
    if (!std::in_range<TInteger>(value))
        RaiseOverflow(from, to);
    return TInteger(value);
}

// Rounds ten-thousandths to a whole number, a half to the even one: 25000 (2.5) gives 2, 35000
// gives 4 and -35000 gives -4.
std::int64_t RoundedCurrency(std::int64_t scaled)
{
    const std::int64_t whole = scaled / CurrencyScale;
    const std::int64_t rest = std::abs(scaled % CurrencyScale);
    const bool away = rest > CurrencyScale / 2 || (rest == CurrencyScale / 2 && whole % 2 != 0);
    return whole + (away ? (scaled < 0 ? -1 : 1) : 0);
}

QString CurrencyText(std::int64_t scaled)
{
    // The sign is written apart because a whole part of 0 has none: -5000 becomes -0.5000, then
    // -0.5.
    QString text = Format(u"%s%d.%.4d"_s, scaled < 0 ? u"-" : u"", std::abs(scaled / CurrencyScale),
                          std::abs(scaled % CurrencyScale));
    // Stops at the point, so zeros of the whole part stay: 10.0000 becomes 10.
    while (text.endsWith(u'0'))
        text.chop(1);
    return text.endsWith(u'.') ? text.chopped(1) : text;
}

/// A time of day without a date is written without one.
QString DateText(TDateTime value)
{
    return DateOf(value).IsZero() ? TimeToStr(value) : DateTimeToStr(value);
}

std::optional<double> NumberInText(const QString& text)
{
    if (const auto number = TryStrToFloat(text))
        return number;
    if (const auto integer = TryStrToInt64(TrimView(text)))
        return double(*integer);
    // A truth word counts as the number of its Boolean, -1 or 0.
    const auto flag = TryStrToBool(TrimView(text));
    return flag ? std::optional(*flag ? -1.0 : 0.0) : std::nullopt;
}

} // namespace

TVariant TVariant::DefaultMember(TVarType target) const
{
    // A default member may be an object in turn; the limit ends a circle of them.
    TVariant value = *this;
    for (int depth = 0; value.Type() == VT_DISPATCH; ++depth) {
        // Holds the object during the call, since value, which may own the last other reference,
        // is emptied to take the result.
        const auto object = value.ToDispatch();
        TExcepInfo error;
        // Nothing raises here, and so does an object that is still returned after 16 calls.
        if (!object || depth == 16 ||
            Failed(object->Invoke(DISPID_VALUE, DISPATCH_METHOD | DISPATCH_PROPERTYGET, {}, value = {}, error)))
            RaiseCast(VT_DISPATCH, target);
    }
    return value;
}

std::int64_t TVariant::ToInteger(TVarType target) const
{
    const TVariant& value = Value();
    // The bits are kept in a signed field, so a negative one means 2^63 or more.
    if (value.FType == VT_UI8 && value.FInteger < 0)
        RaiseOverflow(VT_UI8, target);
    if (value.IsInteger() || value.FType == VT_BOOL)
        return value.FInteger;
    if (value.FType == VT_CY)
        return RoundedCurrency(value.FInteger);
    if (value.FType == VT_DISPATCH)
        return DefaultMember(target).ToInteger(target);
    if (value.IsString()) {
        const QStringView text = TrimView(value.FText);
        // Read as an integer first, because a double would turn 9007199254740993 into
        // 9007199254740992.
        if (const auto integer = TryStrToInt64(text))
            return *integer;
        // Its float may round into the range and hide that the number lies beyond it.
        if (IsDecimalInteger(text))
            RaiseOverflow(VT_BSTR, target);
    }
    // Fractions, dates, Empty and other texts get here: 2.5 gives 2 and 3.5 gives 4. What ToFloat
    // cannot convert raises there.
    return Rounded(ToFloat(target), value.FType, target);
}

double TVariant::ToFloat(TVarType target) const
{
    const TVariant& value = Value();
    switch (value.FType) {
    case VT_R4:
    case VT_R8:
    case VT_DATE:
        return value.FFloat;
    case VT_CY:
        return double(value.FInteger) / CurrencyScale;
    case VT_UI8:
        return double(std::uint64_t(value.FInteger));
    case VT_DISPATCH:
        return DefaultMember(target).ToFloat(target);
    case VT_BSTR:
        if (const auto number = NumberInText(value.FText))
            return *number;
        break;
    default:
        if (value.IsInteger() || value.FType == VT_BOOL || value.FType == VT_EMPTY)
            return double(value.FInteger);
    }
    // Null, errors, arrays, VT_UNKNOWN objects and texts that hold no number end here.
    RaiseCast(value.FType, target);
}

bool TVariant::ToBool() const
{
    return ToFloat(VT_BOOL) != 0;
}

int TVariant::ToInt32() const
{
    return Narrowed<int>(ToInteger(VT_I4), Type(), VT_I4);
}

std::int64_t TVariant::ToInt64() const
{
    return ToInteger(VT_I8);
}

double TVariant::ToDouble() const
{
    return ToFloat(VT_R8);
}

std::int64_t TVariant::ToCurrency() const
{
    if (Type() == VT_CY)
        return Value().FInteger;
    // Integers take the exact multiplication below instead, since a double holds just 53 bits.
    if (!IsInteger())
        return Rounded(ToFloat(VT_CY) * CurrencyScale, Type(), VT_CY);
    std::int64_t scaled = 0;
    // The largest whole amount that fits is 922337203685477.
    if (__builtin_mul_overflow(ToInteger(VT_CY), CurrencyScale, &scaled))
        RaiseOverflow(Type(), VT_CY);
    return scaled;
}

TDateTime TVariant::ToDateTime() const
{
    if (Type() == VT_DISPATCH)
        return DefaultMember(VT_DATE).ToDateTime();
    if (const auto date = IsString() ? TryStrToDateTime(Value().FText) : std::nullopt)
        return *date;
    // ToFloat would also accept a truth word, and make a date of its -1 or 0.
    if (IsString() && !TryStrToFloat(Value().FText))
        RaiseCast(VT_BSTR, VT_DATE);
    const double days = ToFloat(VT_DATE);
    // A value that is already a date is not checked. NaN fails the comparisons and raises.
    if (Type() != VT_DATE && !(days > MinDateTime.Days - 1 && days < std::ceil(MaxDateTime.Days)))
        RaiseOverflow(Type(), VT_DATE);
    return TDateTime(days);
}

QString TVariant::ToString() const
{
    const TVariant& value = Value();
    switch (value.FType) {
    case VT_BSTR:
        return value.FText;
    case VT_EMPTY:
        return {};
    case VT_BOOL:
        return BoolToStr(value.FInteger != 0);
    case VT_R4:
        return FloatToStr(value.FFloat, 7);
    case VT_R8:
        return FloatToStr(value.FFloat);
    case VT_CY:
        return CurrencyText(value.FInteger);
    case VT_DATE:
        return DateText(TDateTime(value.FFloat));
    // ToInteger raises from 2^63 up, so the unsigned value is written directly.
    case VT_UI8:
        return QString::number(std::uint64_t(value.FInteger));
    case VT_DISPATCH:
        return DefaultMember(VT_BSTR).ToString();
    default:
        return IntToStr(ToInteger(VT_BSTR));
    }
}

QString TVariant::ToStringDef(const QString& fallback) const
{
    try {
        return ToString();
    } catch (const EVariantError&) {
        return fallback;
    }
}

TRef<IInterface> TVariant::ToObject() const
{
    // The shared pointer holds an untyped address taken from an IDispatch reference, so it must be
    // cast back to IDispatch before it may become an IInterface.
    if (Type() == VT_DISPATCH)
        return std::static_pointer_cast<IDispatch>(Value().FShared);
    if (Type() == VT_UNKNOWN)
        return std::static_pointer_cast<IInterface>(Value().FShared);
    if (!IsEmptyOrNull())
        RaiseCast(Type(), VT_UNKNOWN);
    return nullptr;
}

TRef<IDispatch> TVariant::ToDispatch() const
{
    if (Type() == VT_DISPATCH)
        return std::static_pointer_cast<IDispatch>(Value().FShared);
    if (IsEmptyOrNull() || IsNothing())
        return nullptr;
    auto object = IsObject() ? Supports<IDispatch>(ToObject()) : nullptr;
    if (!object)
        RaiseCast(Type(), VT_DISPATCH);
    return object;
}

std::int32_t TVariant::ToError() const
{
    if (Type() != VT_ERROR)
        RaiseCast(Type(), VT_ERROR);
    return std::int32_t(Value().FInteger);
}

const TVariantArray& TVariant::Array() const
{
    if (!IsArray())
        RaiseCast(Type(), TVarType(VT_ARRAY | VT_VARIANT));
    return *static_cast<const TVariantArray*>(Value().FShared.get());
}

TVariant TVariant::ConvertTo(TVarType type) const
{
    // Goes through Value(), so the result is no reference even when the type already fits.
    if (type == Type() || type == VT_VARIANT)
        return Value();
    // The argument only names the target type; its value is unused.
    const auto integer = [&]<class TInteger>(TInteger) { return Narrowed<TInteger>(ToInteger(type), Type(), type); };
    switch (type) {
    case VT_EMPTY:
        return {};
    case VT_NULL:
        return Null();
    case VT_I1:
        return integer(std::int8_t{});
    case VT_UI1:
        return integer(std::uint8_t{});
    case VT_I2:
        return integer(std::int16_t{});
    case VT_UI2:
        return integer(std::uint16_t{});
    case VT_I4:
        return ToInt32();
    case VT_UI4:
        return integer(std::uint32_t{});
    case VT_I8:
        return ToInt64();
    case VT_UI8:
        return integer(std::uint64_t{});
    case VT_R4: {
        const double value = ToFloat(type);
        // Infinity raises too, while NaN passes.
        if (std::abs(value) > std::numeric_limits<float>::max())
            RaiseOverflow(Type(), type);
        return float(value);
    }
    case VT_R8:
        return ToDouble();
    case VT_CY:
        return FromCurrency(ToCurrency());
    case VT_DATE:
        return ToDateTime();
    case VT_BSTR:
        return ToString();
    case VT_BOOL:
        return ToBool();
    case VT_DISPATCH:
        return ToDispatch();
    case VT_UNKNOWN:
        return FromObject(ToObject());
    default:
        RaiseCast(Type(), type);
    }
}

} // namespace Quillax
