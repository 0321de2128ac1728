/*
 * Runs an action list of another project as a single action. Execute loads the project, expands
 * the parameters, prepares its variables, builds a runner and drives it with the host's stepper,
 * then reports the outcome and passes variables back. Parameters take one of two ways: those that
 * the chosen list declares travel with the runner, the others are set as variables in the included
 * project. FRunner, guarded by FRunnerLock, lets StopSignalled and TerminateAction reach the run
 * while Execute is still busy with it.
 */
#include "Core/Actions/FlowControl/IncludeProjectAction.h"

#include "Core/ActionBase/IncluderOfProject.h"
#include "Core/Actions/FlowControl/IncludedProject.h"
#include "Core/Project/TargetCollection.h"
#include "Core/Project/TargetParameters.h"
#include "Core/Stepping/DependencyRunner.h"
#include "Core/Stepping/Stepper.h"
#include "Core/Variables/TargetParamValues.h"
#include "Platform/Base/Finally.h"
#include "Platform/Text/ControlEscape.h"
#include "Platform/Text/Format.h"

namespace Quillax {

namespace {

const QString ValuePath = u"Parameter.Value"_s;

} // namespace

void TCustomIncludeProjectAction::Describe(TClassBuilder<Self>&) {}

void TIncludeProjectAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.project.include").ActionName("Include Project").Keywords("Run Call Orvanta");
    type.Help(501, "IncludeJQProject.html").Group("Include Project");
    type.Property("ProjectFile", &Self::ProjectFile)
        .Caption("Project File")
        .Help("The Orvanta Project File to include");
    type.Property("ShareHostVariableNameSpace", &Self::ShareHostVariableNameSpace)
        .Caption("Share Host Variable NameSpace")
        .Help("Specifies that the host project and the Included project will share one variable namespace");
    type.List(TInspectorList::Alias, {"ReloadEnvironmentVars=Reload Environment Variables"});
    type.List(TInspectorList::Help,
              {"ReloadEnvironmentVars=Forces Orvanta to reload the environment variables before executing the included "
               "project, environment variables are usually only loaded at startup."});
    type.Property("FailIfUndefinedVars", &Self::FailIfUndefinedVars)
        .Caption("Fail if Undefined Variables")
        .Help("The action will fail if any variables to be set do not exist in the included project. Otherwise, a "
              "warning will be shown but the project will execute.");
    type.Property("RunActionList", &Self::RunActionList)
        .Caption("Run Action List")
        .Help("Only run the selected Action List of the specified project");
    // Setting the lines adds to the collection. They are not stored, since the collection itself
    // is stored as a child object.
    type.Property(
            "Parameters", [](Self& action) { return action.GetParams()->ToLines(); },
            [](Self& action, const TStrings& lines) { action.GetParams()->AddLines(lines); })
        .NotStored()
        .Caption("Set Variables")
        .Help("If the variables namespace is not shared, it is possible to define individual variables to set in the "
              "included project. Specify the name of any variables in the included project, and the values to set "
              "them to.");
    type.Property("LogParameters", &Self::LogParameters);
}

// ----- The run

bool TCustomIncludeProjectAction::Execute()
{
    // Errors relayed by an earlier run would otherwise be reported for this one.
    RelayErrors({}, {});
    const auto caller = GetActionContext()->GetApplicationInstance();
    if (!caller)
        throw Exception("Unable to get app instance from context!");
    const auto file = ExpandRequired("Project", ProjectFile);
    // The expanded name is compared, so a project that names itself through a variable is caught
    // too.
    if (file.Value == caller->GetProjectFileName())
        return Fail(
            "Recursion detected, a project cannot include itself. Use Run Action List to run a different target.");
    LogInfo("Including Project: " + file.Masked);

    // Asked once, so that loading, variables and breakpoints all go by the same answer even if the
    // step mode changes on the way.
    const bool isSteppingInto = IsSteppingInto();
    // Optional, so that a failed load is caught on its own while a loaded project lives on until
    // Execute ends.
    std::optional<TIncludedProject> included;
    try {
        included.emplace(*this, file.Value, ShareHostVariableNameSpace, isSteppingInto);
    } catch (const std::exception& error) {
        return Fail("Project Load Failed : " + MessageOf(error));
    }

    // What this action masks stays masked in all that the included project shows.
    const TIncluderOfProject masking(*included->Project(), RefTo(this));
    // Parameters are expanded before PrepareVariables resets and sets the included project's
    // variables; the runner is built last, from the same arguments.
    const TArguments arguments = GetIncludedProjectParameters(*included->Project());
    PrepareVariables(*included, arguments, isSteppingInto);
    const auto runner = CreateRunner(*included, arguments, isSteppingInto);
    // A list that could not be started has no outcome to report.
    const bool succeeded = Run(*included, runner) && ReportOutcome(*runner);

    // This and the saving below happen after a failed run as well.
    included->PassVariablesOut();
    try {
        included->Project()->SaveProjectInfo();
    } catch (const std::exception& error) {
        // A failed save fails the action even when the run itself succeeded.
        return Fail(Format("Unable to save project information: %s : %s", file.Masked, MessageOf(error)));
    }
    // Out variables are set only after a successful run, and not when the namespace is shared.
    return succeeded && (ShareHostVariableNameSpace || UpdateOutputVariables(*runner->GetTarget()));
}

bool TCustomIncludeProjectAction::IsSteppingInto() const
{
    const IJQActionContext& context = *GetActionContext();
    // An asynchronous context is never stepped into, and its stepper is not even asked.
    return !context.GetIsAsync() && context.GetStepper()->GetStepMode() == TSteppingMode::SteppingInto;
}

TCustomIncludeProjectAction::TArguments
TCustomIncludeProjectAction::GetIncludedProjectParameters(const IJQProject& project)
{
    // With no list named, no parameter counts as declared, so all of them are set as variables.
    const auto list = IsBlank(RunActionList) ? nullptr : project.GetActionLists()->GetListByName(RunActionList);
    if (LogParameters && FParams->Count() == 0)
        LogInfo("No parameters set for included project.");

    TArguments arguments;
    bool areAllExpanded = true;
    for (const auto& parameter : FParams->Items()) {
        if (IsBlank(parameter->Name))
            continue;
        // Each parameter is tried on its own, so that one run logs all those that cannot be
        // expanded before the action fails.
        try {
            const auto declared = list ? list->GetParameters()->GetParamByName(parameter->Name) : nullptr;
            // A declared parameter takes its name as the list spells it; any other name may itself
            // be an expression.
            const QString name = declared ? declared->GetName() : ExpandExpression(parameter->Name);
            arguments.push_back({name, ExpandBothForms(parameter->Value, true), declared != nullptr});
            // The receiver decides on secrecy as well: a plain value of abc meant for a password
            // is logged as ****.
            const auto receiver = declared ? declared : project.GetVariables()->ResolveVariable(name);
            if (receiver && receiver->GetIsPassword())
                arguments.back().Value.Masked = "****";
            if (LogParameters)
                LogInfo(Format("[%s] set to [%s]", parameter->Name, arguments.back().Value.Masked));
        } catch (const std::exception& error) {
            LogError(Format("Error expanding variables in Parameter :%s : %s", parameter->Name, MessageOf(error)));
            areAllExpanded = false;
        }
    }
    // The message is empty because each problem is already in the log.
    if (!areAllExpanded)
        throw EFailAction(QString());
    return arguments;
}

void TCustomIncludeProjectAction::PrepareVariables(TIncludedProject& included, const TArguments& arguments,
                                                   bool isSteppingInto)
{
    // The order counts: the parameters are set after the reset, which could otherwise undo them.
    included.PassVariablesIn();
    if (isSteppingInto)
        GetActionContext()->GetStepper()->ProjectReady(included.Application());
    try {
        included.Application()->ResetNonProxyVariables();
    } catch (const std::exception& error) {
        throw EFailAction(Format("The included project was unable to reset its variables [%s]", MessageOf(error)));
    }
    SetParameterVariables(*included.Variables(), arguments);
    included.SetProjectStateVariables();
}

void TCustomIncludeProjectAction::SetParameterVariables(IVariableNameSpace& variables, const TArguments& arguments)
{
    bool areAllSet = true;
    for (const auto& [name, value, isListParameter] : arguments) {
        // List parameters reach the list through CreateRunner. A name can be blank here even
        // though blank ones were left out earlier, when its expression expanded to nothing.
        if (isListParameter || IsBlank(name))
            continue;
        if (!variables.IsVariableDefined(name)) {
            const QString problem = Format("Variable : [%s] does not exist in the included project", name);
            // Fails at the first undefined variable, or else warns about it and carries on with
            // the next.
            if (FailIfUndefinedVars)
                throw EFailAction("Error - " + problem);
            LogWarning("Warning -  " + problem);
            continue;
        }
        try {
            variables.SetVariableValue(name, value.Value);
        } catch (const std::exception& error) {
            // Keeps the failure and goes on, so that each variable that cannot be set is reported
            // before the action gives up.
            areAllSet = Fail("Error Setting Variable in Included project! : " + MessageOf(error));
        }
    }
    if (!areAllSet)
        throw EFailAction(QString());
}

TRef<TTargetDependencyRunner> TCustomIncludeProjectAction::CreateRunner(const TIncludedProject& included,
                                                                        const TArguments& arguments,
                                                                        bool isSteppingInto)
{
    const auto name = Expand("Run Action List", RunActionList);
    // Without a choice, the project's start list is run.
    const QString listName = name.Value.isEmpty() ? StartActionListName : name.Value;
    const auto list = included.Project()->GetActionLists()->GetListByName(listName);
    if (!list)
        throw EFailAction(Format("Action List [%s] not found in project", listName));
    list->IncRunInstance();

    const auto values = Create<TTargetParamValueList>();
    for (const TArgument& argument : arguments) {
        if (!argument.IsListParameter)
            continue;
        const auto value = values->AddParamValue(argument.Name, argument.Value.Value);
        // The masked form is passed along only where it differs from the value, as **** does for a
        // password.
        if (argument.Value.Masked != argument.Value.Value)
            value->MaskedValue = argument.Value.Masked;
    }

    // Starts from the settings of a call out of this context, then replaces what belongs to the
    // host. The running list and the dependency chain are cleared, as they refer to the host's
    // run. The run is not asynchronous, because Execute reads its outcome as soon as Run returns.
    auto settings = TRunSettings::ForCallFrom(*GetActionContext());
    settings.Application = included.Application();
    settings.Project = included.Project();
    settings.RunningList = nullptr;
    settings.DependencyChain = nullptr;
    settings.IsAsync = false;
    settings.EnableBreakPoints = isSteppingInto;
    const auto runner = Create<TTargetDependencyRunner>(settings, included.Variables(), RefTo(this));
    runner->SetTarget(list);
    runner->SetParamValues(*values);

    // The runner is made known only once it is fully set up, so a stop from another thread cannot
    // meet a half-prepared one. FRunner merely watches it; the reference held by Execute keeps it
    // alive.
    const std::lock_guard lock(FRunnerLock);
    FRunner = runner;
    return runner;
}

/// False when the list could not be started.
bool TCustomIncludeProjectAction::Run(const TIncludedProject& included, const TRef<TTargetDependencyRunner>& runner)
{
    const TTarget& list = *runner->GetTarget();
    // An empty list is worth a warning but does not count as a failure to start.
    if (!list.HasActions()) {
        LogWarning(Format("Action List [%s] has no runnable actions", list.GetListName()));
        return true;
    }
    // A stop that arrived before FRunner was set found no runner to interrupt, so it has to be
    // noticed here.
    if (IsStopSignalled())
        return false;

    IJQApplicationInstance& application = *included.Application();
    // The present entry list is captured before the next statement changes it, and is put back on
    // each way out, an exception included.
    const TFinally restore(
        [&, entry = application.GetEntryActionListID()] { application.SetEntryActionListID(entry); });
    application.SetEntryActionListID(list.GetTargetID());
    try {
        const auto stepper = GetActionContext()->GetStepper();
        stepper->ProcessCommands(runner, stepper->GetStepMode());
        // True says only that the run took place; ReportOutcome judges how it went.
        return true;
    } catch (const ETargetParameterException& error) {
        return Fail("Error running Action List : " + error.Message());
    }
}

bool TCustomIncludeProjectAction::ReportOutcome(const TTargetDependencyRunner& runner)
{
    const TRunOutcome outcome = runner.GetOutcome();
    // Termination outweighs a good result, so a terminated action fails even if the list reported
    // success.
    if (outcome.RunResult && !IsTerminated()) {
        LogInfo("Included project successfully run");
        return true;
    }

    // Relayed before either failure below, so that the action reports the included project's
    // errors in place of its own.
    RelayErrors(outcome.ErrorMsgs, outcome.ErrorActionDesc);
    if (IsTerminated())
        return Fail("Included project was terminated");
    LogError("Included project reported a failure");
    LogError("Error Action : " + outcome.ErrorActionDesc);
    return Fail("Errors  : " + outcome.ErrorMsgs);
}

bool TCustomIncludeProjectAction::UpdateOutputVariables(const ITarget& list)
{
    bool areAllSet = true;
    // The &= does not short-circuit, so the remaining out variables are still set after one has
    // failed.
    for (const auto& parameter : FParams->Items())
        if (!parameter->OutVariableName.isEmpty())
            areAllSet &= UpdateOutputVariable(list, *parameter);
    return areAllSet;
}

bool TCustomIncludeProjectAction::UpdateOutputVariable(const ITarget& list, const IProjectParameter& parameter)
{
    const QString& name = parameter.OutVariableName;
    const auto missing = [&](const QString& what, const QString& where) {
        return Fail(
            Format("Unable to set out variable [%s]. [%s] does not exist in [%s] namespace.", name, what, where));
    };
    // The value comes from a parameter of the list that ran. A parameter that went in as a plain
    // variable is not found there, and its out variable fails.
    const auto source = list.GetParameters()->GetParamByName(parameter.Name);
    if (!source)
        return missing(parameter.Name, list.GetListName());
    if (!IsVariableDefined(name))
        return missing(name, GetVariableNameSpace()->GetName());

    const TVariant value = source->GetAsVariant();
    try {
        SetVariable(name, value);
    } catch (const EVariableTypeException& error) {
        return Fail(Format("Unable to set out variable [%s]. %s", name, error.Message()));
    }
    // A password at either end hides the value in the log, so copying a secret into an ordinary
    // variable does not show it.
    const bool isSecret = source->GetIsPassword() || GetVariableType(name) == TVariableType::btPassword;
    return Succeed(Format("Out variable [%s] was set to [%s].", name,
                          isSecret ? u"****"_s : ShownEscapedValue(value.ToStringDef("_UnableToConvert_"))));
}

// ----- Interruptions

TRef<TTargetDependencyRunner> TCustomIncludeProjectAction::CurrentRunner() const
{
    // Taking a strong reference under the lock keeps the runner alive while the caller interrupts
    // it, even if Execute ends meanwhile. The answer is null when there is no run.
    const std::lock_guard lock(FRunnerLock);
    return FRunner.lock();
}

void TCustomIncludeProjectAction::StopSignalled()
{
    // The inherited call comes first. If no runner is known yet, Run sees the stop before it
    // starts one; the other way round, a stop could fall between the two checks and be lost.
    Inherited::StopSignalled();
    if (const auto runner = CurrentRunner())
        runner->InteruptWithStop();
}

void TCustomIncludeProjectAction::TerminateAction()
{
    Inherited::TerminateAction();
    // Stops the whole nested run when the runner answers that it could not terminate just the
    // action.
    if (const auto runner = CurrentRunner(); runner && !runner->InteruptWithTerminateAction())
        runner->InteruptWithStop();
}

// ----- Storage, search and replace

QString TCustomIncludeProjectAction::GetFormattedDescription() const
{
    return RunActionList.isEmpty() ? Format("%s - [ %s ]", GetActionName(), ProjectFile)
                                   : Format("%s - [ %s : %s ]", GetActionName(), ProjectFile, RunActionList);
}

void TCustomIncludeProjectAction::GetChildren(const TSerializeChildProc& proc)
{
    Inherited::GetChildren(proc);
    proc(FParams);
}

void TCustomIncludeProjectAction::AddChildObject(const TRef<ISerializable>& child)
{
    Inherited::AddChildObject(child);
    // A stored collection takes the place of the present one after receiving its items: stored A
    // and B with a converted C give A, B, C. A single parameter is just added.
    if (const auto parameters = Supports<IProjectParameterCollection>(child)) {
        // Those that came from an older project's lines stay, behind the stored ones.
        for (const auto& converted : FParams->Items())
            parameters->Add(converted);
        FParams = parameters;
    } else if (const auto parameter = Supports<IProjectParameter>(child)) {
        FParams->Add(parameter);
    }
}

void TCustomIncludeProjectAction::DoInternalSearch(const TSearchTestStringFunc& test,
                                                   const TSearchRegisterResultProc& found) const
{
    // Only the values are searched, not the parameter names or out variables.
    for (const auto& parameter : FParams->Items())
        if (test(parameter->Value))
            found(ValuePath, parameter->Value);
}

void TCustomIncludeProjectAction::DoInternalReplace(const QString& propertyPath, const QString& oldText,
                                                    const QString& newText, bool ignoreCase)
{
    if (!SameText(propertyPath, ValuePath))
        return;
    // Replaces a value only when the whole of it equals the old text, not a part within it.
    for (const auto& parameter : FParams->Items())
        if (ignoreCase ? SameText(parameter->Value, oldText) : parameter->Value == oldText)
            parameter->Value = newText;
}

void TCustomIncludeProjectAction::RenameVariableReference(const QStringList& renames)
{
    const TStrings lines = renames;
    for (const auto& parameter : FParams->Items()) {
        parameter->Name = Renamed(parameter->Name, renames);
        parameter->OutVariableName = Renamed(parameter->OutVariableName, renames);
        // Inside a value only references are renamed: for Old=New, %Old% becomes %New% and $(Old)
        // becomes $(New), while the bare word Old stays.
        for (int line = 0; line < lines.Count(); ++line)
            for (const char* form : {"%%%s%%", "$(%s)"})
                parameter->Value = ReplaceText(parameter->Value, Format(form, lines.Name(line)),
                                               Format(form, lines.ValueFromIndex(line)));
    }
}

} // namespace Quillax
