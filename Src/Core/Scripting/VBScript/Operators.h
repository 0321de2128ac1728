#pragma once

#include "Core/Scripting/VBScript/Syntax.h"

namespace Quillax::VBScript {

/// Which operands were written as literals. It matters only when a number is compared with a text: a literal number
/// makes the text a number, a literal text makes the number a text, and otherwise the number is the smaller.
struct TLiterals {
    bool Left = false;
    bool Right = false;
};

TVariant Apply(TOperator operation, const TVariant& left, const TVariant& right, TLiterals literals = {});
TVariant Negate(const TVariant& value);
TVariant Not(const TVariant& value);

} // namespace Quillax::VBScript
