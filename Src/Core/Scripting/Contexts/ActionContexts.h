#pragma once

#include "Core/Scripting/Dispatch/DispatchBase.h"

namespace Quillax {

class TJQActionInfo;
class TPropertyStore;

/// The "Context" that the code of a user-defined action gets for one call. Its operations are the private ones of the
/// "Action" object. That code may keep it for longer than the call; it raises from then on.
class TCustomActionContext : public TJQInterfacedDispatchWrapper {
    QUILLAX_CLASS(TCustomActionContext, TObject);

public:
    /// The three services come from the action. `TContextCall` pairs these two.
    void Attach(TRef<TJQActionInfo> action, TRef<TPropertyStore> properties);
    void Detach() { Attach(nullptr, nullptr); }

    TRef<TJQActionInfo> GetAction() const;
    TRef<TPropertyStore> GetProperties() const;

private:
    mutable std::mutex FMutex;
    TRef<TJQActionInfo> FAction;
    TRef<TPropertyStore> FProperties;
};

// The kinds tell native code which call it is in. They have the same members.
class TCustomActionExecuteContext : public TCustomActionContext {};
class TCustomActionValidateContext : public TCustomActionContext {};
class TCustomActionDesignTimeContext : public TCustomActionContext {};
class TCustomActionMailboxContext : public TCustomActionContext {};

using ICustomActionExecuteContext = TCustomActionExecuteContext;
using ICustomActionValidateContext = TCustomActionValidateContext;
using ICustomActionDesignTimeContext = TCustomActionDesignTimeContext;
using ICustomActionMailboxContext = TCustomActionMailboxContext;

/// A new context, attached for the length of a scope: `const TContextCall<ICustomActionExecuteContext> call(info,
/// store);`
template <class TContext>
class TContextCall {
public:
    TContextCall(TRef<TJQActionInfo> action, TRef<TPropertyStore> properties)
    {
        Context->Attach(std::move(action), std::move(properties));
    }
    TContextCall(const TContextCall&) = delete;
    ~TContextCall() { Context->Detach(); }

    const TRef<TContext> Context = Create<TContext>();
};

} // namespace Quillax
