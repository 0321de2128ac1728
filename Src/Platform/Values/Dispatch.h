#pragma once

// Late binding: how scripts and automation objects call each other by name.

#include "Platform/Values/Variant.h"

#include <functional>
#include <optional>

namespace Quillax {

/// A result code: negative for a failure.
using HRESULT = std::int32_t;

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_NOTIMPL = HRESULT(0x80004001);
inline constexpr HRESULT E_NOINTERFACE = HRESULT(0x80004002);
inline constexpr HRESULT E_POINTER = HRESULT(0x80004003);
inline constexpr HRESULT E_FAIL = HRESULT(0x80004005);
inline constexpr HRESULT E_UNEXPECTED = HRESULT(0x8000FFFF);
inline constexpr HRESULT E_INVALIDARG = HRESULT(0x80070057);
inline constexpr HRESULT DISP_E_MEMBERNOTFOUND = HRESULT(0x80020003);
inline constexpr HRESULT DISP_E_PARAMNOTFOUND = HRESULT(0x80020004);
inline constexpr HRESULT DISP_E_TYPEMISMATCH = HRESULT(0x80020005);
inline constexpr HRESULT DISP_E_UNKNOWNNAME = HRESULT(0x80020006);
inline constexpr HRESULT DISP_E_NONAMEDARGS = HRESULT(0x80020007);
inline constexpr HRESULT DISP_E_EXCEPTION = HRESULT(0x80020009);
inline constexpr HRESULT DISP_E_OVERFLOW = HRESULT(0x8002000A);
inline constexpr HRESULT DISP_E_BADINDEX = HRESULT(0x8002000B);
inline constexpr HRESULT DISP_E_BADPARAMCOUNT = HRESULT(0x8002000E);
inline constexpr HRESULT REGDB_E_CLASSNOTREG = HRESULT(0x80040154);
inline constexpr HRESULT CO_E_CLASSSTRING = HRESULT(0x800401F3);

constexpr bool Failed(HRESULT code)
{
    return code < 0;
}

/// "Type mismatch", "Member not found", …
QString ResultMessage(HRESULT code);

using TDispID = int;

/// The default member.
inline constexpr TDispID DISPID_VALUE = 0;
inline constexpr TDispID DISPID_UNKNOWN = -1;

/// A caller that cannot tell a method from a property passes both of the first two.
using TInvokeFlags = unsigned;

inline constexpr TInvokeFlags DISPATCH_METHOD = 1;
inline constexpr TInvokeFlags DISPATCH_PROPERTYGET = 2;
inline constexpr TInvokeFlags DISPATCH_PROPERTYPUT = 4;
inline constexpr TInvokeFlags DISPATCH_PROPERTYPUTREF = 8;

constexpr bool IsPut(TInvokeFlags flags)
{
    return (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
}

/// What went wrong in a call that answers `DISP_E_EXCEPTION`. `Code` is the callee's own number, `Result` a result
/// code; one of them is 0.
struct TExcepInfo {
    int Code = 0;
    HRESULT Result = S_OK;
    QString Source;
    QString Description;
    QString HelpFile;
    int HelpContext = 0;
};

/// An object whose members are found by name at run time.
class IDispatch : public virtual IInterface {
public:
    /// `DISPID_UNKNOWN` when there is no such member.
    virtual TDispID GetIDOfName(const QString& name) = 0;
    /// The arguments are in script order; for a put they are the indices and then the new value. A callee hands a value
    /// back through a by-reference argument with `Store`. Raises nothing: see `GuardInvoke`.
    virtual HRESULT Invoke(TDispID id, TInvokeFlags flags, std::span<TVariant> arguments, TVariant& result,
                           TExcepInfo& error) = 0;
};

/// A capability of an `IDispatch`: For Each can walk it.
class IEnumVariants : public virtual IInterface {
public:
    /// Answers the next item with each call, and nothing after the last.
    using TNext = std::function<std::optional<TVariant>()>;

    virtual TNext NewEnum() = 0;
};

/// A failed late-bound call.
class EOleException : public Exception {
public:
    /// The message is the record's description, else that of the code.
    explicit EOleException(HRESULT code, TExcepInfo info = {});
    EOleException(const QString& message, HRESULT code);

    HRESULT ErrorCode() const { return FErrorCode; }
    const TExcepInfo& Info() const { return FInfo; }

private:
    HRESULT FErrorCode;
    TExcepInfo FInfo;
};

/// Raises `EOleException` for a failure.
void OleCheck(HRESULT code, const TExcepInfo& info = {});

/// Runs the body of an `Invoke`. An exception becomes `DISP_E_EXCEPTION`, with code 9999, its message as the
/// description and its class name as the source.
HRESULT GuardInvoke(TExcepInfo& error, const std::function<HRESULT()>& body);
/// Runs a method for an automation client. An exception becomes its own result code, else `E_UNEXPECTED`, with its
/// message as the description.
HRESULT SafeCall(TExcepInfo& error, const std::function<void()>& body);

/// These raise `EOleException`, for an unknown name too.
TVariant InvokeMember(IDispatch& object, TDispID id, TInvokeFlags flags, std::span<TVariant> arguments = {});
TVariant CallMethod(IDispatch& object, const QString& name, std::vector<TVariant> arguments = {});
TVariant GetProperty(IDispatch& object, const QString& name, std::vector<TVariant> indices = {});
void PutProperty(IDispatch& object, const QString& name, const TVariant& value, std::vector<TVariant> indices = {});

} // namespace Quillax
