#include "Core/Project/Files/Container.h"

#include "Core/Project/Files/ProjectReader.h"
#include "Platform/Files/SafeReplace.h"
#include "Platform/System/Settings.h"
#include "Platform/Zip/Zip.h"

namespace Quillax {
namespace {

QString EntryName(TProjectFileVersion version)
{
    constexpr const char* names[] = {"", "project.jqp", "project.jqp2", "project.jqp6", "project.jqp7", "project.jqp8"};
    return names[int(version)];
}

} // namespace

void ZipProject(const QString& fileName, const QByteArray& project, bool usePassword)
{
    const QString password = usePassword ? Settings().ContainerPassword : QString();
    WriteAllBytes(fileName, MakeZip({{EntryName(cCurrentProjectFileVersion), project}}, password), {.Sync = true});
}

QByteArray UnzipProject(const QString& fileName, TProjectFileVersion version)
{
    const TZipReader archive(ReadAllBytes(fileName, "project"), Settings().ContainerPassword);
    const QStringList names = archive.Names();
    const qsizetype index = names.indexOf(EntryName(version));
    const QByteArray project = index >= 0 ? archive.Extract(index) : QByteArray();
    return project.isEmpty() && !names.isEmpty() ? archive.Extract(0) : project;
}

} // namespace Quillax
