// An action's identity, its stored form, its clones and its ties to the project and the host.

#include "Core/ActionBase/Action.h"

#include "Core/ActionBase/ActionService.h"
#include "Core/ActionBase/BreakPoint.h"
#include "Core/ActionBase/OutputMonitor.h"
#include "Core/Interfaces/ActionContext.h"
#include "Core/Interfaces/ApplicationInstance.h"
#include "Core/Interfaces/Project.h"
#include "Core/Object/IoC.h"
#include "Core/Object/PropertyText.h"
#include "Core/Process/Process.h"
#include "Platform/Text/ControlEscape.h"
#include "Platform/Text/Numbers.h"

namespace Quillax {

namespace {

void CloneBreakPoints(const TJQAction& source, TJQAction& copy)
{
    if (const auto breakPoint = source.GetBreakPoint())
        copy.CloneBreakPoint(*breakPoint);
    if (source.GetChildActionCount() == copy.GetChildActionCount())
        for (int index = 0; index < copy.GetChildActionCount(); ++index)
            CloneBreakPoints(*source.GetChildAction(index), *copy.GetChildAction(index));
}

/// The parent, unless it is the root.
TRef<TJQAction> ReportedParent(const TJQAction& action)
{
    const auto parent = action.GetParent();
    return parent && parent->GetParent() ? parent : nullptr;
}

TRef<IJQApplicationInstance> RunningInstance(const TJQAction& action)
{
    const IJQActionContext* const context = action.GetActionContext();
    return context ? context->GetApplicationInstance() : nullptr;
}

} // namespace

void TJQAction::AfterConstruction()
{
    Inherited::AfterConstruction();
    // An action that is read takes its original ID when it is loaded.
    if (!IsObjectIDPending())
        FOriginalActionID = GetObjectID();
}

QString TJQAction::GetDescription() const
{
    return FCustomDescription.isEmpty() ? GetFormattedDescription() : FCustomDescription;
}

// While the action is read, the properties that make its automatic description are not all there: `Loaded` compares.
void TJQAction::SetDescription(const QString& description)
{
    const bool isAutomatic = !IsReading() && SameText(description, GetFormattedDescription());
    FCustomDescription = isAutomatic ? QString() : description;
}

QString TJQAction::GetFormattedDescription() const
{
    return GetActionName();
}

void TJQAction::SetActionLogTitle(const QString& title)
{
    FCustomLogTitle = !IsReading() && title == GetDescription() ? QString() : title;
    if (IJQActionContext* const context = GetActionContext())
        context->SendSetActionLogTitleMessage(*this, Shown(ShownEscaped(GetActionLogTitle())));
}

QString TJQAction::GetActionPackage() const
{
    const auto service = TCoreIoC::TryResolve<ICoreActionService>();
    if (!service)
        return {};
    return FActionTypeID.isEmpty() ? service->GetPackageByName(GetActionName())
                                   : service->GetPackageByTypeID(FActionTypeID);
}

int TJQAction::GetImageIndex() const
{
    if (FImageIndex)
        return *FImageIndex;
    const auto service = TCoreIoC::TryResolve<ICoreActionService>();
    return service ? service->GetImageIndexByTypeID(FActionTypeID.isEmpty() ? ClassInfo().Name : FActionTypeID) : -1;
}

QString TJQAction::GetOriginalActionID() const
{
    return FOriginalActionID;
}

QString TJQAction::GetInstanceID() const
{
    return GetObjectID() + IntToStr(GetRunCount());
}

QString TJQAction::GetParentActionID() const
{
    const auto parent = ReportedParent(*this);
    return parent ? parent->GetObjectID() : QString();
}

QString TJQAction::GetParentInstanceID() const
{
    const auto parent = ReportedParent(*this);
    return parent ? parent->GetInstanceID() : QString();
}

QString TJQAction::GetEffectiveLockID() const
{
    const QString id = GetObjectLockID();
    return id.isEmpty() ? GetObjectID() : id;
}

void TJQAction::GetChildren(const TSerializeChildProc& proc)
{
    Inherited::GetChildren(proc);
    for (const auto& child : FChildren)
        proc(child);
    if (FHasDeclaredScripts)
        for (const auto& script : FScripts)
            if (!script->IsBlank())
                proc(script);
    for (const auto& monitor : FOutputMonitors)
        proc(monitor);
}

void TJQAction::AddChildObject(const TRef<TSerializableObject>& child)
{
    Inherited::AddChildObject(child);
    if (const auto action = Supports<TJQAction>(child))
        action->SetParent(RefTo(this));
    else if (const auto script = Supports<TBuildScript>(child))
        AddChildScript(script);
    else if (auto monitor = Supports<TJQActionOutputMonitor>(child))
        FOutputMonitors.push_back(std::move(monitor));
}

void TJQAction::Loaded()
{
    Inherited::Loaded();
    FOriginalActionID = GetObjectID();
    if (!FCustomDescription.isEmpty() && SameText(FCustomDescription, GetFormattedDescription()))
        FCustomDescription.clear();
    if (!FCustomLogTitle.isEmpty() && FCustomLogTitle == GetDescription())
        FCustomLogTitle.clear();
}

void TJQAction::ResetID()
{
    FOriginalActionID = GetObjectID();
    Inherited::ResetID();
}

void TJQAction::ResetAllIDs()
{
    Inherited::ResetAllIDs();
    FOriginalActionID = GetObjectID();
}

void TJQAction::RestoreID()
{
    SetObjectID(FOriginalActionID);
    Inherited::RestoreID();
}

TRef<TJQAction> TJQAction::CloneAction(bool includeChildren, const TRef<TSerializableObject>& newRoot, bool newIDs)
{
    const auto copy = std::static_pointer_cast<TJQAction>(CloneObject(*this, newRoot ? newRoot : GetRootObject()));
    while (!includeChildren && copy->GetHasChildActions())
        copy->FChildren.back()->SetParent(nullptr);
    if (newIDs)
        copy->ResetID();
    CloneBreakPoints(*this, *copy);
    return copy;
}

TRef<TActionBreakPoint> TJQAction::GetBreakPoint() const
{
    const std::lock_guard lock(FSharedMutex);
    return FBreakPoint;
}

TRef<TActionBreakPoint> TJQAction::CreateBreakPoint()
{
    const auto breakPoint = Create<TActionBreakPoint>();
    breakPoint->SetActionID(GetObjectID());
    AssignBreakPoint(breakPoint);
    return breakPoint;
}

void TJQAction::AssignBreakPoint(TRef<TActionBreakPoint> breakPoint)
{
    const std::lock_guard lock(FSharedMutex);
    FBreakPoint.swap(breakPoint);
}

void TJQAction::CloneBreakPoint(const TActionBreakPoint& breakPoint)
{
    AssignBreakPoint(breakPoint.Clone());
}

void TJQAction::RegisterDynamicProperty(const QString& name)
{
    const TPropertyInfo* property = ClassInfo().FindProperty(name);
    if (!property || !property->IsPublished)
        throw Exception("Cannot register dynamic property " + name + ". Property does not exist.");
    if (!FDynamicProperties.contains(name, Qt::CaseInsensitive))
        FDynamicProperties.append(name);
}

void TJQAction::UnRegisterDynamicProperty(const QString& name)
{
    FDynamicProperties.removeIf([&](const QString& each) { return SameText(each, name); });
}

void TJQAction::LoadDynamicProperties()
{
    const auto project = FDynamicProperties.isEmpty() ? nullptr : GetProject();
    if (!project)
        return;
    for (const QString& name : QStringList(FDynamicProperties)) {
        const QString text = project->ProjectInfoActionRetrieveValue(GetOriginalActionID(), name);
        if (!text.isEmpty())
            SetPropAsString(*this, *ClassInfo().FindProperty(name), text);
    }
}

bool TJQAction::SaveDynamicProperties()
{
    if (FDynamicProperties.isEmpty())
        return true;
    const auto project = GetProject();
    const QString id = GetOriginalActionID();
    if (!project || id.isEmpty())
        return Fail("Unable to persist property : " + FDynamicProperties.first() + " : ");
    // It tells a reader of the file whose values these are.
    project->ProjectInfoActionPersistValue(id, "Description", GetDescription());
    for (const QString& name : std::as_const(FDynamicProperties))
        project->ProjectInfoActionPersistValue(id, name, GetPropAsString(*this, *ClassInfo().FindProperty(name)));
    return true;
}

void TJQAction::BeforeDeletion()
{
    if (const auto project = GetProject())
        project->ProjectInfoActionClearPersistValues(GetOriginalActionID());
}

TRef<IJQProject> TJQAction::GetProject() const
{
    if (auto project = ProjectOfRoot(GetRootObject()))
        return project;
    // An action that no reader made belongs to the project of the tree it was put in.
    const auto parent = GetParent();
    return parent ? parent->GetProject() : nullptr;
}

TRef<IJQProject> TJQAction::ProjectOfRoot(const TRef<ISerializable>& root) const
{
    if (!root)
        return nullptr;
    const std::lock_guard lock(FSharedMutex);
    // The same control block is the same object: the weak reference keeps a dead root's block from being reused.
    if (FCastRoot.owner_before(root) || root.owner_before(FCastRoot) || FCastRoot.expired()) {
        FCastRoot = root;
        FRootProject = Supports<IJQProject>(root);
    }
    return FRootProject.lock();
}

TRef<IProjectObjectService> TJQAction::GetProjectObjectService() const
{
    const auto project = GetProject();
    return project ? project->GetProjectObjectService() : nullptr;
}

TRef<IPropertySetService> TJQAction::GetPropertySetService() const
{
    const auto project = GetProject();
    return project ? project->GetPropertySetService() : nullptr;
}

TRef<IFileSetService> TJQAction::GetFileSetService() const
{
    const auto project = GetProject();
    return project ? project->GetFileSetService() : nullptr;
}

QString TJQAction::GetProjectFileName() const
{
    const auto project = GetProject();
    return project ? project->GetFileName() : QString();
}

void TJQAction::SetProjectModified()
{
    if (const auto instance = RunningInstance(*this))
        instance->SetModified(true);
}

bool TJQAction::IsConsoleHost() const
{
    const auto instance = RunningInstance(*this);
    return instance && instance->GetIsConsole();
}

void TJQAction::Synchronize(const std::function<void()>& method)
{
    if (IsConsoleHost())
        method();
    else if (IJQActionContext* const context = GetActionContext())
        context->Synchronize(method);
}

TRef<IProcess> TJQAction::CreateProcess() const
{
    return TCoreIoC::Resolve<IProcess>();
}

} // namespace Quillax
