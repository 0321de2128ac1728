#pragma once

#include "Core/Interfaces/PropertySets.h"
#include "Core/ProjectObjects/StoredProjectObject.h"

namespace Quillax {

/// A property set whose values are its published properties. A kind is its description, `TypeName` and `Reset`.
class TJQPropertySetObject : public TStoredProjectObject<IPropertySet> {
    QUILLAX_CLASS(TJQPropertySetObject, TSerializableObject);

public:
    QString GetCategory() const override { return PropertySetCategory; }
    void Reset() override {}
    /// Raises; every kind has its own.
    QString ToString() const override;

    bool HasProperty(const QString& name) const override { return FindOffered(name) != nullptr; }
    QString GetPropertyAsString(const QString& name, bool raiseExceptions) const override;
    /// Never raises for a property that the set does not offer.
    void SetPropertyAsString(const QString& name, const QString& value, bool raiseExceptions) override;
    TValueAcceptance CanAcceptValue(const QString& name, const QString& value) const override;
    QString GetPropertyAlias(const QString& name) const override { return name; }

    QString GetPropertyList() const override { return GetPropertyListEx(false); }
    QStringList GetMemberNames() const override;
    QString GetPropertyListEx(bool excludeOptions) const override;
    TStrings& GetExcludedProperties() override { return FExcluded; }
    /// Keeps a property out of the lists. It can still be read and written.
    void HideProperty(const QString& name) { FHidden.insert(name); }

protected:
    /// Removes the properties that steer the set and are no values.
    virtual void ExcludeOptions(QStringList& /*names*/) const {}

    /// Whether a text will do for a value of that kind. The empty text is a Boolean.
    static TValueAcceptance AcceptanceOf(TTypeKind kind, const QString& value);

private:
    const TPropertyInfo* FindOffered(const QString& name) const;

    TStrings FExcluded;
    TNameSet FHidden;
};

} // namespace Quillax
