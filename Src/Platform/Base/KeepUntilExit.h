#pragma once

// For a process about to end: what it would only free piece by piece, the system takes back at once.

#include <memory>
#include <utility>

namespace Quillax {

namespace Detail {
/// Reachable from here, so that a leak checker does not count what it holds, and never destroyed, not even at the
/// exit.
void KeepForever(std::shared_ptr<const void> held);
} // namespace Detail

/// Only for what holds nothing but memory: no destructor of it runs.
template <class T>
void KeepUntilExit(T held)
{
    Detail::KeepForever(std::make_shared<const T>(std::move(held)));
}

} // namespace Quillax
