#pragma once

#include "Core/Scripting/VBScript/Syntax.h"

namespace Quillax::VBScript {

/// Which operands were written as literals. It matters only when a number or Boolean is compared with a text: a
/// literal number makes the text a number, which it must be, a literal text makes the other operand a text, and
/// otherwise the text is the greater.
struct TLiterals {
    bool Left = false;
    bool Right = false;
};

TVariant Apply(TOperator operation, const TVariant& left, const TVariant& right, TLiterals literals = {});
TVariant Negate(const TVariant& value);
TVariant Not(const TVariant& value);

} // namespace Quillax::VBScript
