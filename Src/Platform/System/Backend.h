#pragma once

#include "Platform/System/SharedLibrary.h"

namespace Quillax {

QUILLAX_EXCEPTION(EBackendUnavailable, Exception);

/// The object that a companion library in the program folder exports. The first call that succeeds loads it, from any
/// thread, and it stays until the process ends. `kind` is "Backend" or "Design".
void* LoadCompanion(const QString& name, const char* kind);

/// The one object of `<name>.Backend.so`: `LoadBackend<IHttpBackend>("Curl")`. Raises `EBackendUnavailable`, with a
/// message for the user, when the library or one that it needs is missing.
template <class I>
I& LoadBackend(const QString& name)
{
    return *static_cast<I*>(LoadCompanion(name, "Backend"));
}

/// Likewise the one object of `<owner>.Design.so`.
template <class I>
I& LoadDesign(const QString& owner)
{
    return *static_cast<I*>(LoadCompanion(owner, "Design"));
}

/// Written once in a back end or design library, at namespace scope. `Interface` is the very type that its users ask
/// for. The object is made with `new` on first use and never destroyed.
#define QUILLAX_EXPORT_COMPANION(Interface, Class)                                                                     \
    extern "C" void* QuillaxCompanion()                                                                                \
    {                                                                                                                  \
        static Interface* const object = new Class;                                                                    \
        return object;                                                                                                 \
    }                                                                                                                  \
    static_assert(true)

} // namespace Quillax
