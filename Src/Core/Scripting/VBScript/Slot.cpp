#include "Core/Scripting/VBScript/Slot.h"

#include "Core/Scripting/VBScript/ScriptObject.h"

namespace Quillax::VBScript {

TSlot* FindSlot(TSlots& slots, const QString& name)
{
    const auto found = slots.find(name);
    return found == slots.end() ? nullptr : &found->second;
}

void Declare(TSlots& slots, const std::vector<TDeclaration>& declarations)
{
    for (const TDeclaration& declaration : declarations) {
        const auto& bounds = declaration.Bounds;
        const TVariant value = bounds && !declaration.MadeWhenReached ? TVariantArray::WithBounds(*bounds)
                                                                      : declaration.Constant.value_or(TVariant());
        TSlot& slot = slots
                          .try_emplace(declaration.Name, value, declaration.Constant.has_value(),
                                       bounds && !bounds->empty(), declaration.IsPublic)
                          .first->second;
        slot.IsDynamicArray |= declaration.IsDynamicArray();
    }
}

const TVariant& TReference::Read() const
{
    const TVariant* value = Slot ? &Slot->Value : &Temporary;
    for (const auto& subscripts : Subscripts)
        value = &value->Array().At(subscripts);
    return value->Value();
}

void TReference::Write(const TVariant& value) const
{
    if (!Slot || Slot->IsConstant)
        Raise(TError::IllegalAssignment);
    if (Slot->IsFixedArray && Subscripts.empty())
        Raise(TError::TypeMismatch);
    TVariant* target = &Slot->Value;
    for (const auto& subscripts : Subscripts)
        target = &target->MutableArray().At(subscripts);
    target->Store(value);
}

void TReference::WriteIndexed(TInvokeFlags flags, std::span<TVariant> arguments)
{
    if (Read().IsObject() && !Read().IsNothing()) {
        CallMember(TVariant(Read()), {}, flags, arguments);
        return;
    }
    if (!Read().IsArray())
        Raise(TError::TypeMismatch);
    Subscripts.push_back(ToSubscripts(arguments.first(arguments.size() - 1)));
    Write(arguments.back());
}

} // namespace Quillax::VBScript
