/*
 * Puts a thread to sleep in the Linux kernel on a 32-bit word, and wakes one.
 */
#include "Platform/Threads/Futex.h"

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <ctime>

namespace Quillax {
namespace {

// The kernel reads the atomic as a plain 32-bit integer.
static_assert(sizeof(std::atomic<std::uint32_t>) == sizeof(std::uint32_t) &&
              std::atomic<std::uint32_t>::is_always_lock_free);

long Futex(const std::atomic<std::uint32_t>& word, int operation, std::uint32_t value, const timespec* timeout)
{
    return syscall(SYS_futex, reinterpret_cast<const std::uint32_t*>(&word), operation | FUTEX_PRIVATE_FLAG, value,
                   timeout, nullptr, 0);
}

} // namespace

void TFutexWord::WaitWhile(std::uint32_t value, std::chrono::nanoseconds timeout) const
{
    if (timeout == std::chrono::nanoseconds::max()) {
        // The kernel compares the word with `value` before sleeping, so a change made just before
        // is not missed.
        Futex(FValue, FUTEX_WAIT, value, nullptr);
        return;
    }
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(timeout);
    // 1.5 s becomes 1 and 500000000, as `tv_nsec` must stay below a second.
    const timespec relative{.tv_sec = seconds.count(), .tv_nsec = (timeout - seconds).count()};
    Futex(FValue, FUTEX_WAIT, value, &relative);
}

void TFutexWord::WakeOne()
{
    Futex(FValue, FUTEX_WAKE, 1, nullptr);
}

} // namespace Quillax
