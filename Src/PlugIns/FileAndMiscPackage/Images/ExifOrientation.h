#pragma once

// The orientation is changed where it stands: writing EXIF data anew would break the offsets in a camera's own notes.
// Both functions take a JPEG file or a bare EXIF block.

#include <QByteArray>

namespace Quillax {

/// 0 when there is none.
int ExifOrientation(QByteArrayView bytes);
/// Makes it 1, "upright". False when there is none.
bool ResetExifOrientation(QByteArray& bytes);

} // namespace Quillax
