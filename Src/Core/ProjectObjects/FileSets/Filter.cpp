/*
 * Holds what the kinds of filter share: the rounding of file times, the scriptable filter list and
 * the registry that creates filters by type name. `AddFilter` asks the registry for a new filter
 * and appends it to the list.
 */
#include "Core/ProjectObjects/FileSets/Filter.h"

#include "Core/ProjectObjects/FileSets/FileSetDesign.h"

namespace Quillax {
namespace {

// The type name comes from a virtual method, so an instance is created just to ask for it.
QString TypeNameOf(const TClassInfo& filterClass)
{
    return As<IJQFileSetFilter>(*filterClass.CreateInstance()).GetTypeName();
}

} // namespace

std::chrono::sys_seconds ToFileSetTime(TFileTime time)
{
    // Rounds down, so 10:00:03.7 becomes 10:00:02.
    return std::chrono::floor<std::chrono::duration<std::int64_t, std::ratio<2>>>(time);
}

void TJQFileSetFilterBase::Describe(TClassBuilder<Self>& type)
{
    type.Property("FilterTypeName", &Self::GetTypeName);
}

void TJQFileSetFilterList::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("fileset.filterlist");
    type.Method("AddFilter", &Self::AddFilter, {"TypeName"});
    DescribeItems(type, "GetFilter");
}

TVariant TJQFileSetFilterList::AddFilter(const QString& typeName)
{
    const auto filter = TCoreFileSets::FilterRegistry()->CreateFilter(typeName);
    return OrMissing(filter ? Append(filter) : nullptr);
}

void TJQFileSetFilterRegistry::RegisterFilterClass(const TClassInfo& filterClass)
{
    FClasses.Add(TypeNameOf(filterClass), &filterClass);
}

void TJQFileSetFilterRegistry::RegisterFrameClass(const TClassInfo& filterClass, const TClassInfo& frameClass)
{
    // Filed under the name of the filter, not of the frame, so one type name finds both.
    FFrames.Add(TypeNameOf(filterClass), &frameClass);
}

TRef<IJQFileSetFilter> TJQFileSetFilterRegistry::CreateFilter(const QString& typeName) const
{
    const TClassInfo* type = FClasses.Find(typeName);
    return type ? Supports<IJQFileSetFilter>(type->CreateInstance()) : nullptr;
}

} // namespace Quillax
