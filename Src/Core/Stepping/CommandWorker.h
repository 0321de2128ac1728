#pragma once

#include "Core/Interfaces/Forward.h"
#include "Core/Interfaces/Types.h"
#include "Platform/Threads/Event.h"
#include "Platform/Threads/Thread.h"

#include <condition_variable>
#include <deque>
#include <exception>

namespace Quillax {

/// The thread that hands the host's commands to a stepper, in order, so that the host never waits for an action.
class TCommandWorker {
public:
    /// `onError` hears, on the worker's thread, what a command raises.
    TCommandWorker(TRef<TStepper> stepper, std::function<void(std::exception_ptr)> onError);
    ~TCommandWorker();

    void Send(TSteppingCommand command);
    /// Lets the thread end once it has delivered what was sent. The event is set when it has.
    const TEvent& Finish();

private:
    void DeliverCommands();
    std::optional<TSteppingCommand> NextCommand();

    const TRef<TStepper> FStepper;
    const std::function<void(std::exception_ptr)> FOnError;
    std::mutex FMutex;
    std::condition_variable FChanged;
    std::deque<TSteppingCommand> FCommands;
    bool FFinishing = false;
    TEvent FFinished;
    TThread FThread;
};

} // namespace Quillax
