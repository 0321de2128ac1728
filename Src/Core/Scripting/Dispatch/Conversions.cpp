#include "Core/Scripting/Dispatch/Conversions.h"

#include "Core/Scripting/Dispatch/DispatchBase.h"
#include "Core/Scripting/Dispatch/ScriptingService.h"

#include <utility>

namespace Quillax {

using enum TTypeKind;

bool FitsParameter(const TVariant& argument, const TTypeInfo& type)
{
    switch (type.Kind) {
    case Integer:
        // A larger one would wrap.
        return argument.IsInteger() ? argument.ToDouble() >= INT_MIN && argument.ToDouble() <= UINT_MAX
                                    : argument.Type() == VT_BOOL;
    case Boolean:
    case Int64:
    case Enumeration:
    case Set:
        return argument.IsInteger() || argument.Type() == VT_BOOL;
    case Float:
    case DateTime:
        return argument.IsNumber() || argument.Type() == VT_DATE;
    case Char:
    case String:
        return argument.IsString() || argument.IsInteger();
    case Strings:
    case Object:
        return argument.IsObject() || argument.IsEmptyOrNull();
    default:
        return true;
    }
}

TVariant FromScriptValue(const TVariant& value, const TTypeInfo& type)
{
    if (type.Kind == Char && value.IsInteger())
        return QString(QChar(char16_t(value.ToInt32())));
    if (type.Kind != Object && type.Kind != Strings)
        return value.Value();
    if (value.IsEmptyOrNull())
        return TVariant::Nothing();
    const auto wrapper = value.IsObject() ? Supports<TDispatchWrapper>(value.ToObject()) : nullptr;
    return wrapper ? TVariant::FromObject(wrapper->GetObject()) : value.Value();
}

TVariant PropertyToScriptValue(const TVariant& value, const TTypeInfo& type)
{
    if (type.Kind != Integer && type.Kind != Set)
        return ToScriptValue(value);
    const std::int64_t number = value.ToInt64();
    return std::in_range<int>(number) ? TVariant(int(number)) : TVariant(number);
}

TVariant ResultToScriptValue(const TVariant& value, const TTypeInfo& type)
{
    if (type.Kind == Void)
        return TVariant::Null();
    return type.Kind == DateTime ? TVariant(value.ToDateTime().Days) : PropertyToScriptValue(value, type);
}

} // namespace Quillax
