/*
 * Starts the core and loads packages into the test process; the loading functions call `UseCore`
 * themselves, so a test may begin with whichever it needs.
 */
#include "Support/Host.h"

#include "Core/ActionBase/ActionService.h"
#include "Core/Application/Init.h"
#include "Core/Interfaces/Packages.h"
#include "Core/Utils/Product.h"

namespace Quillax::Test {

void UseCore()
{
    InitCore();
}

void UseStudio()
{
    SetIsIDE(true);
    UseCore();
}

void UsePackage(const QString& package)
{
    UseCore();
    // "JQFile" becomes "JQFile.bpl", while a text with a slash is taken as a path and passed on
    // unchanged.
    CorePackageLoaderService()->LoadPackage(package.contains(u'/') ? package : package + ".bpl",
                                            *NewPackageLoadContext(_ISIDE()));
}

std::vector<const TClassInfo*> RegisteredActionClasses(const QString& package)
{
    struct TListener : TObject, IActionRegistrationNotifier {
        void ActionTypeRegistered(const TJQActionTypeData& type) override { Classes.push_back(type.ActionClass); }
        void ActionTypeRemoved(const QString&) override {}

        std::vector<const TClassInfo*> Classes;
    };
    UseCore();
    const auto listener = Create<TListener>();
    // Listening starts before the load, because the registrations happen during it.
    ActionService()->AddRegistrationNotifier(listener, false);
    UsePackage(package);
    ActionService()->RemoveRegistrationNotifier(listener);
    return listener->Classes;
}

void UseShippedPackages()
{
    UseCore();
    CorePackageLoaderService()->LoadPackages(_ISIDE());
}

} // namespace Quillax::Test
