#pragma once

#include "Core/Interfaces/ProjectObjects.h"
#include "Platform/Base/Enum.h"
#include "Platform/Text/StringList.h"

namespace Quillax {

inline const QString PropertySetCategory = u"PropertySetObject"_s;

QUILLAX_EXCEPTION(EPropertySetException, Exception);

/// A property's answer to a value that it is offered.
struct TValueAcceptance {
    bool Accepted = false;
    /// "Integer"; empty for a property that the set does not offer.
    QString TypeName;
};

/// A named group of typed values, such as version numbers. Names of properties ignore case.
class IPropertySet : public IProjectObject {
public:
    /// The kind of set: "Win32 Version Numbers".
    virtual QString TypeName() const = 0;
    virtual QString ToString() const = 0;

    virtual bool HasProperty(const QString& name) const = 0;
    /// Always raises for an excluded property; for an unknown one only when asked to.
    virtual QString GetPropertyAsString(const QString& name, bool raiseExceptions) const = 0;
    virtual void SetPropertyAsString(const QString& name, const QString& value, bool raiseExceptions) = 0;
    virtual TValueAcceptance CanAcceptValue(const QString& name, const QString& value) const = 0;
    /// What files outside the project call the property.
    virtual QString GetPropertyAlias(const QString& name) const = 0;

    /// The names of the values, as comma text.
    virtual QString GetPropertyList() const = 0;
    /// The sorted names of the object's own published properties, and the same as comma text.
    virtual QStringList GetMemberNames() const = 0;
    virtual QString GetPropertyListEx(bool excludeOptions) const = 0;
    /// The properties that the set is not to offer.
    virtual TStrings& GetExcludedProperties() = 0;
};

using IPropertySetList = TNamedObjectList<IPropertySet>;

/// A project's property sets. Its indexes count the project's own, then those of the project it was copied from. What
/// is not found is null, or -1.
class IPropertySetService : public virtual IInterface {
public:
    /// The project's own sets whose type is named in the comma text; all of them when that is empty.
    virtual TRef<IPropertySetList> GetPropertySetList(const QString& typeNames) const = 0;
    virtual TRef<IPropertySet> GetPropertySetByName(const QString& name) const = 0;
    virtual int GetPropertySetIndex(const QString& name) const = 0;
    virtual TRef<IPropertySet> GetPropertySetByIndex(int index) const = 0;
};

/// The type of a property that an action package defines.
QUILLAX_ENUM(TJQUserActionPropertyType, ptString, ptStrings, ptInteger, ptBoolean, ptDateTime, ptDouble);

struct TUserPropertyDefinition {
    QString Name;
    TJQUserActionPropertyType Type = TJQUserActionPropertyType::ptString;
    QString DefaultValue;
};

/// A kind of property set that an action package defines.
class IJQUserPropertySetDef : public virtual IInterface {
public:
    virtual QString GetTypeName() const = 0;
    virtual std::vector<TUserPropertyDefinition> GetPropertyDefinitions() const = 0;
};

} // namespace Quillax
