#include "Core/Scripting/Python/Backend/Interruption.h"

#include "Core/Scripting/Python/Backend/Interpreter.h"

#include <utility>

namespace Quillax::Python {
namespace {

thread_local TInterruption* Current = nullptr;

int RaiseOnOwnLines(PyObject* globals, PyFrameObject* frame, int event, PyObject* /*argument*/)
{
    if (event != PyTrace_LINE || TPyRef(PyFrame_GetGlobals(frame)).get() != globals)
        return 0;
    PyErr_SetNone(PyExc_KeyboardInterrupt);
    return -1;
}

/// Null takes it back. The interpreter finds the thread by its ID, which one that it is just starting still shares.
void SetAsyncException(PyThreadState& thread, PyObject* exception)
{
    const unsigned long id = std::exchange(thread.thread_id, reinterpret_cast<unsigned long>(&thread));
    PyThreadState_SetAsyncExc(thread.thread_id, exception);
    thread.thread_id = id;
}

} // namespace

TInterruption::TInterruption(const TEvent& event, PyObject* run, PyObject* globals)
    : FEvent(event), FRun(run), FGlobals(globals), FOuter(std::exchange(Current, this))
{
    // Whoever sets the event must not have to wait for the interpreter lock.
    FSubscription = event.Subscribe([this] {
        if (!FInterrupter.joinable())
            FInterrupter = std::thread(&TInterruption::OnEvent, this);
    });
}

TInterruption::~TInterruption()
{
    FIsOver = true;
    Current = FOuter;
    if (FIsArmed) {
        SetAsyncException(*FThread, nullptr);
        PyEval_SetTrace(nullptr, nullptr);
    }
    FSubscription = {};
    if (FInterrupter.joinable()) {
        const TUnlocked unlocked;
        FInterrupter.join();
    }
}

void TInterruption::OnEvent()
{
    const TLocked locked;
    if (!FIsOver)
        Arm();
    if (!TPyRef(PyObject_CallMethod(FRun, "kill_children", nullptr)))
        PyErr_Clear();
}

void TInterruption::Arm()
{
    FIsArmed = true;
    SetAsyncException(*FThread, PyExc_KeyboardInterrupt);
    if (_PyEval_SetTrace(FThread, &RaiseOnOwnLines, FGlobals) < 0)
        PyErr_Clear();
}

void TInterruption::RenewCurrent()
{
    if (Current && Current->FEvent.IsSet())
        Current->Arm();
}

} // namespace Quillax::Python
