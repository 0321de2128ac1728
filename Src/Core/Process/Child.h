#pragma once

#include "Core/Process/Spawn.h"
#include "Platform/Files/Descriptor.h"

#include <mutex>

namespace Quillax {

/// A started child. One that still runs when this object goes is left running, and is collected when it ends.
class TChild {
public:
    /// Raises as `Spawn` does.
    explicit TChild(const TLaunch& launch);
    ~TChild();

    pid_t ID() const { return FID; }
    /// Readable once it has ended.
    int Descriptor() const { return FDescriptor.Get(); }

    /// Nothing while it runs; 128 + n after signal n.
    std::optional<int> ExitCode();
    /// From any thread: kills it with its group and all descendants, unless its exit code has been taken already.
    void Terminate();
    bool WasTerminated() const;
    /// Leaves its descriptor to `TLeftovers` once `ExitCode` has collected it; one not collected yet keeps it.
    void LeaveDescriptor();

private:
    const pid_t FID;
    TDescriptor FDescriptor;
    /// Collecting the child frees its number for another process, so it must not overlap with signalling.
    mutable std::mutex FMutex;
    std::optional<int> FExitCode;
    bool FWasTerminated = false;
};

} // namespace Quillax
