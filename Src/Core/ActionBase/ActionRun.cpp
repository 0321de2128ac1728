// One execution of an action, and the requests that interrupt it.

#include "Core/ActionBase/Action.h"

#include "Core/ActionBase/Loop.h"
#include "Core/ActionBase/OutputMonitor.h"
#include "Core/Interfaces/ActionContext.h"
#include "Core/Interfaces/ScriptInterruption.h"
#include "Core/Utils/ErrorReporting.h"
#include "Platform/Base/Finally.h"
#include "Platform/System/Settings.h"
#include "Platform/Text/ControlEscape.h"
#include "Platform/Text/Format.h"
#include "Platform/Text/ShownValue.h"
#include "Platform/Threads/Wait.h"

namespace Quillax {

using enum TJQActionStatus;

IJQActionContext* TJQAction::ExchangeContext(IJQActionContext* context)
{
    const bool isWatched = context && (!FOutputMonitors.empty() || ActionHasScript());
    const std::lock_guard lock(FMessageMutex);
    FWatchingThread = isWatched ? std::this_thread::get_id() : std::thread::id();
    return FContext.exchange(context);
}

void TJQAction::StartAction(IJQActionContext& context)
{
    {
        const std::scoped_lock lock(FRequestMutex, FSharedMutex);
        FDeferredRequests.clear();
        FHasDeferredRequests = false;
        // A loop logs, in later passes, what it expanded before the first. Only an action with something to forget is
        // asked whether it is such a loop.
        const auto isLaterPass = [this] {
            const auto* loop = Supports<TLoop>(this);
            return loop && loop->GetInitialised();
        };
        if (!FSecretExpansions.empty() && !isLaterPass())
            FSecretExpansions.clear();
        if (auto* requests = FRequests.Peek())
            requests->Stop.Reset();
        ForgetTerminateRequest();
    }
    FKnownLogTitleCheck.reset();
    ExchangeContext(&context);
    SetActionStatus(bsReady);
    SetRunCount(FRunCount + 1);
    ResetOutputMonitors();
}

void TJQAction::EndAction(bool)
{
    const std::lock_guard lock(FMessageMutex);
    {
        const TFinally lastWords([&] { LogDeferredRequests(); });
    }
    FCapturedLog.reset();
    FKnownLogTitleCheck.reset();
    ExchangeContext(nullptr);
    // A long value that this execution noted would otherwise be kept alive by it, long after its variable has let go.
    const std::lock_guard secretsLock(FSharedMutex);
    std::erase_if(FSecretExpansions, [](const TExpandedText& noted) { return noted.Value.size() > ShownValueLimit; });
}

bool TJQAction::DoExecute()
{
    ForgetTerminateRequest();
    if (GetStopSignalled())
        return false;
    if (!FContext)
        throw Exception("FContext is nil in DoExecute");
    PrepareExecution();
    try {
        CheckLogTitle();
        DoLogActionProperties();
        bool result = ExecuteWithRetries();
        result = StoreCapturedLog() && result && !IsStopSignalled();
        if (!result)
            SetActionStatus(FIgnoreFailure ? bsErrorIgnored : bsError);
        else if (FStatus != bsSkipped && FStatus != bsCompletedSkipped)
            SetActionStatus(bsCompleted);
        return PauseAfterRun() && result;
    } catch (const std::exception& error) {
        ReportUnhandled(error);
        SetActionStatus(bsError);
        return false;
    }
}

void TJQAction::PrepareExecution()
{
    FCurrentActionListID = GetActionContext()->GetCurrentActionListID();
    SetActionStatus(bsRunning);
    const bool captures = !LogToVariable.isEmpty() && !SuppressStatusMessages && IsVariableDefined(LogToVariable);
    const std::lock_guard lock(FMessageMutex);
    FGroupTags.clear();
    if (captures)
        FCapturedLog.emplace();
}

QString TJQAction::ShownLogTitle(const QString& title, TLogTitleCheck* check) const
{
    // A title is one line, and what a variable gives it (a file name, say) must not break it or drive a terminal; it
    // is escaped as a message escapes a name, so that a name reads the same in both. It heads the action's messages,
    // and masks what they mask: a copy of a password stands in it as it stands in them.
    const auto shown = [this](const QString& text) { return ShownEscaped(MaskSecrets(text)); };
    if (!ExpandActionLogTitle)
        return shown(title);
    try {
        return shown(SafeExpandExpression(title));
    } catch (const std::exception& error) {
        if (check)
            check->Failure = MessageOf(error);
        return shown(title);
    }
}

void TJQAction::CheckLogTitle()
{
    auto check = std::exchange(FKnownLogTitleCheck, std::nullopt);
    if (!ExpandActionLogTitle)
        return;
    if (!check)
        ShownLogTitle(GetActionLogTitle(), &check.emplace());
    if (check->Failure)
        LogWarning("Expanding log title failed : " + *check->Failure);
}

bool TJQAction::ExecuteWithRetries()
{
    // The engine retries a try block itself, and counts here.
    if (GetActionType() == TJQActionType::atTryAction)
        return InternalExecute();

    FRetryCount = 0;
    while (!InternalExecute()) {
        // A request sets its own event before the interrupt, and a call that the first woke may have failed already.
        if (IsRequestSet(&TRequests::Stop) || IsRequestSet(&TRequests::Terminate) || IsInterrupted() || !AllowsRetry())
            return false;
        LogWarning(Format("Retrying action (%u of %u)...", ++FRetryCount, MaxRetryAttempts));
        if (!Wait(TMilliseconds(RetryPauseInterval)))
            return false;
        ResetOutputMonitors();
    }
    return true;
}

bool TJQAction::InternalExecute()
{
    {
        const std::lock_guard lock(FMessageMutex);
        FErrors.clear();
    }
    bool result = false;
    try {
        try {
            BeforeActionExecute();
            result = Execute();
        } catch (...) {
            AfterExecute(false);
            throw;
        }
        AfterExecute(result);
    } catch (const EFailAction& failure) {
        result = false;
        if (!failure.Message().isEmpty())
            LogError(failure.Message());
    }

    const std::lock_guard lock(FMessageMutex);
    LogDeferredRequests();
    for (const auto& monitor : FOutputMonitors)
        result = monitor->GetResult(result, *this);
    return result;
}

bool TJQAction::AllowsRetry()
{
    if (FRetryCount >= MaxRetryAttempts)
        return false;
    const TScriptRun run =
        RunRequiredScriptEvent(ScriptEvents::OnRetry, {{"CurrentRetry", int(FRetryCount + 1)}, {"AllowRetry", true}});
    return !run.Succeeded() || run["AllowRetry"].ToBool();
}

bool TJQAction::StoreCapturedLog()
{
    const std::optional<QString> log = [&] {
        const std::lock_guard lock(FMessageMutex);
        return std::exchange(FCapturedLog, std::nullopt);
    }();
    if (!log || LogToVariable.isEmpty() || SuppressStatusMessages)
        return true;
    try {
        SetVariable(LogToVariable, *log);
        return true;
    } catch (const std::exception& error) {
        return Fail("Log to Variable failed : " + MessageOf(error));
    }
}

bool TJQAction::PauseAfterRun()
{
    if (FPauseInterval == 0 || FStatus == bsError)
        return true;
    {
        auto& requests = FRequests.Get();
        requests.SkipPause.Reset();
        FPausing = true;
        const TFinally resume([&] { FPausing = false; });
        GetActionContext()->SendActionPausingMessage(*this);
        InterruptibleWait(TMilliseconds(FPauseInterval), {&requests.Interrupt, &requests.SkipPause});
    }
    LogDeferredRequests();
    GetActionContext()->SendActionContinuingMessage(*this);
    if (!IsTerminated())
        return true;
    LogError("Action Terminated.");
    SetActionStatus(bsError);
    return false;
}

void TJQAction::ResetOutputMonitors()
{
    const std::lock_guard lock(FMessageMutex);
    for (const auto& monitor : FOutputMonitors)
        monitor->Reset();
}

void TJQAction::ReportUnhandled(const std::exception& error)
{
    QStringList lines{"An Unhandled Exception occured in Action : " + GetDescription(), MessageOf(error)};
    if (const QString address = Settings().SupportAddress; !address.isEmpty())
        lines.append("Please report this error to " + address);
    if (const QString trace = GetStackTrace(); !trace.isEmpty())
        lines.append(trace);
    for (const QString& line : lines) {
        try {
            LogError(line);
        } catch (const std::exception&) {
            // The status script may be the very thing that fails.
            GetActionContext()->LogError(*this, Shown(line));
        }
    }
}

void TJQAction::SetActionStatus(TJQActionStatus status)
{
    FStatus = status;
    // Its own answer goes too: the children of a parallel group report to their branch's root while they run.
    ForgetChildErrors();
    if (FInjectedAction)
        FInjectedAction->SetActionStatus(status);
}

void TJQAction::SetRunCount(int count)
{
    FRunCount = count;
    if (FInjectedAction)
        FInjectedAction->SetRunCount(count);
}

QString TJQAction::GetStatusText() const
{
    switch (GetActionStatus()) {
    case bsBreak:
        return "Paused";
    case bsRunning:
        return "Running";
    case bsSkipped:
    case bsCompletedSkipped:
        return "Skipped";
    case bsCompleted:
        return GetRunCount() < 2 ? u"Completed"_s : Format("Completed x %d", GetRunCount());
    case bsError:
        return "Error";
    case bsErrorIgnored:
        return "Error Ignored";
    default:
        return {};
    }
}

void TJQAction::ResetBuildStatus()
{
    FRunCount = 0;
    FRetryCount = 0;
    FStatus = bsReady;
    ForgetChildErrors();
    FErrorCount = 0;
    FFiltered = false;
    FLastProgress = -1;
    {
        const std::lock_guard lock(FMessageMutex);
        FErrors.clear();
    }
    if (FInjectedAction)
        FInjectedAction->ResetBuildStatus();
    if (auto* resettable = Supports<IJQActionNeedsRuntimeReset>(this))
        resettable->Reset();
    for (const auto& child : FChildren)
        child->ResetBuildStatus();
}

void TJQAction::ResetChildrenAtRuntime(bool resetParentAction)
{
    if (auto* resettable = resetParentAction ? Supports<IJQActionNeedsRuntimeReset>(this) : nullptr)
        resettable->Reset();
    for (const auto& child : FChildren)
        child->ResetChildrenAtRuntime(true);
}

void TJQAction::StopSignalled()
{
    Interrupt(FRequests.Get().Stop, u"Stop signalled."_s);
}

void TJQAction::TerminateAction()
{
    Interrupt(FRequests.Get().Terminate, u"Terminating..."_s);
}

void TJQAction::Interrupt(TEvent& request, const QString& message)
{
    // Queued first, so that the message comes before whatever the woken action says.
    {
        const std::lock_guard lock(FSharedMutex);
        FDeferredRequests.append(message);
        FHasDeferredRequests = true;
    }
    {
        const std::lock_guard lock(FRequestMutex);
        request.Set();
        FRequests.Get().Interrupt.Set();
    }
    // The caller neither waits for a script nor runs one: where it would have to, the run's thread logs the message.
    const std::unique_lock lock(FMessageMutex, std::try_to_lock);
    if (lock && (FWatchingThread == std::thread::id() || FWatchingThread == std::this_thread::get_id()))
        LogDeferredRequests();
}

void TJQAction::ForgetTerminateRequest()
{
    // Asked twice at each step, and nearly always with nothing to forget. A request sets its own event before the
    // interrupt: finding both clear, this comes before any request that it could meet.
    auto* requests = FRequests.Peek();
    if (!requests || (!requests->Terminate.IsSet() && !requests->Interrupt.IsSet()))
        return;
    const std::lock_guard lock(FRequestMutex);
    requests->Terminate.Reset();
    if (!requests->Stop.IsSet())
        requests->Interrupt.Reset();
}

bool TJQAction::Wait(TMilliseconds duration)
{
    InterruptibleWait(duration, {&FRequests.Get().Interrupt, TScriptInterruption::Current()});
    LogDeferredRequests();
    return !IsInterrupted();
}

void TJQAction::SetCanTerminate(bool canTerminate)
{
    if (FCanTerminate.exchange(canTerminate) == canTerminate)
        return;
    if (const auto handler = GetCanTerminateChanged())
        handler(canTerminate);
}

TCanTerminateChangedCallback TJQAction::GetCanTerminateChanged() const
{
    const std::lock_guard lock(FSharedMutex);
    return FCanTerminateChanged;
}

void TJQAction::SetCanTerminateChanged(TCanTerminateChangedCallback handler)
{
    const std::lock_guard lock(FSharedMutex);
    FCanTerminateChanged.swap(handler);
}

} // namespace Quillax
