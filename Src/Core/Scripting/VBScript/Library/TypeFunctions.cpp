/*
 * Implements the conversions between types, the tests of what a value is, and the hexadecimal and
 * octal forms. The table at the end names them and holds the short bodies. IsDate, IsNumeric and
 * VarType first pass their argument through Judged, which replaces an object by its default value;
 * IsObject and TypeName look at the argument as it is.
 */
#include "Core/Scripting/VBScript/ByteText.h"
#include "Core/Scripting/VBScript/Library/Library.h"

namespace Quillax::VBScript {
namespace {

using enum TNullFrom;

/// An object is judged by its default member, where it has one.
TVariant Judged(const TVariant& value)
{
    // A script error while reading the default value is swallowed, so asking about an object does
    // not stop the script; the object is then judged as itself.
    try {
        return ToScalar(value);
    } catch (const EScriptError&) {
        return value;
    }
}

bool IsNumeric(const TVariant& value)
{
    // Empty and Boolean count as numeric although they are not numbers by type, and a text counts
    // if it can be read as one.
    return value.IsNumber() || value.IsEmpty() || value.Type() == VT_BOOL ||
           (value.IsString() && TextToNumber(value.ToString()));
}

bool IsDate(const TVariant& value)
{
    return value.Type() == VT_DATE || (value.IsString() && ParseDate(value.ToString()));
}

/// A negative number gives the bits of its type.
QString InRadix(const TVariant& value, int radix)
{
    const TVariant number = ToNumber(value);
    // A 64-bit number is taken whole. Any other must fit in 32 signed bits, or ToWhole refuses it.
    const auto bits = std::uint64_t(number.Type() == VT_I8 ? number.ToInt64() : ToWhole(number, INT32_MIN, INT32_MAX));
    // Widening to 64 bits repeats the sign bit, so the mask cuts the number back to its own width:
    // -1 gives FFFF as an Integer and FFFFFFFF as a Long.
    const std::uint64_t mask = number.Type() == VT_I2 ? UINT16_MAX : number.Type() == VT_I8 ? UINT64_MAX : UINT32_MAX;
    return QString::number(bits & mask, radix).toUpper();
}

// clang-format off
constexpr TFunction Functions[] = {
    {"CBool", 1, 1, None, QUILLAX_FUNCTION { return ToBoolean(call[0]); }},
    {"CByte", 1, 1, None, QUILLAX_FUNCTION {
        return std::uint8_t(ToWhole(call[0], call[0].Type() == VT_BOOL ? -1 : 0, UINT8_MAX)); }},
    {"CInt", 1, 1, None, QUILLAX_FUNCTION { return std::int16_t(ToWhole(call[0], INT16_MIN, INT16_MAX)); }},
    {"CLng", 1, 1, None, QUILLAX_FUNCTION { return ToLong(call[0]); }},
    {"CSng", 1, 1, None, QUILLAX_FUNCTION { return MakeSingle(ToDouble(call[0])); }},
    {"CDbl", 1, 1, None, QUILLAX_FUNCTION { return ToDouble(call[0]); }},
    {"CCur", 1, 1, None, QUILLAX_FUNCTION { return call[0].Type() == VT_CY ? call[0] : MakeCurrency(ToDouble(call[0])); }},
    {"CDate", 1, 1, None, QUILLAX_FUNCTION { return ToDate(call[0]); }},
    // A text converted to text is copied, odd byte and all.
    {"CStr", 1, 1, None, QUILLAX_FUNCTION { return TByteText::Of(call[0]).ToVariant(); }},
    {"Hex", 1, 1, First, QUILLAX_FUNCTION { return InRadix(call[0], 16); }},
    {"Oct", 1, 1, First, QUILLAX_FUNCTION { return InRadix(call[0], 8); }},
    {"IsArray", 1, 1, None, QUILLAX_FUNCTION { return call[0].IsArray(); }},
    {"IsDate", 1, 1, None, QUILLAX_FUNCTION { return IsDate(Judged(call[0])); }},
    {"IsEmpty", 1, 1, None, QUILLAX_FUNCTION { return call[0].IsEmpty(); }},
    {"IsNull", 1, 1, None, QUILLAX_FUNCTION { return call[0].IsNull(); }},
    {"IsNumeric", 1, 1, None, QUILLAX_FUNCTION { return IsNumeric(Judged(call[0])); }},
    {"IsObject", 1, 1, None, QUILLAX_FUNCTION { return call[0].IsObject(); }},
    {"TypeName", 1, 1, None, QUILLAX_FUNCTION { return TypeNameOf(call[0]); }},
    {"VarType", 1, 1, None, QUILLAX_FUNCTION { return std::int16_t(Judged(call[0]).Type()); }},
};
// clang-format on

} // namespace

std::span<const TFunction> TypeFunctions()
{
    // Hex and Oct alone leave Null to the table. The others have to see it in their bodies; with
    // the rule First, IsNull could not answer True.
    return Functions;
}

} // namespace Quillax::VBScript
