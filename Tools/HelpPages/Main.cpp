// A step of the build: `HelpPages FOLDER [PACKAGE]...` writes the quick help of the core's and those packages' actions.

#include "Core/Actions/DesignSupport/QuickHelp.h"
#include "Core/Application/Init.h"
#include "Core/Interfaces/Packages.h"
#include "Platform/System/Console.h"

int main()
try {
    using namespace Quillax;
    const QStringList arguments = ProgramArguments();
    if (arguments.isEmpty())
        throw Exception("Usage: HelpPages FOLDER [PACKAGE]...");
    InitCore();
    for (const QString& package : arguments.mid(1))
        CorePackageLoaderService()->LoadPackage(package + ".bpl", *NewPackageLoadContext(false));
    WriteQuickHelpPages(arguments.first());
    return 0;
} catch (const std::exception& error) {
    WriteToConsole(Quillax::TConsoleStream::Error, Quillax::MessageOf(error) + u'\n');
    return 1;
}
