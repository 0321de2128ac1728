// A step of the build: `HelpPages FOLDER [PACKAGE]...` writes the quick help of the core's and those packages' actions.

#include "Core/ActionBase/DesignSupport/QuickHelp.h"
#include "Core/Interfaces/Packages.h"
#include "../BuildStep.h"

int main()
{
    using namespace Quillax;
    return RunBuildStep("HelpPages FOLDER [PACKAGE]...", [](const QStringList& arguments) {
        for (const QString& package : arguments.mid(1))
            CorePackageLoaderService()->LoadPackage(package + ".bpl", *NewPackageLoadContext(false));
        WriteQuickHelpPages(arguments.first());
    });
}
