/*
 * Provides the shared registry of list types and the design-time lookup of lists, each as a static
 * built on first use.
 */
#include "Core/Actions/Lists/ListServices.h"

#include "Core/ProjectObjects/ProjectObjectList.h"

namespace Quillax {

void TJQListTypeRegistry::RegisterListType(const TClassInfo& listClass)
{
    // TypeName is virtual, so an instance is created just to ask for the name.
    FTypes.Add(As<IJQList>(*listClass.CreateInstance()).TypeName(), &listClass);
}

TRef<IJQListList> TJQListDesignServices::GetLists(const QString& typeFilter) const
{
    return Create<IJQListList>(OfTypes(DesignTimeObjects<IJQList>(ListCategory), typeFilter));
}

IJQListTypeRegistry& JQListTypeRegistry()
{
    static TJQListTypeRegistry registry;
    return registry;
}

const IJQListDesignServices& JQListDesignServices()
{
    static const TJQListDesignServices services;
    return services;
}

} // namespace Quillax
