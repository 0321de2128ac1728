#pragma once

#include <functional>

namespace Quillax::Test {

/// Run in place of this thread's next plain allocation, which then fails: for what must survive a full memory at one
/// place, and what else happens at that moment.
extern constinit thread_local std::function<void()>* BeforeFailedAllocation;

} // namespace Quillax::Test
