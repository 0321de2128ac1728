#include "Core/Project/Target.h"

#include "Core/Interfaces/Project.h"
#include "Core/Project/RootAction.h"
#include "Core/Project/TargetDependency.h"
#include "Core/Project/TargetParameters.h"
#include "Platform/Text/Guid.h"

namespace Quillax {

void TTarget::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("target").SerializeAsAlias("actionlist").SerializeClassAlias("TJQActionList");
    type.Property("TargetID", &Self::FTargetID);
    type.Property("Name", &Self::FName);
    type.Property("UniqueID", &Self::FTargetID).NotStored();
}

void TTarget::AfterConstruction()
{
    Inherited::AfterConstruction();
    FTargetID = GetObjectID();
    FParameters = Create<TTargetParametersCollection>();
    FDependencies = Create<TTargetDependencies>();
    FRootAction = Create<TRootAction>();
    FRootAction->SetVariableNameSpace(FParameters);
}

TRef<TTarget> TTarget::CreatePseudoTarget(const QString& targetID, const TRef<IVariableNameSpace>& nameSpace)
{
    auto target = Create<TTarget>();
    target->FParameters->SetParentNamespace(nameSpace);
    target->FParameters->SetName("PseudoTargetParameters");
    target->FRootAction->SetRunCount(1);
    target->FTargetID = targetID;
    target->FIsPseudo = true;
    return target;
}

void TTarget::GenerateNewID()
{
    SetObjectID(NewGuidText());
    FTargetID = GetObjectID();
}

TRef<TJQAction> TTarget::GetRootAction() const
{
    return FRootAction;
}

void TTarget::SetDependencies(const ITargetDependencies& dependencies)
{
    FDependencies->Assign(dependencies);
}

void TTarget::SetProject(const TRef<IJQProject>& project)
{
    SetRootObject(Supports<ISerializable>(project));
    FRootAction->SetRootObject(GetRootObject());
    FParameters->SetParentNamespace(project ? project->GetVariables() : nullptr);
}

bool TTarget::HasActions() const
{
    return FRootAction->GetFirstExcutableChildAction() != nullptr;
}

int TTarget::GetActionCount() const
{
    int count = 0;
    ForEachAction(FRootAction, [&](TJQAction& action) { count += action.GetChildActionCount(); });
    return count;
}

TRef<TJQAction> TTarget::FindActionByID(const QString& id) const
{
    return FindAction(FRootAction, [&](TJQAction& action) { return action.GetObjectID() == id; });
}

TRef<TJQAction> TTarget::FindActionByOriginalID(const QString& id) const
{
    return FindAction(FRootAction, [&](TJQAction& action) { return action.GetOriginalActionID() == id; });
}

TRef<TJQAction> TTarget::FindActionByDescription(const QString& description) const
{
    return FindAction(FRootAction, [&](TJQAction& action) { return action.GetDescription() == description; });
}

void TTarget::Clear()
{
    FRootAction->RemoveChildren();
}

void TTarget::ReloadAllCustomActionsFromPackageDefs()
{
    ForEachAction(FRootAction, [](TJQAction& action) {
        if (auto* userAction = Supports<IJQCustomUserAction>(&action))
            userAction->ReloadFromActionDef();
    });
}

void TTarget::ResetLocalVariablesForDesignTime()
{
    FRootAction->ResetLocalVariblesForDesignTime();
}

bool TTarget::ValidateActionList(const TRef<IJQApplicationInstance>& application, IJQActionValidateErrorList& errors)
{
    return FRootAction->InternalValidate(application, errors, true);
}

TRef<TTarget> TTarget::Clone(const TRef<ISerializable>& newRoot, const TRef<IVariableNameSpace>& nameSpace) const
{
    auto copy = Create<TTarget>();
    copy->FProxy = newRoot ? newRoot : FRootAction->GetRootObject();
    Assert(copy->FProxy != nullptr, "An action list cannot be cloned without a root object");
    {
        const std::lock_guard lock(FCloneMutex);
        copy->FRootAction = Supports<TRootAction>(FRootAction->CloneAction(true, copy->FProxy, true));
        copy->FDependencies = FDependencies->Clone();
        copy->FParameters = FParameters->Clone();
    }
    copy->SetRootObject(copy->FProxy);
    copy->FParameters->SetParentNamespace(nameSpace);
    copy->FRootAction->SetVariableNameSpace(copy->FParameters);
    copy->FTargetID = FTargetID;
    copy->FName = FName;
    copy->FRootAction->ResetBuildStatus();
    return copy;
}

void TTarget::Reset()
{
    FRootAction->ResetBuildStatus();
    if (!FIsIncluded)
        FRunInstance = 0;
}

void TTarget::GetChildren(const TSerializeChildProc& proc)
{
    FParameters->GetChildren(proc);
    proc(FRootAction);
    if (FDependencies->GetCount() > 0)
        proc(FDependencies);
}

void TTarget::AddChildObject(const TRef<ISerializable>& child)
{
    if (const auto root = Supports<IRootAction>(child))
        FRootAction = root;
    else if (const auto action = Supports<IJQAction>(child))
        FOldRoot = action;
    else if (const auto parameter = Supports<ITargetParameter>(child))
        FParameters->AddExistingParameter(parameter);
    else if (const auto parameters = Supports<ITargetParametersCollection>(child))
        FParameters = parameters;
    else if (const auto dependencies = Supports<ITargetDependencies>(child))
        FDependencies = dependencies;
    // A reader calls `Loaded`, which links the actions' namespaces once when all the children are in.
    if ((child == FRootAction || child == FParameters) && !IsReading())
        FRootAction->SetVariableNameSpace(FParameters);
}

void TTarget::Loaded()
{
    Inherited::Loaded();
    if (const auto project = Supports<IJQProject>(GetRootObject()))
        SetProject(project);
    AdoptOldRoot();
    FRootAction->SetVariableNameSpace(FParameters);
}

void TTarget::AdoptOldRoot()
{
    if (const auto oldRoot = std::exchange(FOldRoot, nullptr))
        for (const auto& action : std::vector(oldRoot->ChildActions()))
            action->SetParent(FRootAction);
}

} // namespace Quillax
