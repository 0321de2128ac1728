// The program's own `fsync`, which every library of the process calls in place of the system's: it lets a test stop
// a run while a file's data is on its way to the disk.

#include "PlugIns/CDBurner2/DiscTests.h"
#include "Core/Stepping/ProjectRunner.h"
#include "Platform/Threads/MainThread.h"

#include <dlfcn.h>
#include <unistd.h>

#include <mutex>

namespace Quillax::Test {
namespace {

std::mutex HookMutex;
/// Empty while no sync is held.
std::string HeldPath;
std::function<void()> HeldWork;

/// The work for the first sync of the path, taken once.
std::function<void()> TakeWork(int descriptor)
{
    const std::lock_guard lock(HookMutex);
    if (HeldPath.empty())
        return {};
    char target[4096] = {};
    const std::string link = "/proc/self/fd/" + std::to_string(descriptor);
    const ssize_t size = readlink(link.c_str(), target, sizeof target - 1);
    const std::string_view synced(target, std::size_t(std::max<ssize_t>(size, 0)));
    if (HeldPath.ends_with('/') ? !synced.starts_with(HeldPath) : synced != HeldPath)
        return {};
    HeldPath.clear();
    return std::exchange(HeldWork, {});
}

} // namespace

TStopAtSync::TStopAtSync(TTestRun& run, const QString& path)
{
    const std::lock_guard lock(HookMutex);
    HeldPath = path.toStdString();
    // The held sync may still be waking when this goes.
    HeldWork = [released = FReleased, &run] {
        TMainThreadQueue::Post([&run] { run.Runner().Stop(); });
        released->WaitFor();
    };
}

TStopAtSync::~TStopAtSync()
{
    {
        const std::lock_guard lock(HookMutex);
        HeldPath.clear();
        HeldWork = {};
    }
    Release();
}

} // namespace Quillax::Test

extern "C" int fsync(int descriptor)
{
    static const auto system = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
    if (const auto work = Quillax::Test::TakeWork(descriptor))
        work();
    return system(descriptor);
}
