#pragma once

#include "Core/ProjectObjects/StoredProjectObject.h"
#include "Core/ProjectObjects/TypeTable.h"
#include "Platform/Xml/Xml.h"

namespace Quillax {

inline const QString XMLObjectCategory = u"XMLObject"_s;

/// A named XML document. Only the name is stored.
class TJQXMLObject : public TStoredProjectObject<IProjectObject> {
    QUILLAX_CLASS(TJQXMLObject, TSerializableObject);

public:
    TXmlDocument XMLObject;
    /// The file that the document came from.
    QString SourceFile;

    virtual QString TypeName() const { return u"BaseXMLObject"_s; }
    QString GetCategory() const override { return XMLObjectCategory; }
    void Reset() override {}
};

using IJQXMLObject = TJQXMLObject;
using IJQXMLObjectList = TNamedObjectList<IJQXMLObject>;

/// The XML objects of the project that the studio is editing.
class TJQXMLObjectDesignServices : public TObject {
public:
    /// Those whose type is named in the comma text; all of them when that is empty.
    TRef<IJQXMLObjectList> GetXMLObjectList(const QString& typeNames) const;
};

/// The descendants of `TJQXMLObject` by their type names.
class TJQXMLObjectTypeRegistry : public TObject {
public:
    void RegisterXMLObjectClass(const TClassInfo& type);
    QStringList GetClassList() const { return FClasses.Names(); }
    /// Null for an unknown name.
    const TClassInfo* GetClass(const QString& typeName) const { return FClasses.Find(typeName); }

private:
    TTypeTable<const TClassInfo*> FClasses;
};

using IJQXMLObjectDesignServices = TJQXMLObjectDesignServices;
using IJQXMLObjectTypeRegistry = TJQXMLObjectTypeRegistry;

/// The two services of the container, without naming it.
struct TXMLObjectDesignService {
    static TRef<IJQXMLObjectList> GetXMLObjectList(const QString& typeNames);
};

struct TXMLObjectTypeRegistry {
    static void RegisterXMLObjectClass(const TClassInfo& type);
    static QStringList GetClassList();
    static const TClassInfo* GetClass(const QString& typeName);
};

} // namespace Quillax
