#pragma once

#include "Platform/Files/FileOperations.h"

#include <cstdint>
#include <functional>

namespace Quillax {

/// Told after each block. False cancels, which raises `EOSError` with `ECANCELED`.
using TCopyProgress = std::function<bool(std::int64_t done, std::int64_t total)>;

/// Copies a regular file, through a link if need be, with its mode, modification time and flags. The target is whole
/// or as it was; a new one is deleted again on failure. Refuses a read-only target, and one that is the source itself.
/// Raises `EOSError`.
void CopyFile(const TPath& source, const TPath& target, TExisting existing = TExisting::Refuse,
              const TCopyProgress& progress = {});

/// Moves a file or a link; to another device by copying, syncing and deleting. Raises `EOSError`.
void MoveFile(const TPath& source, const TPath& target, TExisting existing = TExisting::Refuse,
              const TCopyProgress& progress = {});

} // namespace Quillax
