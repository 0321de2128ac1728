#pragma once

#include "Platform/Base/Exception.h"

namespace Quillax {

QUILLAX_EXCEPTION(ELibraryError, Exception);

/// A loaded shared object, released with this object. Its code stays mapped until the process ends, since objects and
/// class descriptions that it made may outlive it.
class TSharedLibrary {
public:
    enum class TSymbols {
        Local,
        Global ///< Libraries loaded later see its symbols, as an interpreter's extension modules need.
    };

    enum class TBinding {
        Now,        ///< A function that the library needs and nobody defines is an error of the load.
        OnFirstCall ///< For a library linked against the very libraries it is loaded with, whose every need is met.
    };

    /// A name without "/" is sought where the system keeps libraries. Raises `ELibraryError` with the loader's reason.
    explicit TSharedLibrary(const QString& path, TSymbols symbols = TSymbols::Local, TBinding binding = TBinding::Now);
    TSharedLibrary(TSharedLibrary&& other) noexcept;
    TSharedLibrary& operator=(TSharedLibrary&& other) noexcept;
    ~TSharedLibrary();

    const QString& Path() const { return FPath; }

    /// An `extern "C"` function that this very library exports, or null: `Find<void()>("Initialize")`.
    template <class TFunction>
    TFunction* Find(const char* name) const
    {
        return reinterpret_cast<TFunction*>(Address(name));
    }

private:
    void* Address(const char* name) const;

    QString FPath;
    void* FHandle = nullptr;
};

} // namespace Quillax
