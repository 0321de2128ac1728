#include "Core/Interfaces/Packages.h"

#include "Core/Object/IoC.h"
#include "Platform/Text/Text.h"

namespace Quillax {

void TPackageList::LoadFromCommaDelimitedList(const QString& text)
{
    QStringList names = text.split(u';');
    if (names.last().isEmpty())
        names.removeLast();
    for (const QString& name : names)
        Entries.push_back({.Name = name});
}

int TPackageList::PackageIndex(const QString& name) const
{
    const auto found = std::ranges::find_if(Entries, [&](const TEntry& entry) { return SameText(entry.Name, name); });
    return found == Entries.end() ? -1 : int(found - Entries.begin());
}

bool TPackageList::PackageInList(const QString& name, bool checkLoaded) const
{
    return std::ranges::any_of(
        Entries, [&](const TEntry& entry) { return SameText(entry.Name, name) && (entry.Module || !checkLoaded); });
}

void TPackageList::RemovePackage(const QString& name)
{
    if (const int index = PackageIndex(name); index >= 0)
        Entries.erase(Entries.begin() + index);
}

TRef<ICorePackageLoaderService> CorePackageLoaderService()
{
    return TCoreIoC::Resolve<ICorePackageLoaderService>();
}

} // namespace Quillax
