#pragma once

// Creating, deleting and renaming single entries. Failures raise `EOSError`. Deleting and renaming act on a link
// itself, never on its target.

#include "Platform/Files/Path.h"

namespace Quillax {

enum class TReadOnly { Refuse, Ignore };
enum class TExisting { Refuse, Replace };

/// Only the last level.
void CreateDir(const TPath& path, unsigned mode = 0777);
/// With all missing parents. A folder that exists is no failure.
void ForceDirectories(const TPath& path, unsigned mode = 0777);

void DeleteFile(const TPath& path, TReadOnly readOnly = TReadOnly::Refuse);
/// For tidying up: raises nothing, and says whether the file was deleted.
bool TryDeleteFile(const TPath& path) noexcept;
/// An empty folder, or a link to a folder.
void RemoveDir(const TPath& path, TReadOnly readOnly = TReadOnly::Refuse);

/// Renames a file or folder on its own device. A read-only file is never replaced.
void RenameEntry(const TPath& source, const TPath& target, TExisting existing = TExisting::Refuse);

} // namespace Quillax
