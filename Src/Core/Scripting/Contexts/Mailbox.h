#pragma once

#include "Core/Scripting/Dispatch/DispatchBase.h"

namespace Quillax {

/// An action's end of the exchange of messages with the object that implements it. That object has the same three
/// operations. Safe on any thread; a message is delivered on its sender's.
class TCustomActionMailbox : public TJQInterfacedDispatchWrapper {
    QUILLAX_CLASS(TCustomActionMailbox, TObject);

public:
    /// The object whose "OnMailReceived" gets each message.
    void SetOpener(TRef<IDispatch> opener);

    /// An attached mailbox gets each message too, after the opener.
    void AttachMailbox(const TRef<IDispatch>& mailbox);
    void DetachMailbox(const TRef<IDispatch>& mailbox);
    void DeliverMessage(const TVariant& message, const TVariant& context);

private:
    std::mutex FMutex;
    TRef<IDispatch> FOpener;
    std::vector<TRef<IDispatch>> FAttached;
};

using ICustomActionMailbox = TCustomActionMailbox;

} // namespace Quillax
