/*
 * Carries late-bound calls to an object and translates failures between result codes and
 * exceptions. For a caller, a name is resolved to an id, the object is invoked, and a failed code
 * is raised together with the error record that the callee filled in. For a callee, the two guards
 * go the other way: they catch standard exceptions, fill the record and return a failing code.
 */
#include "Platform/Values/Dispatch.h"

#include "Platform/Text/Format.h"

namespace Quillax {
namespace {

/// The number that scripts see for any exception of ours.
constexpr int ExceptionCode = 9999;

TVariant InvokeByName(IDispatch& object, const QString& name, TInvokeFlags flags, std::span<TVariant> arguments)
{
    const TDispID id = object.GetIDOfName(name);
    // Raised before Invoke, so the object is never called with the id for an unknown member.
    if (id == DISPID_UNKNOWN)
        throw EOleException(Format(LibraryErrors::NoSuchMember, name), DISP_E_UNKNOWNNAME);
    return InvokeMember(object, id, flags, arguments);
}

} // namespace

QString ResultMessage(HRESULT code)
{
    static constexpr std::pair<HRESULT, const char*> messages[] = {
        {E_NOTIMPL, "Not implemented"},
        {E_NOINTERFACE, "No such interface supported"},
        {E_POINTER, "Invalid pointer"},
        {E_FAIL, "Unspecified error"},
        {E_UNEXPECTED, "Catastrophic failure"},
        {E_INVALIDARG, "The parameter is incorrect"},
        {DISP_E_MEMBERNOTFOUND, "Member not found"},
        {DISP_E_PARAMNOTFOUND, "Parameter not found"},
        {DISP_E_TYPEMISMATCH, "Type mismatch"},
        {DISP_E_UNKNOWNNAME, "Unknown name"},
        {DISP_E_NONAMEDARGS, "No named arguments"},
        {DISP_E_EXCEPTION, "Exception occurred"},
        {DISP_E_OVERFLOW, "Out of present range"},
        {DISP_E_BADINDEX, "Invalid index"},
        {DISP_E_BADPARAMCOUNT, "Invalid number of parameters"},
        {REGDB_E_CLASSNOTREG, "Class not registered"},
        {CO_E_CLASSSTRING, "Invalid class string"},
    };
    for (const auto& [known, message] : messages)
        if (known == code)
            return message;
    return Format(LibraryErrors::OleError, code);
}

// A failing result inside the record is more exact than the outer code and replaces it:
// DISP_E_EXCEPTION with E_INVALIDARG in the record reports E_INVALIDARG.
EOleException::EOleException(HRESULT code, TExcepInfo info)
    : Exception(info.Description.isEmpty() ? ResultMessage(Failed(info.Result) ? info.Result : code)
                                           : info.Description),
      FErrorCode(Failed(info.Result) ? info.Result : code), FInfo(std::move(info))
{}

EOleException::EOleException(const QString& message, HRESULT code) : EOleException(code, {.Description = message}) {}

void OleCheck(HRESULT code, const TExcepInfo& info)
{
    // Only negative codes raise, so S_FALSE passes as a success.
    if (Failed(code))
        throw EOleException(code, info);
}

HRESULT GuardInvoke(TExcepInfo& error, const std::function<HRESULT()>& body)
{
    try {
        return body();
    } catch (const std::exception& raised) {
        error = {.Code = ExceptionCode, .Source = TypeName(typeid(raised)), .Description = MessageOf(raised)};
        return DISP_E_EXCEPTION;
    }
}

HRESULT SafeCall(TExcepInfo& error, const std::function<void()>& body)
{
    try {
        body();
        return S_OK;
    } catch (const std::exception& raised) {
        const auto* ole = dynamic_cast<const EOleException*>(&raised);
        // An exception can carry a code that is no failure; E_UNEXPECTED then takes its place, so
        // a caught exception never returns success.
        error = {.Result = ole && Failed(ole->ErrorCode()) ? ole->ErrorCode() : E_UNEXPECTED,
                 .Description = MessageOf(raised)};
        return error.Result;
    }
}

TVariant InvokeMember(IDispatch& object, TDispID id, TInvokeFlags flags, std::span<TVariant> arguments)
{
    TVariant result;
    TExcepInfo error;
    // The record is passed by reference, so OleCheck sees what Invoke wrote into it, whichever
    // argument is evaluated first.
    OleCheck(object.Invoke(id, flags, arguments, result, error), error);
    return result;
}

TVariant CallMethod(IDispatch& object, const QString& name, std::vector<TVariant> arguments)
{
    return InvokeByName(object, name, DISPATCH_METHOD | DISPATCH_PROPERTYGET, arguments);
}

TVariant GetProperty(IDispatch& object, const QString& name, std::vector<TVariant> indices)
{
    return InvokeByName(object, name, DISPATCH_PROPERTYGET, indices);
}

void PutProperty(IDispatch& object, const QString& name, const TVariant& value, std::vector<TVariant> indices)
{
    // The new value must come last: setting item (1, 2) to v passes 1, 2, v.
    indices.push_back(value);
    // An object value sets both put flags, 4 | 8 = 12, and other values only 4.
    InvokeByName(object, name, DISPATCH_PROPERTYPUT | (value.IsObject() ? DISPATCH_PROPERTYPUTREF : 0), indices);
}

} // namespace Quillax
