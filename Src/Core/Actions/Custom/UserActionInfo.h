#pragma once

#include "Core/Interfaces/ActionCapabilities.h"
#include "Core/Stepping/ActionInfo.h"

namespace Quillax {

/// The "Action" object of a user-defined action. Its late-bound properties are "Enabled", "IgnoreFailure",
/// "Description" and the action's own; the methods of its base ("Get_Comment") reach the other settings.
class TJQUserActionInfo : public TJQActionInfo {
public:
    TJQUserActionInfo(const TRef<TJQAction>& action, const TRef<IPropertyStore>& properties);

    TDispID GetIDOfName(const QString& name) override;
    HRESULT Invoke(TDispID id, TInvokeFlags flags, std::span<TVariant> arguments, TVariant& result,
                   TExcepInfo& error) override;

private:
    HRESULT Access(TDispID id, const TVariant* newValue, TVariant& result);

    const TRef<IPropertyStore> FProperties;
};

} // namespace Quillax
