#pragma once

// How property sets are made and found.

#include "Core/Interfaces/PropertySets.h"
#include "Core/ProjectObjects/ProjectObjectService.h"
#include "Core/ProjectObjects/TypeTable.h"

namespace Quillax {

/// The kinds of property set by their type names. Filled while packages load and only read afterwards.
class TJQPropertySetTypeRegistry : public TObject {
public:
    /// A descendant of `TJQPropertySetObject`.
    void RegisterPropertySetClass(const TClassInfo& type);
    /// Also lets readers know the sets of that kind.
    void RegisterUserPropertySetDef(const TRef<IJQUserPropertySetDef>& definition);

    QStringList GetPropertySetTypes() const { return FKinds.Names(); }
    /// Both give null for an unknown name.
    TRef<IPropertySet> CreatePropertySet(const QString& typeName) const;
    TRef<IJQUserPropertySetDef> GetUserPropertySetDef(const QString& typeName) const;

private:
    struct TKind {
        const TClassInfo* Class = nullptr;
        TRef<IJQUserPropertySetDef> Definition;
    };

    TTypeTable<TKind> FKinds;
};

class TJQPropertySetList : public IPropertySetList {
    QUILLAX_CLASS(TJQPropertySetList, TObject);

public:
    using IPropertySetList::IPropertySetList;
};

class TJQPropertySetServiceImpl : public TObject, public IPropertySetService {
    QUILLAX_CLASS(TJQPropertySetServiceImpl, TObject);

public:
    explicit TJQPropertySetServiceImpl(TProjectObjectScope scope) : FScope(std::move(scope)) {}

    TRef<IPropertySetList> GetPropertySetList(const QString& typeNames) const override;
    TRef<IPropertySet> GetPropertySetByName(const QString& name) const override;
    int GetPropertySetIndex(const QString& name) const override;
    TRef<IPropertySet> GetPropertySetByIndex(int index) const override;

private:
    TProjectObjectScope FScope;
};

/// The property sets of the project that the studio is editing.
class TPropertySetDesignService : public TObject {
    QUILLAX_CLASS(TPropertySetDesignService, TObject);

public:
    TRef<IPropertySetList> GetPropertySetList(const QString& typeNames) const;
};

using IJQPropertySetTypeRegistry = TJQPropertySetTypeRegistry;
using IPropertySetDesignService = TPropertySetDesignService;

struct TPropertySetServices {
    static TRef<IPropertySetDesignService> DesignService();
    static TRef<IJQPropertySetTypeRegistry> TypeRegistry();
};

} // namespace Quillax
