#pragma once

#include "Core/Interfaces/Forward.h"

#include <vector>

namespace Quillax {

/// A design-time assistant that inserts prepared actions into the list being edited.
class IWizard : public virtual IInterface {
public:
    virtual void Execute() = 0;
};

/// What a studio host does for wizards.
class IWizardService : public virtual IInterface {
public:
    using TActions = std::vector<TRef<TJQAction>>;

    virtual const TClassInfo& GetActionClass(const QString& actionName) = 0;
    virtual int InsertActionsInCurrentList(const TActions& actions, int actionCount) = 0;
    virtual void DefineProjectVariable(const QString& name, const QString& groupName, const QString& defaultValue) = 0;
    virtual void RegisterWizardClass(const TClassInfo& wizardClass, const QString& menuText, const QString& menuHint,
                                     const QString& bitmapResourceID, bool requiresProject) = 0;
    virtual TActions GetActionsOfType(const TClassInfo& actionClass) = 0;
    virtual void MarkSelectedProjectAsModified() = 0;
};

/// The wizards' way to the host's service. Without one, every operation does nothing.
class TCoreWizardService {
public:
    /// Null takes the service away again.
    static void Install(TRef<IWizardService> service);

    /// Without a service, the class of `TObject`.
    static const TClassInfo& GetActionClass(const QString& actionName);
    static int InsertActionsInCurrentList(const IWizardService::TActions& actions, int actionCount);
    static void DefineProjectVariable(const QString& name, const QString& groupName, const QString& defaultValue);
    static void RegisterWizardClass(const TClassInfo& wizardClass, const QString& menuText, const QString& menuHint,
                                    const QString& bitmapResourceID, bool requiresProject);
    static IWizardService::TActions GetActionsOfType(const TClassInfo& actionClass);
    static void MarkSelectedProjectAsModified();
};

} // namespace Quillax
