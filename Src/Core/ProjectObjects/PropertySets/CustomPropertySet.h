#pragma once

#include "Core/Interfaces/ActionCapabilities.h"
#include "Core/Object/CustomDefaults.h"
#include "Core/ProjectObjects/PropertySets/PropertySet.h"
#include "Core/ProjectObjects/PropertySets/PropertyStore.h"
#include "Platform/Values/Dispatch.h"

namespace Quillax {

/// A property set of a kind that an action package defines. Its values live in a store, so it binds their names for
/// scripts itself.
class TJQCustomPropertySetObject : public TJQPropertySetObject,
                                   public ISerializeAs,
                                   public ICustomPropertyObject,
                                   public ICustomPropertyDefaults,
                                   public IHasPropertyStore,
                                   public IDispatch {
    QUILLAX_CLASS(TJQCustomPropertySetObject, TJQPropertySetObject);

public:
    /// What files call the sets of a kind: "propertyset.mykind" for "My Kind".
    static QString SerializeNameFor(const QString& typeName);

    QString TypeName() const override { return FTypeName; }
    /// Takes on the registered definition of that name, if there is one.
    void SetCustomPropertySetTypeName(const QString& typeName);
    /// Starts over with the definition's properties and their default values.
    void Setup(const IJQUserPropertySetDef& definition);
    TRef<IPropertyStore> GetPropertyStore() const override { return FStore; }

    QString ToString() const override { return {}; }
    bool HasProperty(const QString& name) const override { return FStore->IndexOf(name) >= 0; }
    QString GetPropertyAsString(const QString& name, bool raiseExceptions) const override;
    void SetPropertyAsString(const QString& name, const QString& value, bool raiseExceptions) override;
    TValueAcceptance CanAcceptValue(const QString& name, const QString& value) const override;
    QString GetPropertyList() const override;

    QString GetSerializeAs() const override { return SerializeNameFor(FTypeName); }
    /// Drops a value that the definition no longer has.
    void UpdateProperty(const QString& name, const QString& value) override { SetPropertyAsString(name, value, false); }
    void WriteProperties(const ICustomPropertyWriter& write) override;
    bool HasDefaultText(const QString& name) const override { return FNamesWithDefault.contains(name); }

    TDispID GetIDOfName(const QString& name) override;
    HRESULT Invoke(TDispID id, TInvokeFlags flags, std::span<TVariant> arguments, TVariant& result,
                   TExcepInfo& error) override;

private:
    TRef<IProperty> Find(const QString& name, bool raiseExceptions) const;
    HRESULT InvokeMethod(TDispID id, std::span<TVariant> arguments, TVariant& result);

    QString FTypeName;
    TNameSet FNamesWithDefault;
    const TRef<IPropertyStore> FStore = Create<TPropertyStore>();
};

} // namespace Quillax
