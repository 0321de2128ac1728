#pragma once

#include "Platform/Files/Path.h"

#include <optional>

namespace Quillax {

/// The most that a reader holds of one file whole, in one or several times its size: what one entry of a zipped
/// project may hold, the setting `MaxZipEntrySize`. `ReadAllBytes` keeps to it.
qint64 WholeReadLimit();

/// The refusal of a file that holds more than `limit` bytes, with what the file should have been (`kind`), its name,
/// its size and the limit: "Invalid package file: /a/b.pkg is 1717986918 bytes, larger than the 1073741824 bytes that
/// the setting MaxZipEntrySize allows". Where the size was not known before reading (a FIFO, a device, a file that
/// grew), "/a/b.pkg holds more than the …". Without a kind the text starts "Too large to read: ".
[[noreturn]] void RefuseTooLargeToRead(const TPath& file, const QString& kind, std::optional<qint64> size,
                                       qint64 limit);

} // namespace Quillax
