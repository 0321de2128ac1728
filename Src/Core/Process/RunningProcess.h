#pragma once

#include "Platform/Files/Descriptor.h"
#include "Platform/Threads/Clock.h"

#include <optional>

namespace Quillax {

class TEvent;

/// Any process of the machine. It stays the same one even when its number is given to another. Refusals raise
/// `EOSError`; a process that has ended in the meantime is none.
class TRunningProcess {
public:
    /// Nothing when there is no such process, and for the numbers below 2, which stand for groups and for init.
    static std::optional<TRunningProcess> Find(int id);

    /// SIGTERM.
    void AskToEnd() const;
    /// SIGKILL.
    void Kill() const;
    /// False when the deadline or `cancel` came first.
    bool WaitForEnd(TDeadline deadline, const TEvent& cancel) const;

private:
    explicit TRunningProcess(TDescriptor process) : FProcess(std::move(process)) {}
    void Signal(int number) const;

    TDescriptor FProcess;
};

} // namespace Quillax
