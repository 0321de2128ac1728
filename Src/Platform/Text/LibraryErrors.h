/*
 * Gives the platform code one family of exception types and one set of message texts, so that a
 * handler can catch by kind while the wording stays in one place. The thrower picks the type and
 * fills the text: `CheckListIndex` and `TStringList` share the index message but raise different
 * exceptions.
 */
#pragma once

// The platform layer's own exceptions and error texts. The texts are formats for `Format`.

#include "Platform/Base/Exception.h"

namespace Quillax {

QUILLAX_EXCEPTION(EArgumentException, Exception);
// Derives from `EArgumentException`, so a handler for that one catches this too and must stand
// after a handler for this one.
QUILLAX_EXCEPTION(EArgumentOutOfRangeException, EArgumentException);
QUILLAX_EXCEPTION(EInvalidOp, Exception);
QUILLAX_EXCEPTION(EListError, Exception);
QUILLAX_EXCEPTION(ERangeError, Exception);
QUILLAX_EXCEPTION(EStringListError, Exception);
// The base of the variant errors below; catching it covers a bad index, an overflow and a failed
// cast alike.
QUILLAX_EXCEPTION(EVariantError, Exception);
QUILLAX_EXCEPTION(EVariantBadIndexError, EVariantError);
QUILLAX_EXCEPTION(EVariantOverflowError, EVariantError);
QUILLAX_EXCEPTION(EVariantTypeCastError, EVariantError);

namespace LibraryErrors {

// The number parsers pass exactly one argument, the text as the caller gave it, so a changed text
// must keep its single %s.
inline constexpr char InvalidInteger[] = "'%s' is not a valid integer value";
inline constexpr char InvalidFloat[] = "'%s' is not a valid floating point value";
inline constexpr char InvalidBoolean[] = "'%s' is not a valid boolean value";
inline constexpr char InvalidGuid[] = "'%s' is not a valid GUID value";
inline constexpr char InvalidDate[] = "'%s' is not a valid date";
inline constexpr char InvalidTime[] = "'%s' is not a valid time";
inline constexpr char InvalidDateTime[] = "'%s' is not a valid date and time";
inline constexpr char DateEncode[] = "Invalid argument to date encode";
inline constexpr char TimeEncode[] = "Invalid argument to time encode";
// Has no placeholder and is thrown as it stands, without `Format`.
inline constexpr char InvalidFloatOperation[] = "Invalid floating point operation";

inline constexpr char InvalidFormat[] = "Format '%s' invalid or incompatible with argument";
inline constexpr char ArgumentMissing[] = "No argument for format '%s'";

inline constexpr char ArgumentOutOfRange[] = "Argument out of range";
inline constexpr char NegativeParameter[] = "Parameter %s cannot be a negative value";
inline constexpr char BufferExceeded[] = "Input buffer exceeded for %s = %d, %s = %d";
inline constexpr char InvalidMask[] = "'%s' is an invalid mask at (%d)";
inline constexpr char ListIndex[] = "List index out of bounds (%d)";
inline constexpr char SortedList[] = "Operation not allowed on sorted list";
inline constexpr char DuplicateString[] = "String list does not allow duplicates";
inline constexpr char DuplicateItem[] = "Duplicates not allowed";
inline constexpr char ItemNotFound[] = "Item not found";

// The type converted from comes first, the type converted to second; both are strings, so a swap
// would go unnoticed.
inline constexpr char VariantCast[] = "Could not convert variant of type (%s) into type (%s)";
inline constexpr char VariantOverflow[] = "Overflow while converting variant of type (%s) into type (%s)";
inline constexpr char VariantIndex[] = "Variant or safe array index out of bounds";
inline constexpr char VariantArrayCreate[] = "Error creating variant or safe array";
inline constexpr char NoSuchMember[] = "Method '%s' not supported by automation object";
// The precision pads the code to eight hexadecimal digits, so 5 shows as 00000005.
inline constexpr char OleError[] = "OLE error %.8x";

} // namespace LibraryErrors

/// Raises `EListError` unless the index lies in 0 to count - 1.
void CheckListIndex(qsizetype index, qsizetype count);

} // namespace Quillax
