#pragma once

#include "Platform/Files/Descriptor.h"

#include <sys/types.h>

namespace Quillax {

/// A descriptor that becomes readable when the process ends. None on failure; `errno` then says why.
TDescriptor OpenProcess(pid_t process);

/// Kills a child that has not been collected yet, the process group that it was started in, and all their
/// descendants, and gives them a moment to go.
void TerminateProcessTree(pid_t child);

} // namespace Quillax
