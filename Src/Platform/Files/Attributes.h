#pragma once

#include "Platform/Base/Enum.h"
#include "Platform/Files/Path.h"

namespace Quillax {

/// Read-only is a clear owner-write bit. A name with a leading dot is always hidden; beyond that the other three
/// flags live in one extended attribute.
enum class TFileAttribute { ReadOnly, Hidden, System, Archive };
using TFileAttributes = TSet<TFileAttribute>;

/// The name of that extended attribute.
inline constexpr char FlagsAttributeName[] = "user.quillax.attributes";

/// Follows links. Empty for an entry that cannot be reached.
TFileAttributes GetFileAttributes(const TPath& path);
/// Follows links, and changes only what differs. The empty set is the "normal" attribute: it adds owner-write and
/// keeps the other mode bits. Raises `EOSError`.
void SetFileAttributes(const TPath& path, TFileAttributes attributes);
/// Cheaper than `GetFileAttributes`, for walks that pass over such entries.
bool IsHiddenOrSystem(const TPath& path);

} // namespace Quillax
