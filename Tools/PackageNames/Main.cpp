// A step of the build: `PackageNames PACKAGE...` writes beside each package in the program's folder the index of the
// names that it registers for a host that is no studio.

#include "Core/Application/PackageIndex.h"
#include "Core/Application/PackagesList.h"
#include "../BuildStep.h"

int main()
{
    using namespace Quillax;
    return RunBuildStep("PackageNames PACKAGE...", [](const QStringList& arguments) {
        QStringList lines;
        RecordRegisteredNames([&](const TRegisteredName& name) { lines.append(name.IndexLine()); });
        for (const QString& package : arguments) {
            lines.clear();
            const QString file = ExpandPackagePath(package + ".bpl");
            CorePackageLoaderService()->LoadPackage(file, *NewPackageLoadContext(false));
            lines.removeDuplicates();
            TPackageIndex::Write(file, lines);
        }
        RecordRegisteredNames(nullptr);
    });
}
