#include "Core/Actions/FlowControl/IncludedProject.h"

#include "Core/ActionBase/Action.h"
#include "Core/Actions/Misc/ExportLogAction.h"
#include "Core/Interfaces/ActionContext.h"
#include "Core/Interfaces/FlowControl.h"
#include "Core/Project/TargetCollection.h"
#include "Core/Project/TargetDependency.h"
#include "Core/Stepping/ErrorCounters.h"
#include "Core/Stepping/Stepper.h"
#include "Platform/Text/Numbers.h"

namespace Quillax {

namespace {

const QStringList RunCounters{"OVIGNOREDRUNERRORS", "OVRUNERRORS"};
const QStringList ProjectCounters{"IGNOREDERRORS", "ERRORCOUNT"};

void RedirectActions(TJQAction& action, const std::function<QString(const QString&)>& newID)
{
    if (auto* call = Supports<IJQRunActionListAction>(&action))
        call->SetActionListID(newID(call->GetActionListID()));
    if (auto* logExport = Supports<TCustomExportLogAction>(&action))
        logExport->ReplaceActionListID(logExport->ActionListID, newID(logExport->ActionListID));
    for (const auto& child : action.ChildActions())
        RedirectActions(*child, newID);
}

} // namespace

// ----- Opening and closing

TIncludedProject::TIncludedProject(TJQAction& action, const QString& fileName, bool sharesVariables, bool throughHost)
    : FAction(action), FCaller(action.GetActionContext()->GetApplicationInstance()), FSharesVariables(sharesVariables),
      FThroughHost(throughHost)
{
    if (throughHost)
        FApplication = action.GetActionContext()->GetStepper()->OpenProject(fileName, FCaller, false, sharesVariables);
    else if (auto own = NewApplicationInstance(false);
             own->LoadProject(fileName, TProjectLogMode::DontLoad, FCaller, sharesVariables))
        FApplication = std::move(own);
    if (!FApplication || !Project())
        throw Exception("Failed to load project: " + fileName);

    Project()->SetIsIncluded(true);
    FApplication->SetIsInteractive(FCaller->GetIsInteractive());
    FixupProjectActionListReferences();
}

TIncludedProject::~TIncludedProject()
{
    try {
        Close();
    } catch (const std::exception& error) {
        FAction.LogWarning("Unable to close the included project : " + MessageOf(error));
    }
}

void TIncludedProject::Close()
{
    RemoveProxies();
    Project()->SetIsIncluded(false);
    if (!FThroughHost)
        return FApplication->CloseProject();
    if (FAction.GetActionContext()->GetStepper()->ReleaseProject(*FApplication, *FCaller))
        return;
    RestoreProjectActionListReferences();
    FApplication->SetParentApplication(nullptr, false);
}

// ----- IDs

void TIncludedProject::FixupProjectActionListReferences()
{
    TIDMap newIDs;
    for (const auto& list : Project()->GetActionLists()->Lists()) {
        MarkList(*list, true);
        list->GetRootAction()->ResetID();
        list->GetRootAction()->ResetBuildStatus();
        const QString oldID = list->GetTargetID();
        list->GenerateNewID();
        newIDs[oldID] = list->GetTargetID();
        FOriginalIDs[list->GetTargetID()] = oldID;
    }
    Redirect(newIDs);
}

void TIncludedProject::RestoreProjectActionListReferences()
{
    for (const auto& list : Project()->GetActionLists()->Lists()) {
        MarkList(*list, false);
        list->GetRootAction()->RestoreID();
        // The user may have added lists while the host was showing the project.
        list->SetTargetID(FOriginalIDs.try_emplace(list->GetTargetID(), list->GetTargetID()).first->second);
    }
    Redirect(FOriginalIDs);
}

void TIncludedProject::MarkList(ITarget& list, bool isIncluded) const
{
    list.SetParentInstanceID(FAction.GetInstanceID());
    list.SetIsIncluded(isIncluded);
    list.SetRunInstance(FAction.GetRunCount() + 1);
}

void TIncludedProject::Redirect(const TIDMap& newIDs) const
{
    const auto newID = [&](const QString& id) { return newIDs.contains(id) ? newIDs.at(id) : QString(); };
    const auto lists = Project()->GetActionLists();
    lists->FixUpIds();
    for (const auto& list : lists->Lists()) {
        for (const auto& dependency : list->GetDependencies()->GetItems())
            dependency->TargetID = newID(dependency->TargetID);
        RedirectActions(*list->GetRootAction(), newID);
    }
}

// ----- Variables

void TIncludedProject::PassVariablesIn()
{
    using enum TVariableScope;
    const auto callers = FAction.GetVariableNameSpace();
    PassCountersIn(RunCounters);
    if (!FSharesVariables)
        return;
    for (const auto& variable : callers->AllVariables({vtLocal, vtParameters, vtProject}))
        if (auto displaced = Variables()->InsertProxyOf(variable, vtProject))
            FDisplaced.push_back(std::move(displaced));
    PassCountersIn(ProjectCounters);
}

void TIncludedProject::PassCountersIn(const QStringList& names)
{
    for (const QString& name : names) {
        FCountsIn[name] = ReadErrorCounter(*FAction.GetVariableNameSpace(), name);
        Variables()->SetVariableValue(name, FCountsIn[name]);
    }
}

void TIncludedProject::SetProjectStateVariables()
{
    const auto variables = Variables();
    variables->SetVariableValue("ISINCLUDEDPROJECT", true);
    for (const char* name : {"ISCONSOLE", "ISAUTORUN", "ISINTERACTIVE"})
        variables->SetVariableValue(name, StrToBoolDef(FAction.GetVariableValue(name).ToStringDef(), false));
    variables->SetVariableValue("OVCALLINGPROJECT", FCaller->GetProjectFileName());
    variables->SetVariableValue("OVCALLINGTARGETID", FAction.GetActionContext()->GetCurrentActionList()->GetTargetID());
}

void TIncludedProject::PassVariablesOut()
{
    // Only the increase goes back: other branches of an Async Group may have been counting meanwhile.
    for (const auto& [name, countIn] : FCountsIn)
        AddToErrorCounter(*FAction.GetVariableNameSpace(), name, ReadErrorCounter(*Variables(), name) - countIn);
    Project()->ProjectInfoUpdatePersistentVariables(*Variables());
    if (!FSharesVariables)
        return;
    RemoveProxies();
    ReturnDefinedVariables();
}

void TIncludedProject::RemoveProxies()
{
    Variables()->RemoveProxies();
    for (const auto& variable : std::exchange(FDisplaced, {}))
        Variables()->AddVariable(variable);
}

void TIncludedProject::ReturnDefinedVariables()
{
    const auto caller = FCaller->GetProject();
    const auto defined = Project()->GetRuntimeDefinedVariables();
    for (const auto& recorded : defined->Variables()) {
        // The record has only the default; the project's own variable has what the run made of it.
        const auto current = Variables()->GetVariable(recorded->GetName());
        const auto& variable = current ? current : recorded;
        caller->GetVariables()->AddVariable(variable->Clone());
        if (caller->GetIsIncluded())
            caller->AddRuntimeDefinedVariable(variable->Clone());
    }
    defined->Clear();
}

} // namespace Quillax
