#pragma once

#include "Core/Actions/Lists/ListObject.h"
#include "Core/ProjectObjects/TypeTable.h"

namespace Quillax {

/// The kinds of list, by type name. It begins with `TJQListObject`.
class TJQListTypeRegistry {
public:
    TJQListTypeRegistry() { RegisterListType(TJQListObject::StaticClassInfo()); }

    /// Does nothing when the class's type name is taken.
    void RegisterListType(const TClassInfo& listClass);
    QStringList GetListTypeNames() const { return FTypes.Names(); }
    /// Null for an unknown name.
    const TClassInfo* FindListType(const QString& typeName) const { return FTypes.Find(typeName); }

private:
    TTypeTable<const TClassInfo*> FTypes;
};

using IJQListTypeRegistry = TJQListTypeRegistry;
using IJQListList = TNamedObjectList<IJQList>;

/// For a studio's list pickers.
class TJQListDesignServices {
public:
    /// The lists of the project being edited whose type is named in the comma text; all of them when that is empty.
    TRef<IJQListList> GetLists(const QString& typeFilter) const;
};

using IJQListDesignServices = TJQListDesignServices;

IJQListTypeRegistry& JQListTypeRegistry();
const IJQListDesignServices& JQListDesignServices();

} // namespace Quillax
