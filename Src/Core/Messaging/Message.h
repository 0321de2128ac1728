#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

namespace Quillax {

/// A posted record: any plain struct with a `static constexpr std::uint32_t MsgID`. All its receivers share it.
class IMessage {
public:
    virtual ~IMessage() = default;
    virtual std::uint32_t ID() const = 0;
    virtual const void* MessagePtr() const = 0;
    /// Whether the record holds nothing but values, so that it may end on any thread at any time.
    virtual bool HoldsValuesOnly() const = 0;

    /// The record, or null when it is of another type.
    template <class TRecord>
    const TRecord* As() const
    {
        return ID() == TRecord::MsgID ? static_cast<const TRecord*>(MessagePtr()) : nullptr;
    }
};

using TMessageRef = std::shared_ptr<const IMessage>;

template <class TRecord>
class TZQMessageWrapper final : public IMessage {
public:
    explicit TZQMessageWrapper(TRecord&& record) : FRecord(std::move(record)) {}
    std::uint32_t ID() const override { return TRecord::MsgID; }
    const void* MessagePtr() const override { return &FRecord; }
    bool HoldsValuesOnly() const override
    {
        if constexpr (requires { TRecord::HoldsValuesOnly; })
            return TRecord::HoldsValuesOnly;
        return false;
    }

private:
    /// Keeps the record off the cache line of the reference counts before it, which only the poster's thread changes:
    /// the receivers, which read the record on other threads, would otherwise take that line from it each time. A
    /// posted message's block starts a cache line (see SpareBlocks.h), so that the record starts the next one.
    [[maybe_unused]] std::byte FGap[40];
    TRecord FRecord;
};

/// What a dispatcher delivers to: a handler for each record of interest. Other records are ignored.
/// Derive from it or hold one, and add the handlers before it becomes a dispatcher's target.
class TMessageTarget {
public:
    virtual ~TMessageTarget() = default;

    /// `target.On<TCoreBuildEndMessage>([](const auto& message) { … });`
    template <class TRecord, class THandler>
    void On(THandler handler)
    {
        FHandlers[TRecord::MsgID] = [handler](const void* record) { handler(*static_cast<const TRecord*>(record)); };
    }

    /// `On(this, &TLogReceiver::BuildEnded);`
    template <class TOwner, class TRecord>
    void On(TOwner* owner, void (TOwner::*handler)(const TRecord&))
    {
        On<TRecord>([owner, handler](const TRecord& record) { (owner->*handler)(record); });
    }

    /// For a handler that gathers its work: a threaded dispatcher runs this on its thread whenever it has delivered
    /// all that was posted.
    void OnIdle(std::function<void()> handler) { FIdle = std::move(handler); }

    /// Not virtual: a dispatcher hands its target the record alone, so an override here would not hear it.
    void Dispatch(const IMessage& message);
    /// The same for a record of type `id` that was taken out of its message before.
    void Dispatch(std::uint32_t id, const void* record);
    void Idle() const
    {
        if (FIdle)
            FIdle();
    }

private:
    std::unordered_map<std::uint32_t, std::function<void(const void* record)>> FHandlers;
    std::function<void()> FIdle;
};

} // namespace Quillax
