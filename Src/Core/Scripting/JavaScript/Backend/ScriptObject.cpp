/*
 * Answers the system's calls on an object of the script. Names are turned into identifiers on
 * request, and Invoke uses those to enter the script, but only on the script's own thread. From
 * elsewhere just the text given to KeepText can be had, which is why that field has a lock.
 */
#include "Core/Scripting/JavaScript/Backend/ScriptObject.h"

namespace Quillax::JavaScript {

void TScriptObject::KeepText(const QString& text)
{
    const std::lock_guard lock(FTextMutex);
    FText = text;
}

TDispID TScriptObject::GetIDOfName(const QString& name)
{
    if (!FContext->IsOnItsThread() || !JSObjectHasProperty(FContext->Handle(), FObject, ToJSString(name).get()))
        return DISPID_UNKNOWN;
    // Names are only ever appended, so an identifier stays good: the first name found is 1, the
    // next 2, and 0 is left to DISPID_VALUE.
    if (!FNames.contains(name))
        FNames.append(name);
    return TDispID(FNames.indexOf(name)) + 1;
}

HRESULT TScriptObject::Invoke(TDispID id, TInvokeFlags flags, std::span<TVariant> arguments, TVariant& result,
                              TExcepInfo& error)
{
    return GuardInvoke(error, [&] {
        if (FContext->IsOnItsThread()) {
            if (id < 0 || id > FNames.size() || (IsPut(flags) && (id == DISPID_VALUE || arguments.size() != 1)))
                return DISP_E_MEMBERNOTFOUND;
            result = InvokeInScript(id, flags, arguments);
            return S_OK;
        }
        const std::lock_guard lock(FTextMutex);
        if (!FText || id != DISPID_VALUE || !arguments.empty())
            throw Exception("The object belongs to a script that has ended, or that runs on another thread.");
        result = *FText;
        return S_OK;
    });
}

TVariant TScriptObject::InvokeInScript(TDispID id, TInvokeFlags flags, std::span<TVariant> arguments)
{
    if (IsPut(flags)) {
        FContext->Set(FObject, FNames[id - 1], FContext->ToJS(arguments[0]));
        return {};
    }
    const JSContextRef context = FContext->Handle();
    const JSValueRef value = id == DISPID_VALUE ? FObject : FContext->Get(FObject, FNames[id - 1]);
    const JSObjectRef object = JSValueIsObject(context, value) ? JSValueToObject(context, value, nullptr) : nullptr;
    // The object is passed as `this` when a member is called. A member that is no function is
    // read, even if the flags ask for a call.
    if (object && (flags & DISPATCH_METHOD) != 0 && JSObjectIsFunction(context, object))
        return FContext->Call(object, id == DISPID_VALUE ? nullptr : FObject, arguments);
    return id == DISPID_VALUE ? TVariant(FContext->ToText(value)) : FContext->ToVariant(value);
}

} // namespace Quillax::JavaScript
