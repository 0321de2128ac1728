// The program's own `fsync`, `write` and `read`, which every library of the process calls in place of the system's:
// they let a test stop a run, or change a file, at a chosen point of the file's way to or from the disk, whatever the
// speed of the machine.

#include "PlugIns/CDBurner2/DiscTests.h"
#include "Core/Stepping/ProjectRunner.h"
#include "Platform/Threads/MainThread.h"

#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <mutex>

namespace Quillax::Test {
namespace {

std::mutex HookMutex;
/// Set while a stop is held, so that the calls of every other moment pass at once.
std::atomic<bool> Holding = false;
THeldCall::TPoint HeldPoint{};
std::string HeldPath;
std::function<void()> HeldWork;

/// Whether the file that a descriptor stands for is the held path, or lies below it where the path ends with "/".
bool IsHeldFile(int descriptor)
{
    char target[4096] = {};
    const std::string link = "/proc/self/fd/" + std::to_string(descriptor);
    const ssize_t size = readlink(link.c_str(), target, sizeof target - 1);
    const std::string_view file(target, std::size_t(std::max<ssize_t>(size, 0)));
    return HeldPath.ends_with('/') ? file.starts_with(HeldPath) : file == HeldPath;
}

/// Whether the function that called the hook lies in the recorder library.
bool CalledByRecorderLibrary(const void* caller)
{
    Dl_info place{};
    return dladdr(caller, &place) != 0 && place.dli_fname && std::strstr(place.dli_fname, "/libburn.so");
}

/// The work held for this call, taken once.
std::function<void()> TakeWork(THeldCall::TPoint point, int descriptor, const void* caller)
{
    if (!Holding)
        return {};
    const std::lock_guard lock(HookMutex);
    if (!Holding || HeldPoint != point || !IsHeldFile(descriptor))
        return {};
    if (point == THeldCall::RecorderWrite && !CalledByRecorderLibrary(caller))
        return {};
    Holding = false;
    return std::exchange(HeldWork, {});
}

/// A function of the system, as the sanitizers wrap it and as the C library has it. The thread sanitizer is told to
/// leave out the calls that the recorder library makes, which it knows by the caller of its wrapper: this program, for
/// every call that passes through here. So the library's calls go past the wrapper. Without a sanitizer the two are
/// one, and no call pays for the look-up of its caller.
template <typename TFunction>
struct TSystemFunction {
    TFunction Wrapped;
    TFunction Own;

    explicit TSystemFunction(const char* name)
        : Wrapped(reinterpret_cast<TFunction>(dlsym(RTLD_NEXT, name))),
          Own(reinterpret_cast<TFunction>(dlsym(dlopen("libc.so.6", RTLD_NOW | RTLD_NOLOAD), name)))
    {}
    TFunction For(const void* caller) const
    {
        return Own != Wrapped && CalledByRecorderLibrary(caller) ? Own : Wrapped;
    }
};

} // namespace

THeldCall::THeldCall(const QString& path, TPoint point, std::function<void()> work)
{
    const std::lock_guard lock(HookMutex);
    HeldPoint = point;
    HeldPath = path.toStdString();
    HeldWork = std::move(work);
    Holding = true;
}

void THeldCall::Disarm()
{
    const std::lock_guard lock(HookMutex);
    Holding = false;
    HeldWork = {};
}

THeldStop::THeldStop(TTestRun& run, const QString& path, TPoint point, TEnd end)
    : THeldStop(run, path, point, end, std::make_shared<TEvent>())
{}

// The held call may still be waking when this goes, so it keeps the event itself.
THeldStop::THeldStop(TTestRun& run, const QString& path, TPoint point, TEnd end, std::shared_ptr<TEvent> released)
    : THeldCall(path, point,
                [released, &run, end] {
                    TMainThreadQueue::Post([&run, end] {
                        if (end == Terminate)
                            run.Runner().TerminateAction();
                        else
                            run.Runner().Stop();
                    });
                    released->WaitFor();
                }),
      FReleased(std::move(released))
{}

THeldStop::~THeldStop()
{
    Disarm();
    Release();
}

} // namespace Quillax::Test

extern "C" int fsync(int descriptor)
{
    static const Quillax::Test::TSystemFunction<int (*)(int)> system("fsync");
    if (const auto work = Quillax::Test::TakeWork(Quillax::Test::THeldCall::Sync, descriptor, nullptr))
        work();
    return system.For(__builtin_return_address(0))(descriptor);
}

extern "C" ssize_t write(int descriptor, const void* data, size_t size)
{
    static const Quillax::Test::TSystemFunction<ssize_t (*)(int, const void*, size_t)> system("write");
    const void* caller = __builtin_return_address(0);
    if (const auto work = Quillax::Test::TakeWork(Quillax::Test::THeldCall::RecorderWrite, descriptor, caller))
        work();
    return system.For(caller)(descriptor, data, size);
}

extern "C" ssize_t read(int descriptor, void* data, size_t size)
{
    static const Quillax::Test::TSystemFunction<ssize_t (*)(int, void*, size_t)> system("read");
    const void* caller = __builtin_return_address(0);
    if (const auto work = Quillax::Test::TakeWork(Quillax::Test::THeldCall::Read, descriptor, nullptr))
        work();
    return system.For(caller)(descriptor, data, size);
}
