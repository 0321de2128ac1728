/*
 * Gives a variant the typed descriptor for its kind: the first test that holds decides, so a 5
 * held as an integer becomes a `TIntegerDescriptor`, not a `TNumericDescriptor`.
 */
#include "Core/Lumexa/Descriptors/ValueDescriptors.h"

namespace Quillax {

TRef<IDescriptor> DescriptorOf(const TVariant& value)
{
    if (value.IsInteger())
        return Create<TIntegerDescriptor>(value.ToInt64());
    if (value.IsNumber())
        return Create<TNumericDescriptor>(value.ToDouble());
    if (value.Type() == VT_DATE)
        return Create<TDateTimeDescriptor>(value.ToDateTime());
    if (value.Type() == VT_BOOL)
        return Create<TBooleanDescriptor>(value.ToBool());
    return Create<TTextDescriptor>(value.IsString() ? value.ToString() : QString());
}

} // namespace Quillax
