#pragma once

#include "Platform/Threads/Event.h"

namespace Quillax {

/// SIGINT, SIGTERM and the first SIGHUP as requests that a host answers in its own time.
class TInterrupts {
public:
    /// From now on they are counted, and the `fatalCount`th ends the process at once with `exitCode`. A closed pipe no
    /// longer ends it either. Once for a process.
    static void Catch(int fatalCount, int exitCode);
    static int Count();
    /// Returns when the event is set, or a signal has come since the last call.
    static void WaitForOneOr(const TEvent& event);
};

} // namespace Quillax
