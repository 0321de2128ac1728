#pragma once

// The CPU time of the test program itself, for generous bounds on work that ought to cost little of it.

#include <sys/resource.h>

namespace Quillax::Test {

/// User and system time of this process so far, in seconds; the servers that it starts are not counted.
inline double OwnCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) { return double(time.tv_sec) + double(time.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

/// A bound of `seconds` of CPU, widened where a sanitizer runs: it multiplies the CPU that every step costs.
inline constexpr double CpuBound(double seconds)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return seconds * 4;
#else
    return seconds;
#endif
}

/// How much CPU time `work` took.
template <class TWork>
double CpuSecondsOf(TWork&& work)
{
    const double before = OwnCpuSeconds();
    work();
    return OwnCpuSeconds() - before;
}

} // namespace Quillax::Test
