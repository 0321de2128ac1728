#pragma once

#include "Core/Stepping/ParameterPassing.h"
#include "Core/Stepping/TargetRunner.h"

namespace Quillax {

class TTargetDependency;

/// Runs an action list the way a call does: its dependencies first, each once in a chain of calls, then the list, with
/// values passed in and out.
///
///     const auto runner = Create<TTargetDependencyRunner>(settings, variables, RefTo(this));
///     runner->SetTarget(list);
///     stepper->ProcessCommands(runner, stepper->GetStepMode());
class TTargetDependencyRunner : public TDebugTargetNested {
public:
    /// Parameter values are expanded in `callerVariables`, where the out variables are too. The runner's own lines go
    /// to the log of `parentAction`; without one, nowhere.
    TTargetDependencyRunner(const TRunSettings& settings, const TRef<IVariableNameSpace>& callerVariables,
                            const TRef<TJQAction>& parentAction = nullptr);

    const TRef<TTarget>& GetTarget() const { return FTarget; }
    void SetTarget(const TRef<TTarget>& list) { FTarget = list; }
    const TRef<TTargetParamValueList>& GetParamValues() const { return FParamValues; }
    void SetParamValues(const TTargetParamValueList& values);

    /// The runner that every one of the lists goes through.
    TTargetRunner& Runner() const { return *FTargetRunner; }
    QString GetErrors() const { return GetOutcome().ErrorMsgs; }
    QString GetErrorActionDescription() const { return GetOutcome().ErrorActionDesc; }
    /// Forgets the last run's outcome, and which dependencies have run.
    void Reset();

    /// Only stepping into the call pauses at its first action.
    void ProcessCommands(TSteppingMode initialStepMode, const TRef<TJQAction>& firstAction) override;

protected:
    TRef<IStepperTarget> NestedDebugTarget() const override { return FTargetRunner; }

private:
    std::vector<TRef<TTargetDependency>> ResolveDependencies() const;
    bool StepTargetDependency(const TTargetDependency& dependency);
    bool StepTarget(const TRef<TTarget>& storedList, const TTargetParamValueList& values,
                    const TRef<TJQAction>& startAction);
    TRef<TTarget> CloneForRun(const TTarget& storedList) const;
    void Prepare(TTarget& list) const;
    TRef<TTarget> FindList(const QString& targetID) const;
    void LogMessage(const QString& text, TStatusTag tag) const;

    const TRef<TTargetRunner> FTargetRunner;
    const TWeak<TJQAction> FParentAction;
    const TParameterPassing FParameterPassing;
    const TRef<TTargetParamValueList> FParamValues;
    TRef<TTarget> FTarget;
    bool FPauseAtNextList = false;
};

} // namespace Quillax
