#pragma once

#include "Platform/Files/Descriptor.h"

namespace Quillax {

/// Looks after what a run leaves behind, on one thread that exists only while there is something to look after.
class TReaper {
public:
    /// Collects the child behind a process descriptor when it ends, so that no zombie stays.
    static void AdoptChild(TDescriptor child) noexcept;
    /// Discards what is written to a pipe until it ends. Closing it would kill the writer.
    static void AdoptPipe(TDescriptor pipe) noexcept;
};

} // namespace Quillax
