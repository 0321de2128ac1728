#pragma once

// Paths as text. Both `\` and `/` separate; what is added or rebuilt here uses `/`. Nothing here reads the disk.

#include <QString>

#include <optional>

namespace Quillax {

inline bool IsPathDelimiter(QChar character)
{
    return character == u'/' || character == u'\\';
}

/// "a/b.txt" gives "b.txt".
QString ExtractFileName(const QString& path);
/// "a/b.txt" gives "a/", "b.txt" gives "".
QString ExtractFilePath(const QString& path);
/// "a/b.txt" gives "a"; a root keeps its separator.
QString ExtractFileDir(const QString& path);
/// "a/b.txt" gives ".txt": the name from its last dot on.
QString ExtractFileExt(const QString& path);
/// `extension` includes its dot, or is empty.
QString ChangeFileExt(const QString& path, const QString& extension);
/// "C:" or "\\host\share"; empty for every path that can exist here.
QString ExtractFileDrive(const QString& path);

/// An empty text stays empty: it must not turn into the root.
QString IncludeTrailingPathDelimiter(const QString& path);
/// Removes one separator, but not from "/".
QString ExcludeTrailingPathDelimiter(const QString& path);
/// Joins with one separator. A rooted `path`, or an empty `folder`, gives `path`.
QString CombinePath(const QString& folder, const QString& path);

/// Begins with a separator or a drive letter.
bool IsRootedPath(QStringView path);
/// Begins with a drive letter or a backslash, and so names nothing here.
bool IsForeignPath(QStringView path);

/// Resolves "." and ".." and drops doubled separators. A trailing separator and a foreign root stay, and so do the
/// leading ".." of a relative path.
QString NormalizePath(const QString& path);
/// The normalised absolute path, taken from `folder` (by default the current one). An empty path stays empty.
QString ExpandFileName(const QString& path, const QString& folder = {});

/// What follows `folder` in `path`, without a leading separator, when `folder` is a run of its whole leading
/// components (empty when both are the same). Case-exact; neither text is normalised first.
std::optional<QString> PathBelow(const QString& path, const QString& folder);
/// The way from `folder` to `path`, with ".." where needed; "." when both are the same.
QString RelativePath(const QString& path, const QString& folder);

} // namespace Quillax
