#pragma once

// The files of an image are read only when it is written, each through a descriptor that is opened for it then. A
// file is the one that the image was built of when it has the inode, size and modification time that it had when it
// was added; it has stayed as it was while it was read when its size, modification time and status change time are
// those that it had at the open once all its data has been read. A rewrite in place moves the times though the size
// stays, and the status change time moves even where the modification time is set back.

#include "Platform/Files/FileStatus.h"

#include <cstdint>

namespace Quillax {

/// Whether the file `opened` is the one that was `added`.
bool IsSameSource(const TFileStatus& added, const TFileStatus& opened);
/// Whether the file open at `descriptor`, `opened` when it was opened, is still as it was then.
bool IsUnchangedSinceOpened(int descriptor, const TFileStatus& opened);
/// Reads on from `position` of the file open at `descriptor`, `opened` when it was opened, up to `size` bytes and never
/// past the size that it had then. A file that ends before that size, or has changed by the time its last byte is
/// read, raises `EDiscError` with the text that `changed` gives for `source`; a failed read raises it with the
/// system's error, after the name of `source`.
std::int64_t ReadUnchangedSource(int descriptor, const TFileStatus& opened, std::int64_t position, char* buffer,
                                 std::int64_t size, const TPath& source, QString (*changed)(const QString& source));

} // namespace Quillax
