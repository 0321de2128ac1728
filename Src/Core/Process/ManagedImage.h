#pragma once

#include "Platform/Files/Path.h"

namespace Quillax {

/// Whether the file is a PE image with a CLI header: a managed program, which the kernel cannot start by itself and
/// which runs through `mono`. A file that cannot be read, or is no such image, is not one.
bool IsManagedImage(const TPath& path);
/// The same for a path in the system's own bytes, as a child is started with.
bool IsManagedImage(const char* path);

} // namespace Quillax
