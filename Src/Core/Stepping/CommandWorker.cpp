#include "Core/Stepping/CommandWorker.h"

#include "Core/Messaging/MessagingControl.h"
#include "Core/Stepping/Stepper.h"

namespace Quillax {

TCommandWorker::TCommandWorker(TRef<TStepper> stepper, std::function<void(std::exception_ptr)> onError)
    : FStepper(std::move(stepper)), FOnError(std::move(onError)),
      FThread("ProjectRunner", [this] { DeliverCommands(); })
{}

TCommandWorker::~TCommandWorker()
{
    Finish();
}

void TCommandWorker::Send(TSteppingCommand command)
{
    const std::lock_guard lock(FMutex);
    FCommands.push_back(command);
    FChanged.notify_one();
}

const TEvent& TCommandWorker::Finish()
{
    const std::lock_guard lock(FMutex);
    FFinishing = true;
    FChanged.notify_one();
    return FFinished;
}

void TCommandWorker::DeliverCommands()
{
    // An action logs that it was told to stop, and the stop must get through while the log is behind.
    TMessagingControl::ExemptCurrentThread();
    while (const auto command = NextCommand()) {
        try {
            FStepper->Dispatch(*command);
        } catch (...) {
            FOnError(std::current_exception());
        }
    }
    FFinished.Set();
}

std::optional<TSteppingCommand> TCommandWorker::NextCommand()
{
    std::unique_lock lock(FMutex);
    FChanged.wait(lock, [this] { return FFinishing || !FCommands.empty(); });
    if (FCommands.empty())
        return {};
    const TSteppingCommand command = FCommands.front();
    FCommands.pop_front();
    return command;
}

} // namespace Quillax
