#include "Core/Process/Process.h"

#include "Core/Object/IoC.h"
#include "Core/Process/Arguments.h"
#include "Core/Process/Child.h"
#include "Core/Process/DialogMonitor.h"
#include "Core/Process/EnvironmentBlock.h"
#include "Core/Process/Leftovers.h"
#include "Core/Process/Redirection.h"
#include "Core/Process/Registration.h"
#include "Core/Utils/Strings.h"
#include "Platform/Base/Finally.h"
#include "Platform/Files/KnownFolders.h"
#include "Platform/Files/OSError.h"
#include "Platform/System/SystemFacts.h"
#include "Platform/Text/Format.h"
#include "Platform/Threads/Wait.h"

#include <poll.h>

namespace Quillax {
namespace {

int NiceValueOf(TJQExecuteThreadPriority priority)
{
    switch (priority) {
    case TJQExecuteThreadPriority::tpAboveNormal:
        return -5;
    case TJQExecuteThreadPriority::tpBelowNormal:
        return 10;
    case TJQExecuteThreadPriority::tpIdle:
        return 19;
    default:
        return 0;
    }
}

/// Lends a run the event that ends its wait. The events stay with the thread for its next runs, so that a start does
/// not open and close a descriptor for one; a run started from a callback of another borrows one of its own.
class TBorrowedEvent {
public:
    TBorrowedEvent()
    {
        auto& spares = Spares();
        if (spares.empty())
            return;
        FEvent = std::move(spares.back());
        spares.pop_back();
    }

    ~TBorrowedEvent()
    {
        FEvent->Reset();
        Spares().push_back(std::move(FEvent));
    }

    TEvent& Get() { return *FEvent; }

private:
    static std::vector<std::unique_ptr<TEvent>>& Spares()
    {
        thread_local std::vector<std::unique_ptr<TEvent>> spares;
        return spares;
    }

    std::unique_ptr<TEvent> FEvent = std::make_unique<TEvent>();
};

class TJQProcess final : public TObject, public IProcess {
public:
    QString GetExecutable() const override { return FExecutable; }
    void SetExecutable(const QString& executable) override { FExecutable = StripQuotes(executable); }

    QString GetCommandLine() const override
    {
        const QString program = DoubleQuoteString(FExecutable, true);
        return Params.isEmpty() ? program : program + u' ' + Params;
    }

    QString GetImpersonateUserName() const override { return FUserName; }

    void SetImpersonateUserName(const QString& name) override
    {
        const qsizetype separator = name.indexOf(u'\\');
        FUserName = separator < 0 ? name : name.sliced(separator + 1) + u'@' + name.first(separator);
    }

    int Execute() override { return Run(nullptr); }

    int ExecuteToStrings(TStringList& output) override
    {
        CallBack = nullptr;
        return Run(&output);
    }

    bool WriteString(const QString& text) override
    {
        const std::lock_guard lock(FMutex);
        if (FWriter)
            FWriter->Write(text);
        return FWriter != nullptr;
    }

    void Terminate() override
    {
        const std::lock_guard lock(FMutex);
        if (!FChild)
            return;
        FChild->Terminate();
        FTerminated->Set();
    }

    int GetLastReturn() const override { return FLastReturn; }
    QString GetLastErrorMessage() const override { return SysErrorMessage(FLastReturn); }
    bool GetTimedOut() const override { return FTimedOut; }
    int GetProcessID() const override { return FProcessID; }
    int GetTerminateReturnCode() const override { return FTerminateReturnCode; }
    void SetTerminateReturnCode(int code) override { FTerminateReturnCode = code; }
    TRef<IJQDialogMonitor> GetErrorDialogMonitor() const override { return FDialogMonitor; }

private:
    int Run(TStringList* collected);
    TLaunch PrepareLaunch();
    TChild Start(const TRedirection& redirection);
    int Supervise(TChild& child, TRedirection& redirection, TEvent& terminated);
    void Wait(TChild& child, TRedirection& redirection, const TEvent& terminated);
    int ResultOf(TChild& child);
    int ReportTermination() { return FTerminateReturnCode = ExitCode::Terminated; }
    void Publish(TChild* child, TJQPipeWriter* writer, TEvent* terminated);

    QString FExecutable;
    QString FUserName;
    TRef<IJQDialogMonitor> FDialogMonitor;
    std::atomic<int> FLastReturn = 0;
    std::atomic<int> FProcessID = 0;
    std::atomic<int> FTerminateReturnCode = ExitCode::Cancelled;
    std::atomic<bool> FTimedOut = false;
    /// Guards the run that is being waited for, which other threads reach through these three.
    std::mutex FMutex;
    TChild* FChild = nullptr;
    TJQPipeWriter* FWriter = nullptr;
    /// Ends the wait even for a child that cannot be killed.
    TEvent* FTerminated = nullptr;
};

int TJQProcess::Run(TStringList* collected)
{
    FLastReturn = 0;
    FTimedOut = false;
    FProcessID = 0;
    FDialogMonitor = nullptr;
    if (IsBlank(FExecutable))
        throw Exception("IProcess - Executable property not set");
    // A command that has been stopped already must not get the chance to do half its work.
    if (WaitForCompletion && TerminateEvent && TerminateEvent->TryWait())
        return FLastReturn = ReportTermination();

    const auto self = RefTo(this);
    TRedirection redirection(*this, collected);
    TChild child = Start(redirection);
    redirection.CloseChildEnds();
    TLeftovers::Close();
    TJQPipe::MakeSpares();
    TBorrowedEvent terminated;
    FLastReturn = Supervise(child, redirection, terminated.Get());
    child.LeaveDescriptor();
    return FLastReturn;
}

TLaunch TJQProcess::PrepareLaunch()
{
    if (ProcessorAffinity != 0 && (ProcessorAffinity & ~ProcessorMask()) != 0)
        throw EAffinityError(Format("Process affinity mask %u is not valid on this system.", ProcessorAffinity));
    // A child stays in our folder without being sent there, since we never leave it once threads run. Only one that
    // becomes another user is sent, so that it starts only where that user may be.
    if (StartDir.isEmpty() && ImpersonateUser)
        StartDir = CurrentFolder();

    TLaunch launch{.Program = FExecutable,
                   .Arguments = ArgumentsFor(FExecutable, Params),
                   .Folder = StartDir,
                   .Nice = NiceValueOf(ThreadPriority),
                   .Affinity = ProcessorAffinity};
    TStringList overrides;
    if (ImpersonateUser) {
        launch.Account = LogOn(FUserName, ImpersonateUserPassword);
        overrides = launch.Account->Environment;
    }
    overrides.AddStrings(EnvironmentVariables);
    if (!overrides.IsEmpty())
        launch.Environment = TEnvironmentBlockFactory::Create(overrides)->GetEnvironmentBlock();
    return launch;
}

TChild TJQProcess::Start(const TRedirection& redirection)
{
    try {
        TLaunch launch = PrepareLaunch();
        launch.Streams = redirection.ChildStreams();
        return TChild(launch);
    } catch (const EOSError& error) {
        FLastReturn = error.ErrorCode();
        // The message is logged, so it leaves out the parameters, which may hold passwords.
        const QString subject = ImpersonateUser ? Format(" %s as user %s", FExecutable, FUserName) : QString();
        throw EOSError(error.ErrorCode(), Format("Failed to execute program%s. Error : %s", subject, error.Message()));
    }
}

int TJQProcess::Supervise(TChild& child, TRedirection& redirection, TEvent& terminated)
{
    const TFinally withdraw([this] { Publish(nullptr, nullptr, nullptr); });
    try {
        if (WaitForCompletion)
            Publish(&child, redirection.Writer(), &terminated);
        FProcessID = child.ID();
        if (UseDialogMonitor)
            FDialogMonitor = CreateDialogMonitor(child.ID());
        if (!WaitForCompletion)
            return ExitCode::StillActive;

        Wait(child, redirection, terminated);
        const int result = ResultOf(child);
        Publish(nullptr, nullptr, nullptr);
        redirection.Finish();
        return result;
    } catch (...) {
        child.Terminate();
        throw;
    }
}

void TJQProcess::Wait(TChild& child, TRedirection& redirection, const TEvent& terminated)
{
    const TDeadline deadline = Timeout > TMilliseconds(0) ? Timeout : Infinite;
    // The caller's event is followed rather than polled: a descriptor asked of it would stay open as long as the
    // event lives, and every later child would have one more to close on `execve`.
    const TSubscription stop = TerminateEvent ? TerminateEvent->Subscribe([this] { Terminate(); }) : TSubscription();
    std::array<pollfd, 5> descriptors = {pollfd{child.Descriptor(), POLLIN}, {terminated.Descriptor(), POLLIN}};
    const auto streams = std::span(descriptors).last<3>();
    while (!terminated.IsSet()) {
        WaitForDescriptors(descriptors, std::min(deadline, redirection.Prepare(streams)));
        if (descriptors[0].revents != 0 && child.ExitCode()) {
            // A terminated run closes them at once, as it does the streams that have not ended.
            redirection.CloseEnded(streams, child.WasTerminated());
            return;
        }
        if (deadline.HasPassed()) {
            FTimedOut = true;
            if (TerminateOnTimeout && !child.ExitCode())
                Terminate();
            return;
        }
        redirection.Attend(streams);
    }
}

int TJQProcess::ResultOf(TChild& child)
{
    const std::optional<int> code = child.ExitCode();
    if (child.WasTerminated())
        return ReportTermination();
    if (FDialogMonitor && FDialogMonitor->GetDialogState() == TDialogState::Terminated)
        return ExitCode::TerminatedForDialog;
    return code.value_or(ExitCode::StillActive);
}

void TJQProcess::Publish(TChild* child, TJQPipeWriter* writer, TEvent* terminated)
{
    const std::lock_guard lock(FMutex);
    FChild = child;
    FWriter = writer;
    FTerminated = terminated;
}

} // namespace

TRef<IProcess> TProcess::NewProcess()
{
    return TCoreIoC::Resolve<IProcess>();
}

void RegisterProcessTypes()
{
    TCoreIoCRegister::EnsureRegistered<IProcess, TJQProcess>(TLifetime::Transient);
}

} // namespace Quillax
