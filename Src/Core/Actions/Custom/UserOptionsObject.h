#pragma once

#include "Core/Interfaces/ActionCapabilities.h"
#include "Core/Options/OptionsObject.h"
#include "Platform/Values/Dispatch.h"

namespace Quillax {

class TJQUserOptionsDef;

/// The values of a package's option set, kept under its title. To scripts it is its property store.
class TJQUserOptionsObject : public TJQOptionsObject,
                             public ICustomOptionsObjectConfigure,
                             public IHasPropertyStore,
                             public IDispatch {
    QUILLAX_CLASS(TJQUserOptionsObject, TJQOptionsObject);

public:
    TJQUserOptionsObject();
    static TOptionsIdentity IdentityOf(const TJQUserOptionsDef& definition);

    const QString& GetOptionTypeID() const { return FOptionTypeID; }
    /// An ID whose package has been unloaded gives options without values, named by that ID.
    void SetOptionTypeID(const QString& id) override;
    void SetOptionType(TJQOptionType type) override { Identity().Type = type; }
    TRef<IPropertyStore> GetPropertyStore() const override { return FPropertyStore; }

    void LoadOptions(IJQOptionsReader& reader) override;
    void SaveOptions(IJQOptionsWriter& writer) override;
    /// Whether a value differs from the stored one, or is not stored yet.
    bool IsModified() const override;

    TDispID GetIDOfName(const QString& name) override;
    HRESULT Invoke(TDispID id, TInvokeFlags flags, std::span<TVariant> arguments, TVariant& result,
                   TExcepInfo& error) override;

private:
    TRef<IDispatch> StoreForScripts() const;

    const TRef<IPropertyStore> FPropertyStore;
    QString FOptionTypeID;
};

using IJQCustomOptionsObject = TJQUserOptionsObject;

} // namespace Quillax
