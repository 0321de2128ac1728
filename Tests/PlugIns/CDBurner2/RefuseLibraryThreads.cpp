// The program's own `pthread_create`, which every library of the process calls in place of the system's: it lets a
// test make the recorder library meet a machine that has no thread left to give it.

#include "PlugIns/CDBurner2/DiscTests.h"

#include <dlfcn.h>
#include <pthread.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace Quillax::Test {
namespace {

std::atomic<bool> Refusing = false;

} // namespace

TLibraryThreadsRefused::TLibraryThreadsRefused()
{
    Refusing = true;
}

TLibraryThreadsRefused::~TLibraryThreadsRefused()
{
    Refusing = false;
}

} // namespace Quillax::Test

extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*start)(void*),
                              void* argument)
{
    using TCreate = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
    static const auto system = reinterpret_cast<TCreate>(dlsym(RTLD_NEXT, "pthread_create"));
    if (Quillax::Test::Refusing) {
        Dl_info caller{};
        if (dladdr(__builtin_return_address(0), &caller) != 0 && caller.dli_fname &&
            std::strstr(caller.dli_fname, "/libburn.so"))
            return EAGAIN;
    }
    return system(thread, attributes, start, argument);
}
