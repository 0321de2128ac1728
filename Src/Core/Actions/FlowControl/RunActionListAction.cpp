#include "Core/Actions/FlowControl/RunActionListAction.h"

#include "Core/Interfaces/Project.h"
#include "Core/Project/Target.h"
#include "Core/Project/TargetCollection.h"
#include "Core/Stepping/DependencyRunner.h"
#include "Core/Stepping/Stepper.h"
#include "Platform/Text/Format.h"

namespace Quillax {

namespace {

const QString ValuePath = u"Parameter.Value"_s;

} // namespace

void TRunActionListAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.target.execute").SerializeAsAlias("action.actionlist.run");
    type.ActionName("Run Action List").Keywords("Call").Help(1650, "RunActionList.html");
    type.Property("ActionListID", &Self::FActionListID)
        .Caption("Action List")
        .Help("The name of the Action List to run");
    type.Property("Parameters", &Self::FParams)
        .NotStored()
        .Caption("Action List Parameters")
        .Help("Sets the Action List parameters to specific values");
    type.Property("FailIfActionListEmpty", &Self::FailIfActionListEmpty).Default(false);
    type.Property("ResetDependencyChain", &Self::ResetDependencyChain).Default(false);
    type.Method("SetActionListByName", &Self::SetActionListByName, {"name"});
}

// ----- The call

bool TRunActionListAction::Execute()
{
    RelayErrors({}, {});
    if (FActionListID.isEmpty())
        return Fail("No Action List selected");
    const auto list = CalledList();
    if (!list)
        return Fail(Format("Action List : %s not found in project!", FActionListID));
    if (!list->HasActions()) {
        SendMessage("Action List Has No Actions", FailIfActionListEmpty ? TStatusTag::Error : TStatusTag::Information);
        return !FailIfActionListEmpty;
    }

    try {
        return Call(list);
    } catch (const ETargetParameterException& error) {
        return Fail(u"Error running Action List : "_s + error.Message());
    }
}

bool TRunActionListAction::Call(const TRef<ITarget>& list)
{
    auto settings = TRunSettings::ForCallFrom(*GetActionContext());
    if (ResetDependencyChain || settings.IsAsync)
        settings.DependencyChain = nullptr;
    const auto runner = Create<TTargetDependencyRunner>(settings, GetVariableNameSpace(), RefTo(this));
    runner->SetTarget(list);
    runner->SetParamValues(*FParamValues);
    {
        const std::lock_guard lock(FCallLock);
        FCall = runner;
    }
    if (IsStopSignalled())
        return false;

    LogInfo(u"Running Action List : "_s + list->GetListName());
    const auto stepper = GetActionContext()->GetStepper();
    stepper->ProcessCommands(runner, stepper->GetStepMode());

    const TRunOutcome outcome = runner->GetOutcome();
    if (!outcome.RunResult)
        SetErrorsInfo(outcome.ErrorMsgs, outcome.ErrorActionDesc);
    // A stop is no failure of the call: the runner passes it on, with its own result.
    return outcome.RunResult || outcome.BuildStopped;
}

TRef<ITarget> TRunActionListAction::CalledList() const
{
    auto project = GetProject();
    if (const auto* context = GetActionContext(); !project && context)
        project = context->GetProject();
    return project ? project->GetActionLists()->GetListByTargetID(FActionListID) : nullptr;
}

void TRunActionListAction::SetErrorsInfo(const QString& errors, const QString& errorActionDescription)
{
    RelayErrors(errors, errorActionDescription);
}

TRef<IStepperTarget> TRunActionListAction::RunningCall() const
{
    const std::lock_guard lock(FCallLock);
    return FCall.lock();
}

bool TRunActionListAction::GetCanTerminate() const
{
    const auto call = RunningCall();
    return call ? call->GetStepState().CanTerminateAction() : Inherited::GetCanTerminate();
}

void TRunActionListAction::StopSignalled()
{
    Inherited::StopSignalled();
    if (const auto call = RunningCall())
        call->InteruptWithStop();
}

// ----- Properties and storage

void TRunActionListAction::SetActionListByName(const QString& name)
{
    const auto project = GetProject();
    Assert(project != nullptr, "The action belongs to no project");
    const auto list = project->GetActionLists()->GetListByName(name);
    if (!list) {
        const QString problem = u"Unable to find Action List: "_s + name;
        LogError(problem);
        throw Exception(problem);
    }
    FActionListID = list->GetTargetID();
    LogInfo(u"Set Action List to: "_s + name);
}

void TRunActionListAction::SetParams(const TStrings& lines)
{
    FParamValues->Clear();
    for (int index = 0; index < lines.Count(); ++index)
        FParamValues->AddParamValue(lines.Name(index), lines.Value(lines.Name(index)));
}

QString TRunActionListAction::GetFormattedDescription() const
{
    const auto list = CalledList();
    return Format("%s [ %s ]", Inherited::GetFormattedDescription(), list ? list->GetListName() : QString());
}

QStringList TRunActionListAction::GetDefinedVariables() const
{
    QStringList names;
    for (const auto& value : FParamValues->ToList())
        names.append(value->VariableName);
    return names;
}

void TRunActionListAction::GetChildren(const TSerializeChildProc& proc)
{
    Inherited::GetChildren(proc);
    if (FParamValues->GetCount() > 0)
        proc(FParamValues);
}

void TRunActionListAction::AddChildObject(const TRef<TSerializableObject>& child)
{
    Inherited::AddChildObject(child);
    if (const auto values = Supports<ITargetParamValueList>(child))
        FParamValues = values;
}

void TRunActionListAction::Loaded()
{
    Inherited::Loaded();
    if (!FParams.IsEmpty())
        SetParams(FParams);
}

// ----- Search and replace

void TRunActionListAction::RenameVariableReference(const QStringList& renames)
{
    for (const auto& value : FParamValues->ToList())
        value->OutVariableName = Renamed(value->OutVariableName, renames);
}

void TRunActionListAction::DoInternalSearch(const TSearchTestStringFunc& test,
                                            const TSearchRegisterResultProc& found) const
{
    for (const auto& value : FParamValues->ToList()) {
        if (test(value->Value))
            found(ValuePath, value->Value);
    }
}

void TRunActionListAction::DoInternalReplace(const QString& propertyPath, const QString& oldText,
                                             const QString& newText, bool ignoreCase)
{
    if (!SameText(propertyPath, ValuePath))
        return;
    for (const auto& value : FParamValues->ToList()) {
        if (ignoreCase ? SameText(value->Value, oldText) : value->Value == oldText)
            value->Value = newText;
    }
}

} // namespace Quillax
