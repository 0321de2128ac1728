#pragma once

// The language's own conversions. They raise its errors: type mismatch, overflow, invalid use of Null.

#include "Core/Scripting/VBScript/Errors.h"

namespace Quillax::VBScript {

/// The value itself or, for an object, that of its default member.
TVariant ToScalar(const TVariant& value);

/// A value that arithmetic can use: a number of one of the language's types, a 64-bit integer or a date.
/// Empty and Booleans are Integers, and a text is a Double.
TVariant ToNumber(const TVariant& value);
std::optional<double> TextToNumber(const QString& text);

bool ToBoolean(const TVariant& value);
double ToDouble(const TVariant& value);
/// A half rounds to the even number.
std::int64_t ToWhole(const TVariant& value, std::int64_t least, std::int64_t most);
int ToLong(const TVariant& value);
QString ToText(const TVariant& value);
TDateTime ToDate(const TVariant& value);

/// These raise an overflow for a value that the type cannot hold.
TVariant MakeSingle(double value);
TVariant MakeDouble(double value);
TVariant MakeCurrency(long double value);
TDateTime MakeDate(double days);

/// Raises for a text longer than the language allows, before memory is spent on it.
void CheckTextLength(std::int64_t length);

/// How to read a date such as 1/2/2003: literals are the same under every locale, texts are not.
enum class TDateOrder { MonthFirst, Locale };
std::optional<TDateTime> ParseDate(const QString& text, TDateOrder order = TDateOrder::Locale);
/// 0 to 49 are years from 2000, and 50 to 99 from 1900.
int FullYear(int year);

/// The answer of TypeName: "Integer", "Variant()", a class name.
QString TypeNameOf(const TVariant& value);

} // namespace Quillax::VBScript
