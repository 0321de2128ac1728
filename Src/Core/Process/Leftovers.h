#pragma once

#include "Platform/Files/Descriptor.h"

namespace Quillax {

/// Descriptors of a start that nobody can use any more: an output pipe that ended with no writer left, the descriptor
/// of a child that has been collected. Closing one frees what it stands for, which takes about as long as making it,
/// so they are closed by the next start on the same thread once its child runs, or when the thread ends: freeing them
/// then does not lie on the way from one child to the next.
class TLeftovers {
public:
    static void Add(TDescriptor descriptor);
    /// For a start whose child runs.
    static void Close();
};

} // namespace Quillax
