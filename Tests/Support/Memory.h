#pragma once

// What the process holds of memory, for tests of what a piece of work keeps or takes at most.

#include <functional>
#include <string>

namespace Quillax::Test {

/// A line of /proc/self/status in KiB, such as "VmRSS".
long StatusKibibytes(const std::string& name);

/// How much more memory the process held at most while `work` ran than before it, in MiB.
long PeakGrowthMebibytes(const std::function<void()>& work);

/// How much more memory the process holds once `work` has ended than before it, in MiB: what the work has left
/// behind. The allocator hands back what has been freed first, the address sanitizer's quarantine too.
long ResidentGrowthMebibytes(const std::function<void()>& work);

} // namespace Quillax::Test
