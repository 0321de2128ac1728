#include "Core/Stepping/DependencyRunner.h"

#include "Core/ActionBase/Action.h"
#include "Core/Interfaces/ApplicationInstance.h"
#include "Core/Project/DependencyResolver.h"
#include "Core/Project/ProjectProxy.h"
#include "Core/Project/Target.h"
#include "Core/Project/TargetCollection.h"
#include "Core/Project/TargetDependency.h"
#include "Core/Project/TargetParameters.h"
#include "Core/Stepping/CallChain.h"
#include "Core/Stepping/Stepper.h"
#include "Core/Variables/TargetParamValues.h"
#include "Platform/Base/Finally.h"
#include "Platform/Text/Format.h"

namespace Quillax {

TTargetDependencyRunner::TTargetDependencyRunner(const TRunSettings& settings,
                                                 const TRef<IVariableNameSpace>& callerVariables,
                                                 const TRef<TJQAction>& parentAction)
    : FTargetRunner(Create<TTargetRunner>(settings)),
      FParentAction(parentAction), FParameterPassing{settings.Project, callerVariables,
                                                     settings.Application->GetVariableMessageChannel(),
                                                     [this](const QString& text, TStatusTag tag) {
                                                         LogMessage(text, tag);
                                                     }},
      FParamValues(Create<TTargetParamValueList>())
{}

void TTargetDependencyRunner::SetParamValues(const TTargetParamValueList& values)
{
    FParamValues->Apply(values);
}

void TTargetDependencyRunner::Reset()
{
    FTargetRunner->Reset();
    FTargetRunner->GetDependencyChain()->Clear();
}

void TTargetDependencyRunner::ProcessCommands(TSteppingMode initialStepMode, const TRef<TJQAction>& firstAction)
{
    if (!GetStepState().IsStopped())
        throw EActionListRunnerException(u"TTargetDependencyRunner.Run Called when not stopped or paused!"_s);
    const TFinally releaseList([this] { FTargetRunner->SetTarget(nullptr); });
    try {
        const auto startAction = InitialAction(*FTarget, firstAction);
        if (!startAction)
            return;
        FPauseAtNextList = initialStepMode == TSteppingMode::SteppingInto;
        for (const auto& dependency : ResolveDependencies()) {
            if (dependency->Enabled && !StepTargetDependency(*dependency))
                return;
        }
        StepTarget(FTarget, *FParamValues, startAction);
    } catch (const std::exception&) {
        FTargetRunner->FailRun();
        throw;
    }
}

std::vector<TRef<TTargetDependency>> TTargetDependencyRunner::ResolveDependencies() const
{
    std::vector<TRef<TTargetDependency>> dependencies;
    try {
        dependencies =
            TTargetDependencyResolver::DependenciesInRunOrder(*FTarget, *FTargetRunner->GetProject()->GetActionLists());
    } catch (const EDependencyCircularReference&) {
        LogMessage(Format("Circular reference found in Action List [%s]", FTarget->GetListName()),
                   TStatusTag::Information);
    }

    if (!dependencies.empty())
        LogMessage(Format("Running Dependencies For [%s]", FTarget->GetListName()), TStatusTag::Information);
    for (int number = 1; const auto& dependency : dependencies)
        LogMessage(Format("%d. %s", number++, FindList(dependency->TargetID)->GetListName()), TStatusTag::Information);
    return dependencies;
}

bool TTargetDependencyRunner::StepTargetDependency(const TTargetDependency& dependency)
{
    const auto chain = FTargetRunner->GetDependencyChain();
    if (dependency.ResetDependencyChain)
        chain->Reset();
    const TFinally restore([&] {
        if (dependency.ResetDependencyChain)
            chain->Restore();
    });

    const auto list = FindList(dependency.TargetID);
    if (chain->HasRun(list->GetTargetID())) {
        LogMessage(Format("Skipping Action List [%s]. It has already run in this call chain.", list->GetListName()),
                   TStatusTag::Warning);
        return true;
    }
    chain->MarkAsRun(list->GetTargetID());
    return StepTarget(list, *dependency.GetParams(), nullptr);
}

/// Whether the run may go on with the next list.
bool TTargetDependencyRunner::StepTarget(const TRef<TTarget>& storedList, const TTargetParamValueList& values,
                                         const TRef<TJQAction>& startAction)
{
    const QString targetID = storedList->GetTargetID();
    const auto runningList = FTargetRunner->GetRunningList();
    const bool isRunning = runningList->BeginListRun(targetID);
    const TFinally end([&] { runningList->EndListRun(targetID); });

    // The actions and parameters of a list hold the state of one run of it.
    const auto list = isRunning || FTargetRunner->GetIsAsync() ? CloneForRun(*storedList) : storedList;
    const auto firstAction = startAction && list != storedList
                                 ? list->FindActionByOriginalID(startAction->GetOriginalActionID())
                                 : startAction;
    Prepare(*list);
    FTargetRunner->SetTarget(list);
    FParameterPassing.PassIn(*list, values);
    FTargetRunner->GetStepper()->ProcessCommands(
        FTargetRunner, FPauseAtNextList ? TSteppingMode::SteppingInto : TSteppingMode::None, firstAction);

    const TRunOutcome outcome = GetOutcome();
    FPauseAtNextList = outcome.IsPaused;
    if (!outcome.RunResult || outcome.BuildStopped)
        return false;
    if (FParameterPassing.PassOut(*list, values))
        return true;
    FTargetRunner->FailRun();
    return false;
}

TRef<TTarget> TTargetDependencyRunner::CloneForRun(const TTarget& storedList) const
{
    const auto caller = FParentAction.lock();
    return storedList.Clone(Create<TProjectProxy>(FTargetRunner->GetProject()),
                            caller ? caller->GetVariableNameSpace() : FParameterPassing.CallerVariables);
}

void TTargetDependencyRunner::Prepare(TTarget& list) const
{
    const auto caller = FParentAction.lock();
    list.GetRootAction()->ResetChildrenAtRuntime(true);
    list.SetParentID(caller ? caller->GetObjectID() : QString());
    list.SetParentInstanceID(caller ? caller->GetInstanceID() : QString());
    if (FTargetRunner->GetIsAsync())
        list.IncRunInstance();
    if (!list.GetParameters()->GetParentNamespace())
        list.GetParameters()->SetParentNamespace(FTargetRunner->GetProject()->GetVariables());
}

TRef<TTarget> TTargetDependencyRunner::FindList(const QString& targetID) const
{
    auto list = FTargetRunner->GetProject()->GetActionLists()->GetListByTargetID(targetID);
    Assert(list != nullptr, "An action list has left the project while it was due to run");
    return list;
}

void TTargetDependencyRunner::LogMessage(const QString& text, TStatusTag tag) const
{
    // Under the calling action, whose sink masks the passwords of its namespace.
    if (const auto caller = FParentAction.lock())
        caller->RelayMessage(text, tag);
}

} // namespace Quillax
