#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

namespace Quillax {

/// A word that a thread sleeps on while it holds a value, and that another changes and then wakes the sleeper. Its
/// users agree on a value that says somebody sleeps, so that a change calls into the kernel only then; neither side
/// takes a lock.
class TFutexWord {
public:
    explicit TFutexWord(std::uint32_t value) : FValue(value) {}

    std::uint32_t Load() const { return FValue.load(); }
    void Store(std::uint32_t value) { FValue.store(value); }
    std::uint32_t Exchange(std::uint32_t value) { return FValue.exchange(value); }
    bool CompareExchange(std::uint32_t& expected, std::uint32_t value)
    {
        return FValue.compare_exchange_strong(expected, value);
    }

    /// Sleeps while the word holds `value`, at most `timeout` by the monotonic clock when it is given. It may return
    /// early: the caller looks at the word again.
    void WaitWhile(std::uint32_t value, std::chrono::nanoseconds timeout = std::chrono::nanoseconds::max()) const;
    /// Wakes one thread that sleeps in `WaitWhile`. Change the word first.
    void WakeOne();

private:
    std::atomic<std::uint32_t> FValue;
};

} // namespace Quillax
