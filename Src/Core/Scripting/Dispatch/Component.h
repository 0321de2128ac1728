#pragma once

#include "Platform/Reflection/ClassBuilder.h"

namespace Quillax {

/// An event that a component publishes. Its handler gets the sender's further arguments, and changes those that the
/// event's type passes by reference.
struct TComponentEvent {
    using THandler = std::function<void(TObject& sender, std::span<TVariant> arguments)>;

    QString TypeName; ///< "TNotifyEvent"; see EventWrappers.h.
    THandler Handler;
};

/// A page or control as scripts see it: the components that it owns are its members, and its events can be routed to
/// script procedures.
class TComponent : public TObject {
    QUILLAX_CLASS(TComponent, TObject);

public:
    QString Name;
    std::vector<TRef<TComponent>> Components;
    TNameMap<TComponentEvent> Events;
};

} // namespace Quillax
