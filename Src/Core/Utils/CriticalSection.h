#pragma once

#include <mutex>

namespace Quillax {

/// A re-entrant lock that shares no cache line with its neighbours. Hold it with `std::scoped_lock`.
class alignas(128) TCriticalSection : public std::recursive_mutex {};

} // namespace Quillax
