#pragma once

#include <QString>

namespace Quillax {

/// The media type of a file name's extension, in any case, by /etc/mime.types; "application/octet-stream" when it has
/// none.
QString MediaTypeOf(const QString& fileName);

} // namespace Quillax
