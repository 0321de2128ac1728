#include "Platform/System/SharedLibrary.h"

#include "Platform/Files/Path.h"

#include <dlfcn.h>
#include <link.h>

namespace Quillax {

TSharedLibrary::TSharedLibrary(const QString& path, TSymbols symbols, TBinding binding) : FPath(path)
{
    const TPath file(path);
    // To the loader an empty name means the program itself.
    if (!file.IsReachable())
        throw ELibraryError(path + ": cannot open shared object file: No such file or directory");
    // Binding everything now turns a missing symbol into a message, where lazy binding would end the process later.
    // A library whose needs are known to be met saves the look-up of each function that a run does not call.
    const int when = binding == TBinding::Now ? RTLD_NOW : RTLD_LAZY;
    FHandle = dlopen(file.Native(), when | RTLD_NODELETE | (symbols == TSymbols::Global ? RTLD_GLOBAL : RTLD_LOCAL));
    if (!FHandle)
        throw ELibraryError(FromNativeBytes(dlerror()));
}

TSharedLibrary::TSharedLibrary(TSharedLibrary&& other) noexcept
    : FPath(std::move(other.FPath)), FHandle(std::exchange(other.FHandle, nullptr))
{}

TSharedLibrary& TSharedLibrary::operator=(TSharedLibrary&& other) noexcept
{
    std::swap(FPath, other.FPath);
    std::swap(FHandle, other.FHandle);
    return *this;
}

TSharedLibrary::~TSharedLibrary()
{
    if (FHandle)
        dlclose(FHandle);
}

void* TSharedLibrary::Address(const char* name) const
{
    void* const address = FHandle ? dlsym(FHandle, name) : nullptr;
    // The loader also searches the libraries that this one needs, which may have an entry point of the same name.
    // _dl_find_object finds the library of an address in its table of address ranges, where dladdr would also search
    // that library's symbols for the nearest one.
    dl_find_object exporter;
    void* self = nullptr;
    const bool isOwn = address && _dl_find_object(address, &exporter) == 0 &&
                       dlinfo(FHandle, RTLD_DI_LINKMAP, &self) == 0 && exporter.dlfo_link_map == self;
    return isOwn ? address : nullptr;
}

} // namespace Quillax
