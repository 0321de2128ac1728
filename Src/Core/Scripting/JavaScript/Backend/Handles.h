#pragma once

#include <JavaScriptCore/JavaScript.h>
#include <QString>

#include <memory>
#include <span>
#include <vector>

// The library exports these without declaring them.
extern "C" {
/// When the callback answers true, or there is none, the script ends past every `catch`.
void JSContextGroupSetExecutionTimeLimit(JSContextGroupRef group, double seconds,
                                         bool (*shouldTerminate)(JSContextRef, void*), void* data);
/// The function is called with the promise and the reason.
void JSGlobalContextSetUnhandledRejectionCallback(JSGlobalContextRef context, JSObjectRef function,
                                                  JSValueRef* exception);
}

namespace Quillax::JavaScript {

template <auto Release>
struct TReleaser {
    void operator()(auto handle) const { Release(handle); }
};

using TGroupHandle = std::unique_ptr<const OpaqueJSContextGroup, TReleaser<JSContextGroupRelease>>;
using TContextHandle = std::unique_ptr<OpaqueJSContext, TReleaser<JSGlobalContextRelease>>;
using TStringHandle = std::unique_ptr<OpaqueJSString, TReleaser<JSStringRelease>>;

inline TStringHandle ToJSString(const QString& text)
{
    return TStringHandle(JSStringCreateWithCharacters(text.utf16(), text.size()));
}

inline QString ToQString(JSStringRef text)
{
    return QString(reinterpret_cast<const QChar*>(JSStringGetCharactersPtr(text)), qsizetype(JSStringGetLength(text)));
}

/// Keeps values from the collector, which sees only those on the stack.
class TProtectedValues {
public:
    explicit TProtectedValues(JSContextRef context) : FContext(context) {}
    TProtectedValues(const TProtectedValues&) = delete;
    ~TProtectedValues() { Clear(); }

    void Add(JSValueRef value) { JSValueProtect(FContext, FValues.emplace_back(value)); }
    std::span<const JSValueRef> Values() const { return FValues; }
    void Clear()
    {
        for (const JSValueRef value : FValues)
            JSValueUnprotect(FContext, value);
        FValues.clear();
    }

private:
    const JSContextRef FContext;
    std::vector<JSValueRef> FValues;
};

} // namespace Quillax::JavaScript
