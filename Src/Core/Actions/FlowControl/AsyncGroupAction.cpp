#include "Core/Actions/FlowControl/AsyncGroupAction.h"

#include "Core/Actions/FlowControl/AsyncBranches.h"
#include "Core/Interfaces/ActionContext.h"
#include "Core/Project/RootAction.h"
#include "Core/Stepping/Stepper.h"
#include "Platform/Text/Format.h"

namespace Quillax {

void TJQParallelGroupAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.group.parallel").ActionName("ASync Action Group").Keywords("Parallel Thread Multiple");
    type.Help(5280, "Async.html");
    type.Property("DisableAsync", &Self::DisableAsync).Default(false);
    type.Property(
            "ThreadStartDelay", [](const Self& group) { return int(group.ThreadStartDelayMs / 1000); },
            [](Self& group, int seconds) { group.ThreadStartDelayMs = unsigned(std::max(seconds, 0)) * 1000; })
        .NotStored();
    type.Property("ThreadStartDelayMs", &Self::ThreadStartDelayMs).Default(0);
    type.Property("LimitThreads", &Self::LimitThreads).Default(false);
    type.Property("MaxThreads", &Self::GetMaxThreads, &Self::SetMaxThreads);
}

void TJQParallelGroupAction::AfterConstruction()
{
    Inherited::AfterConstruction();
    LocalVariables->SetName("Async Group");
    SetCanTerminate(true);
}

QStringList TJQParallelGroupAction::OptionTexts() const
{
    QStringList options;
    if (LimitThreads)
        options.append(Format("Thread Limit: %d", FMaxThreads));
    if (ThreadStartDelayMs != 0)
        options.append(Format("Delay Start: %ums", ThreadStartDelayMs));
    return options;
}

QString TJQParallelGroupAction::GetFormattedDescription() const
{
    const QString options = DisableAsync ? u"Async Disabled"_s : OptionTexts().join(", ");
    return GetActionName() + ' ' + (options.isEmpty() ? QString() : Format("[%s]", options));
}

void TJQParallelGroupAction::StartAction(IJQActionContext& context)
{
    Inherited::StartAction(context);
    // A script may keep the group from executing, and the runner asks it all the same.
    FRanAsync = FBuildStopped = false;
    RelayErrors({}, {});
}

bool TJQParallelGroupAction::Execute()
{
    FRanAsync = FBuildStopped = false;
    RelayErrors({}, {});
    if (!CheckChildren())
        return false;
    if (DisableAsync || GetActionContext()->GetStepper()->GetStepMode() == TSteppingMode::SteppingInto) {
        LogInfo("Async disabled - running child actions sequentially");
        return true;
    }

    LogInfo("Running child actions asynchronously");
    for (const QString& option : OptionTexts())
        LogInfo(option);
    FRanAsync = true;
    return CombineOutcomes(RunBranches()) && !IsTerminated();
}

bool TJQParallelGroupAction::CheckChildren()
{
    using enum TJQActionType;
    constexpr TSet<TJQActionType> needSiblings{atTryAction, atCatchAction, atFinallyAction,
                                               atEndAction, atElseAction,  atExitActionListAction};
    bool result = true;
    for (const auto& child : ChildActions()) {
        if (needSiblings.Contains(child->GetActionType()))
            result =
                Fail(Format("Action : %s - cannot be an immediate child of an async group!", child->GetDescription()));
    }
    if (!result)
        return false;

    const auto banned = FindAction(RefTo(this), [](TJQAction& action) { return !action.CanRunUnderAsync(); });
    if (!banned)
        return true;
    LogError(Format("Action : %s - cannot run under async groups!", banned->GetDescription()));
    return Fail("Unsupported actions found under ASync action group.");
}

std::vector<TRunOutcome> TJQParallelGroupAction::RunBranches()
{
    const auto branches = std::make_shared<TAsyncBranches>(*this);
    {
        const std::lock_guard lock(FBranchesLock);
        FBranches = branches;
    }
    return branches->Run(LimitThreads ? FMaxThreads : GetChildActionCount(), TMilliseconds(ThreadStartDelayMs));
}

bool TJQParallelGroupAction::CombineOutcomes(const std::vector<TRunOutcome>& outcomes)
{
    bool result = true;
    QString errors;
    QString descriptions;
    for (const TRunOutcome& outcome : outcomes) {
        FBuildStopped |= outcome.BuildStopped;
        if (outcome.RunResult)
            continue;
        result = false;
        errors += (errors.isEmpty() ? "" : "\r\n\r\n") + outcome.ErrorMsgs;
        descriptions += (descriptions.isEmpty() ? "" : "\r\n\n\n") + outcome.ErrorActionDesc;
    }
    RelayErrors(errors, descriptions);
    return result;
}

void TJQParallelGroupAction::GetNextActionSource(TJQNextActionSourceState, TJQNextAction& next)
{
    if (FRanAsync)
        next = TJQNextAction::naDelegateToParent;
}

void TJQParallelGroupAction::TerminateAction()
{
    Inherited::TerminateAction();
    std::unique_lock lock(FBranchesLock);
    const auto branches = FBranches.lock();
    lock.unlock();
    if (branches)
        branches->TerminateAction();
}

} // namespace Quillax
