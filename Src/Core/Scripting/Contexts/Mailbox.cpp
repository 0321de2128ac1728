#include "Core/Scripting/Contexts/Mailbox.h"

#include "Platform/Base/Finally.h"

namespace Quillax {

void TCustomActionMailbox::Describe(TClassBuilder<Self>& type)
{
    type.Method("AttachMailbox", [](Self& self, const TVariant& other) { self.AttachMailbox(other.ToDispatch()); },
                {"Mailbox"});
    type.Method("DetachMailbox", [](Self& self, const TVariant& other) { self.DetachMailbox(other.ToDispatch()); },
                {"Mailbox"});
    type.Method("DeliverMessage", &Self::DeliverMessage, {"Message", "Context"});
}

void TCustomActionMailbox::SetOpener(TRef<IDispatch> opener)
{
    const std::lock_guard lock(FMutex);
    FOpener.swap(opener);
}

void TCustomActionMailbox::AttachMailbox(const TRef<IDispatch>& mailbox)
{
    const std::lock_guard lock(FMutex);
    if (mailbox && std::ranges::find(FAttached, mailbox) == FAttached.end())
        FAttached.push_back(mailbox);
}

void TCustomActionMailbox::DetachMailbox(const TRef<IDispatch>& mailbox)
{
    const std::lock_guard lock(FMutex);
    std::erase(FAttached, mailbox);
}

void TCustomActionMailbox::DeliverMessage(const TVariant& message, const TVariant& context)
{
    // Two mailboxes that are attached to each other would pass a message back and forth for ever.
    thread_local std::vector<const TCustomActionMailbox*> delivering;
    if (std::ranges::find(delivering, this) != delivering.end())
        return;
    const auto [opener, attached] = [this] {
        const std::lock_guard lock(FMutex);
        return std::pair(FOpener, FAttached);
    }();
    if (opener)
        CallMethod(*opener, "OnMailReceived", {message});

    delivering.push_back(this);
    const TFinally done([] { delivering.pop_back(); });
    for (const auto& mailbox : attached)
        CallMethod(*mailbox, "DeliverMessage", {message, context});
}

} // namespace Quillax
