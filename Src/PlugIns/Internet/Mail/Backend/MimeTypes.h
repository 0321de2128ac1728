#pragma once

#include <QString>

namespace Quillax {

/// The type that /etc/mime.types gives the file's extension, whatever its case; else application/octet-stream.
QString MimeTypeOfFile(const QString& fileName);

} // namespace Quillax
