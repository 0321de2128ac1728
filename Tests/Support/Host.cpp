#include "Support/Host.h"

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
    CorePackageLoaderService()->LoadPackage(package.contains(u'/') ? package : package + ".bpl",
                                            *NewPackageLoadContext(_ISIDE()));
}

void UseShippedPackages()
{
    UseCore();
    CorePackageLoaderService()->LoadPackages(_ISIDE());
}

} // namespace Quillax::Test
