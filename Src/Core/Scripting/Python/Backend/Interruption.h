#pragma once

#include "Core/Scripting/Python/Backend/Handles.h"
#include "Platform/Threads/Event.h"

#include <thread>

namespace Quillax::Python {

/// For the length of a scope, ends the script that this thread runs when an event is set. An asynchronous exception
/// stops whatever code is running; since a script can catch that, each further line of its own raises it again. The
/// libraries that it has called still get to clean up.
///
/// Made and destroyed with the interpreter lock held.
class TInterruption {
public:
    /// `run` is the `Run` of host.py.
    TInterruption(const TEvent& event, PyObject* run, PyObject* globals);
    TInterruption(const TInterruption&) = delete;
    ~TInterruption();

    /// A script that ran inside a call of the core may have used up what was meant for its caller.
    static void RenewCurrent();

private:
    void OnEvent();
    void Arm();

    const TEvent& FEvent;
    PyObject* const FRun;
    PyObject* const FGlobals;
    PyThreadState* const FThread = PyThreadState_Get();
    TInterruption* const FOuter;
    /// These two are guarded by the interpreter lock.
    bool FIsOver = false;
    bool FIsArmed = false;
    std::thread FInterrupter;
    TSubscription FSubscription;
};

} // namespace Quillax::Python
