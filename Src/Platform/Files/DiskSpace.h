#pragma once

#include "Platform/Files/Path.h"

#include <cstdint>

namespace Quillax {

/// In bytes.
struct TDiskSpace {
    std::int64_t Total = 0;
    std::int64_t Free = 0;
    std::int64_t Available = 0; ///< The part of `Free` that an ordinary user may fill.
};

/// Of the file system that holds `path`. Raises `EOSError`.
TDiskSpace DiskSpaceOf(const TPath& path);

} // namespace Quillax
