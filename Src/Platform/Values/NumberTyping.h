#pragma once

// The type that a number written as text takes when nothing names one: the narrowest that keeps every digit, so that
// the value's text reads back as the number that was written.

#include "Platform/Values/Variant.h"

#include <optional>

namespace Quillax {

/// A 32-bit integer, else a 64-bit one, else a double whose own text denotes the same number ("3.10" and "1e3" are
/// doubles, "0.12345678901234567" is none). Nothing for a text that is no number or whose digits a double cannot hold,
/// an integer beyond 64 bits among them. Hexadecimal digits ($, 0x, x) count only within 32 bits, as a bit pattern.
/// The texts of -989898999 and -0.989898999 have always meant "no number" of their kind, and projects may rely on what
/// they become: the first is a double, the second no number.
std::optional<TVariant> TypedNumber(const QString& text);

/// Blanks, a sign and decimal digits, of any number.
bool IsDecimalInteger(QStringView text);

} // namespace Quillax
