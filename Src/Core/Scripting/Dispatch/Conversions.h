#pragma once

// Between the values of scripts and those of described members.

#include "Platform/Reflection/ClassInfo.h"

namespace Quillax {

/// Whether a script may pass the value for a parameter of that type.
bool FitsParameter(const TVariant& argument, const TTypeInfo& type);
/// A wrapper gives its object where an object is wanted, and a number its character where a character is.
TVariant FromScriptValue(const TVariant& value, const TTypeInfo& type);

TVariant PropertyToScriptValue(const TVariant& value, const TTypeInfo& type);
/// A procedure gives Null, and a date its number.
TVariant ResultToScriptValue(const TVariant& value, const TTypeInfo& type);

} // namespace Quillax
