#pragma once

#include "Platform/Base/Object.h"
#include "Platform/Threads/Event.h"

namespace Quillax {

/// A request to stop, as the work that should stop sees it.
class ICancellationToken : public virtual IInterface {
public:
    /// Set while cancelled. Pass it to any wait, `Subscribe` to it, or poll its `Descriptor()`.
    virtual const TEvent& GetHandle() const = 0;

    bool IsCancelled() const { return GetHandle().IsSet(); }
    /// True when cancelled, false when the deadline passed first.
    bool WaitFor(TDeadline deadline = {}) const { return GetHandle().WaitFor(deadline); }
};

/// A token together with the right to cancel it.
class ICancellationTokenManage : public ICancellationToken {
public:
    virtual void Cancel() = 0;
    virtual void Reset() = 0;
};

class TCancellationToken : public TObject, public ICancellationTokenManage {
public:
    const TEvent& GetHandle() const override { return FEvent; }
    void Cancel() override { FEvent.Set(); }
    void Reset() override { FEvent.Reset(); }

private:
    TEvent FEvent;
};

/// The event of a token that may be missing, as the waits take it.
inline const TEvent* HandleOf(const ICancellationToken* token)
{
    return token ? &token->GetHandle() : nullptr;
}

} // namespace Quillax
