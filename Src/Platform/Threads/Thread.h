#pragma once

#include <cstddef>
#include <functional>
#include <memory>

namespace Quillax {

/// A named thread that is joined when this object goes. Destroyed on the thread itself, it lets the thread run out.
class TThread {
public:
    static constexpr std::size_t DefaultStackSize = 8 << 20;

    TThread();
    /// Starts at once. Debuggers show the first 15 characters of the name. `body` is released on the new thread.
    TThread(const char* name, std::function<void()> body, std::size_t stackSize = DefaultStackSize);
    TThread(TThread&&) noexcept;
    /// Joins the thread held so far.
    TThread& operator=(TThread&&) noexcept;
    ~TThread();

    /// Started and not yet joined.
    bool IsJoinable() const { return FState != nullptr; }
    bool IsCurrent() const;
    /// Waits for the end and raises what the body raised (the destructor drops that). Does nothing a second time.
    void Join();

private:
    struct TState;

    std::shared_ptr<TState> Finish() noexcept;

    std::shared_ptr<TState> FState;
};

} // namespace Quillax
