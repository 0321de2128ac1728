// The conversions between variants and the script's values.

#include "Core/Scripting/Dispatch/ScriptingService.h"
#include "Core/Scripting/JavaScript/Backend/Context.h"
#include "Core/Scripting/JavaScript/Backend/HostObjects.h"
#include "Core/Scripting/JavaScript/Backend/ScriptObject.h"

#include <cmath>

namespace Quillax::JavaScript {
namespace {

/// An array may hold itself, and a sparse one may have any length.
constexpr int MaxArrayDepth = 32;
// An array with one element at index 4000000000 has the length 4000000001, and the conversion
// visits every index.
constexpr double MaxArrayLength = 10'000'000;
constexpr double MaxExactInteger = 9007199254740992.0;

// 3.0 becomes an int, 3e9 a 64-bit integer, and 2.5 stays a double. So do NaN, which equals
// nothing, and the infinities, which the limit keeps from the cast.
TVariant NumberToVariant(double number)
{
    if (number != std::trunc(number) || std::abs(number) > MaxExactInteger)
        return number;
    const auto whole = std::int64_t(number);
    return std::in_range<int>(whole) ? TVariant(int(whole)) : TVariant(whole);
}

} // namespace

JSValueRef TContext::ToJS(const TVariant& value)
{
    if (value.IsString())
        return JSValueMakeString(Handle(), ToJSString(value.ToString()).get());
    if (value.IsNumber())
        return JSValueMakeNumber(Handle(), value.ToDouble());
    if (value.Type() == VT_BOOL)
        return JSValueMakeBoolean(Handle(), value.ToBool());
    if (value.IsNull() || value.IsNothing())
        return JSValueMakeNull(Handle());
    if (value.Type() == VT_DATE) {
        const JSValueRef time = JSValueMakeNumber(Handle(), double(LocalToUnixMilliSeconds(value.ToDateTime())));
        return JSObjectMakeDate(Handle(), 1, &time, nullptr);
    }
    if (value.IsArray()) {
        // Holds the elements while the next ones are converted, since the engine's collector does
        // not look into ordinary vectors.
        TProtectedValues elements(Handle());
        for (const TVariant& element : value.Array().Elements())
            elements.Add(ToJS(element));
        return JSObjectMakeArray(Handle(), elements.Values().size(), elements.Values().data(), nullptr);
    }
    if (!value.IsObject())
        return JSValueMakeUndefined(Handle());

    const TRef<IDispatch> object = ToScriptValue(value).ToDispatch();
    if (!object)
        return JSValueMakeNull(Handle());
    const auto* own = Supports<TScriptObject>(object.get());
    // An object of this context goes back as itself, so the script finds it identical. One from
    // another context is wrapped like the system's.
    return own && own->BelongsTo(*this) ? own->Object() : MakeHostObject(*this, object);
}

TVariant TContext::ToVariant(JSValueRef value, int depth)
{
    switch (value ? JSValueGetType(Handle(), value) : kJSTypeUndefined) {
    case kJSTypeUndefined:
        return {};
    case kJSTypeNull:
        return TVariant::Null();
    case kJSTypeBoolean:
        return JSValueToBoolean(Handle(), value);
    case kJSTypeNumber:
        return NumberToVariant(JSValueToNumber(Handle(), value, nullptr));
    case kJSTypeObject:
        break;
    default:
        return ToText(value);
    }

    const JSObjectRef object = JSValueToObject(Handle(), value, nullptr);
    // Tried first, so that the system gets its own object back and not a script object around it.
    if (const auto host = HostObjectOf(*this, object))
        return host;
    if (JSValueIsArray(Handle(), value))
        return ArrayToVariant(object, depth);
    // An invalid date has the time NaN, which fails the comparison, so it is passed on as an
    // object like any other.
    if (JSValueIsDate(Handle(), value))
        if (const double time = JSValueToNumber(Handle(), value, nullptr); std::abs(time) <= MaxExactInteger)
            return UnixMilliSecondsToLocal(std::int64_t(time));
    return ObjectToVariant(object);
}

TVariant TContext::ArrayToVariant(JSObjectRef array, int depth)
{
    const double length = JSValueToNumber(Handle(), Get(array, u"length"_s), nullptr);
    // Written with "!" so that a length of NaN fails as well. An array that holds itself comes
    // back here one level deeper each time, until the depth stops it.
    if (depth >= MaxArrayDepth || !(length <= MaxArrayLength))
        throw Exception("The array is too large, or holds itself");
    std::vector<TVariant> elements;
    for (unsigned index = 0; index < length; ++index) {
        CheckInterrupt();
        JSValueRef exception = nullptr;
        const JSValueRef element = JSObjectGetPropertyAtIndex(Handle(), array, index, &exception);
        Check(exception);
        elements.push_back(ToVariant(element, depth + 1));
    }
    return TVariantArray::Of(std::move(elements));
}

// As long as someone holds the wrapper, the same object yields the same one, with the identifiers
// it has given out. The entry outlives the wrapper, so a later wrapper does not add the object to
// FLent again.
TVariant TContext::ObjectToVariant(JSObjectRef object)
{
    const auto [entry, isNew] = FScriptObjects.try_emplace(object);
    if (isNew)
        FLent.Add(object);
    auto lent = entry->second.lock();
    if (!lent)
        entry->second = lent = Create<TScriptObject>(RefTo(this), object);
    return lent;
}

QString TContext::ToText(JSValueRef value)
{
    JSValueRef exception = nullptr;
    const TStringHandle text(JSValueToStringCopy(Handle(), value, &exception));
    // Must come before the text is used: converting may run the script's own toString, and if that
    // throws there is no text.
    Check(exception);
    return ToQString(text.get());
}

} // namespace Quillax::JavaScript
