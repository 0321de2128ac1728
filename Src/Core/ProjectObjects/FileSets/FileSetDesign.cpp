/*
 * Serves the design-time side of file sets: it lists them, resolves their services from the
 * container on each call, and decides what code completion shows.
 */
#include "Core/ProjectObjects/FileSets/FileSetDesign.h"

#include "Core/Object/IoC.h"
#include "Core/ProjectObjects/FileSets/FileSet.h"
#include "Core/ProjectObjects/ProjectObjectList.h"

namespace Quillax {

TRef<IJQFileSetList> TJQFileSetDesignServices::GetFileSetList() const
{
    return Create<IJQFileSetList>(DesignTimeObjects<IJQFileSet>(FileSetCategory));
}

TRef<IJQFileSetDesignServices> TCoreFileSets::DesignService()
{
    return TCoreIoC::Resolve<IJQFileSetDesignServices>();
}

TRef<IJQFileSetFilterRegistry> TCoreFileSets::FilterRegistry()
{
    return TCoreIoC::Resolve<IJQFileSetFilterRegistry>();
}

bool TFileSetCodeCompletion::IsFileSetClass(const TClassInfo& type)
{
    // Compares addresses, so a class derived from the file set does not count.
    return &type == &TJQFileSetObject::StaticClassInfo();
}

bool TFileSetCodeCompletion::ShowInCodeCompletion(const QString& propertyName)
{
    // The read-only counterparts stay visible, such as IncludePatterns for PatternList and
    // ExpandedBaseDirectory for BaseDirectory.
    return !MatchText(propertyName, {u"BaseDirectory", u"PatternList", u"ExcludePatternList", u"FilterList"});
}

} // namespace Quillax
