#include "Core/Stepping/WizardService.h"

#include <mutex>

namespace Quillax {

namespace {

constinit std::mutex ServiceLock;
constinit TRef<IWizardService> InstalledService;

TRef<IWizardService> Service()
{
    const std::lock_guard lock(ServiceLock);
    return InstalledService;
}

} // namespace

void TCoreWizardService::Install(TRef<IWizardService> service)
{
    const std::lock_guard lock(ServiceLock);
    InstalledService.swap(service);
}

const TClassInfo& TCoreWizardService::GetActionClass(const QString& actionName)
{
    const auto service = Service();
    return service ? service->GetActionClass(actionName) : TObject::StaticClassInfo();
}

int TCoreWizardService::InsertActionsInCurrentList(const IWizardService::TActions& actions, int actionCount)
{
    const auto service = Service();
    return service ? service->InsertActionsInCurrentList(actions, actionCount) : 0;
}

void TCoreWizardService::DefineProjectVariable(const QString& name, const QString& groupName,
                                               const QString& defaultValue)
{
    if (const auto service = Service())
        service->DefineProjectVariable(name, groupName, defaultValue);
}

void TCoreWizardService::RegisterWizardClass(const TClassInfo& wizardClass, const QString& menuText,
                                             const QString& menuHint, const QString& bitmapResourceID,
                                             bool requiresProject)
{
    if (const auto service = Service())
        service->RegisterWizardClass(wizardClass, menuText, menuHint, bitmapResourceID, requiresProject);
}

IWizardService::TActions TCoreWizardService::GetActionsOfType(const TClassInfo& actionClass)
{
    const auto service = Service();
    return service ? service->GetActionsOfType(actionClass) : IWizardService::TActions();
}

void TCoreWizardService::MarkSelectedProjectAsModified()
{
    if (const auto service = Service())
        service->MarkSelectedProjectAsModified();
}

} // namespace Quillax
