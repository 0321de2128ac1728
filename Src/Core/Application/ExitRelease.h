#pragma once

// What a host that exits right after its run may leave to the system instead of freeing it piece by piece.

#include "Core/Interfaces/Project.h"

namespace Quillax {

/// Whether destroying the project would only give memory back: it has no project objects and no global scripts, and
/// each of its actions is of a class that holds nothing else, without a script, a condition or an injected action.
/// A class counts only by itself, not through a base, since a derived one may own a file, a connection or a child.
bool HoldsOnlyMemory(const IJQProject& project);

} // namespace Quillax
