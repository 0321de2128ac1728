#pragma once

// Remote paths as the SFTP actions take them: "/" or "\" separate, and a path that holds a backslash keeps that style.

#include <QString>

namespace Quillax {

/// The text before the last "/" or "\"; empty when there is none.
QString ExtractRemoteDirectory(const QString& path);
/// The text after the last "/" or "\"; the whole path when it holds neither.
QString ExtractRemoteFileName(const QString& path);
/// "\" when the path holds one, else "/".
QChar RemoteSeparatorOf(const QString& path);
/// Appends the path's separator unless it is empty or ends with one already.
QString IncludeTrailingRemoteDelimiter(const QString& path);

} // namespace Quillax
