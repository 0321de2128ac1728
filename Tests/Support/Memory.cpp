#include "Support/Memory.h"

#include <malloc.h>

#include <fstream>

// The address sanitizer's allocator has it, and keeps freed memory in quarantine until it is called. Elsewhere null.
extern "C" void __sanitizer_purge_allocator() __attribute__((weak));

namespace Quillax::Test {
namespace {

long ResidentAfterFreeing()
{
    if (__sanitizer_purge_allocator)
        __sanitizer_purge_allocator();
    malloc_trim(0);
    return StatusKibibytes("VmRSS");
}

} // namespace

long StatusKibibytes(const std::string& name)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(name + ":"))
            return std::stol(line.substr(name.size() + 1));
    return 0;
}

long PeakGrowthMebibytes(const std::function<void()>& work)
{
    std::ofstream("/proc/self/clear_refs") << "5"; // The peak starts again from what the process holds now.
    const long before = StatusKibibytes("VmRSS");
    work();
    return (StatusKibibytes("VmHWM") - before) >> 10;
}

long ResidentGrowthMebibytes(const std::function<void()>& work)
{
    const long before = ResidentAfterFreeing();
    work();
    return (ResidentAfterFreeing() - before) >> 10;
}

} // namespace Quillax::Test
