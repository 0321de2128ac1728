#pragma once

#include <functional>

namespace Quillax {

/// Runs `start` on a thread that then stays until the process ends, and raises what it raises. An embedded runtime
/// takes the thread that starts it for its main one, which must not be a run's.
void RunOnResidentThread(const std::function<void()>& start);

} // namespace Quillax
