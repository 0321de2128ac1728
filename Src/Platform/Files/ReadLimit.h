#pragma once

#include <QString>

namespace Quillax {

/// A file that a reader takes whole, in several times its size, may be no larger than a zipped project may hold: the
/// setting `MaxZipEntrySize`. Raises, before anything is read, for one that is larger, with what the file should have
/// been (`kind`), its name, its size and the limit: "Invalid package file: /a/b.pkg is 1717986918 bytes, larger than
/// the 1073741824 bytes that the setting MaxZipEntrySize allows".
void RefuseTooLargeToRead(const QString& fileName, const QString& kind);

} // namespace Quillax
