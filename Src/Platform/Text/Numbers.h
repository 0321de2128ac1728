#pragma once

// Numbers and Booleans as text. The decimal separator is "." under every locale.
// StrToX raises `EConvertError`, TryStrToX answers nothing, and StrToXDef answers its default.

#include "Platform/Text/Text.h"

#include <cstdint>
#include <optional>

namespace Quillax {

/// Leading blanks, a sign, then decimal digits, or hexadecimal ones after $, 0x or x. Hexadecimal digits give a bit
/// pattern: $FFFFFFFF is -1 in 32 bits.
std::optional<int> TryStrToInt(const TTextArg& text);
int StrToInt(const TTextArg& text);
int StrToIntDef(const TTextArg& text, int fallback);
std::optional<std::int64_t> TryStrToInt64(const TTextArg& text);
std::int64_t StrToInt64(const TTextArg& text);
std::int64_t StrToInt64Def(const TTextArg& text, std::int64_t fallback);

QString IntToStr(std::int64_t value);
/// Upper case, padded with zeros to `digits`.
QString IntToHex(std::uint64_t value, int digits);

/// A finite decimal number with an optional exponent; blanks around it are ignored.
std::optional<double> TryStrToFloat(const TTextArg& text);
double StrToFloat(const TTextArg& text);
double StrToFloatDef(const TTextArg& text, double fallback);

/// The shortest form with at most `digits` significant digits: "5", "0.1", "1E20", "1E-5", "NAN", "-INF".
QString FloatToStr(double value, int digits = 15);
/// With exactly `decimals` decimals, a half rounded away from zero.
QString FloatToFixed(double value, int decimals, bool thousands = false);
/// "1.50E+003" for three digits.
QString FloatToScientific(double value, int digits);
/// By a picture of 0 # . , E+ E- and quoted literals, with ";" before the pictures for negative numbers and for zero.
QString FormatFloat(const TTextArg& picture, double value);

/// The nearest integer, a half going to the even one. Raises `EInvalidOp` beyond 64 bits.
std::int64_t Round(double value);

/// "True" or "False".
QString BoolToStr(bool value);
/// "True" or "False" in any case, or a number, which is true unless it is zero.
std::optional<bool> TryStrToBool(const TTextArg& text);
bool StrToBool(const TTextArg& text);
bool StrToBoolDef(const TTextArg& text, bool fallback);

} // namespace Quillax
