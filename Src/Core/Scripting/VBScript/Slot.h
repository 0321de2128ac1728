#pragma once

#include "Core/Scripting/VBScript/Syntax.h"

namespace Quillax::VBScript {

/// A variable, a field or a constant. Its value becomes a reference when it is first passed by reference.
struct TSlot {
    TVariant Value;
    bool IsConstant = false;
    bool IsFixedArray = false;
    bool IsPublic = true;
    /// Declared by `Dim name()`, which no later text of the scope may repeat.
    bool IsDynamicArray = false;
};

/// Slots keep their addresses for as long as the table lives.
using TSlots = TNameMap<TSlot>;

TSlot* FindSlot(TSlots& slots, const QString& name);
/// A name that the table already has keeps its value.
void Declare(TSlots& slots, const std::vector<TDeclaration>& declarations);

/// What an expression refers to: a variable, an element of the arrays in a variable, or just a value.
/// It holds subscripts and not addresses, because evaluating the next operand may resize the array.
struct TReference {
    TSlot* Slot = nullptr;
    std::vector<std::vector<int>> Subscripts;
    TVariant Temporary;

    const TVariant& Read() const;
    void Write(const TVariant& value) const;
    /// Assigns to an element of the array, or to the default member of the object, that this refers to. The value
    /// follows the indexes.
    void WriteIndexed(TInvokeFlags flags, std::span<TVariant> arguments);
};

} // namespace Quillax::VBScript
