#include "Platform/Files/PathText.h"

#include "Platform/Files/KnownFolders.h"
#include "Platform/Text/Text.h"

namespace Quillax {
namespace {

/// "a:b.txt" is an ordinary name here, so a drive is followed by a separator or by nothing.
bool HasDrive(QStringView path)
{
    return path.size() >= 2 && IsLetter(path[0]) && path[1] == u':' && (path.size() == 2 || IsPathDelimiter(path[2]));
}

qsizetype NameStart(const QString& path)
{
    qsizetype start = path.size();
    while (start > 0 && !IsPathDelimiter(path[start - 1]))
        --start;
    return start;
}

qsizetype SkipDelimiters(QStringView path, qsizetype position)
{
    while (position < path.size() && IsPathDelimiter(path[position]))
        ++position;
    return position;
}

qsizetype SkipComponent(QStringView path, qsizetype position)
{
    while (position < path.size() && !IsPathDelimiter(path[position]))
        ++position;
    return position;
}

/// A path taken apart. A foreign root keeps its backslashes: with "/" it would name something real.
struct TParts {
    explicit TParts(const QString& path) : Root(ExtractFileDrive(path))
    {
        qsizetype position = Root.size();
        if (position < path.size() && IsPathDelimiter(path[position]))
            Root += position == 0 ? path[0] : u'/';
        while ((position = SkipDelimiters(path, position)) < path.size()) {
            const qsizetype end = SkipComponent(path, position);
            Add(path.mid(position, end - position));
            position = end;
        }
    }

    void Add(const QString& name)
    {
        const bool isUp = name == u"..";
        if (isUp && !Names.isEmpty() && Names.last() != u"..")
            Names.removeLast();
        else if (isUp ? Root.isEmpty() : name != u".")
            Names.append(name);
    }

    QString Root;
    QStringList Names;
};

/// Whether taking the path apart would give it back as it is: rooted at "/", with neither backslashes nor empty, "."
/// or ".." names. Most paths that are normalised already are, and a look at their characters costs far less.
bool IsNormalRootedPath(QStringView path)
{
    if (!path.startsWith(u'/'))
        return false;
    // Only the name after the last "/" may be empty: the trailing one, or the root's own.
    for (qsizetype start = 1; start < path.size();) {
        const qsizetype end = SkipComponent(path, start);
        const QStringView name = path.sliced(start, end - start);
        if (name.isEmpty() || name == u"." || name == u".." || (end < path.size() && path[end] != u'/'))
            return false;
        start = end + 1;
    }
    return true;
}

} // namespace

QString ExtractFileName(const QString& path)
{
    return path.mid(NameStart(path));
}

QString ExtractFilePath(const QString& path)
{
    return path.left(NameStart(path));
}

QString ExtractFileDir(const QString& path)
{
    const qsizetype start = NameStart(path);
    const bool isRoot = start <= 1 || (start == 3 && HasDrive(path));
    return path.left(isRoot ? start : start - 1);
}

QString ExtractFileExt(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(u'.');
    return dot >= NameStart(path) ? path.mid(dot) : QString();
}

QString ChangeFileExt(const QString& path, const QString& extension)
{
    return path.chopped(ExtractFileExt(path).size()) + extension;
}

QString ExtractFileDrive(const QString& path)
{
    if (HasDrive(path))
        return path.left(2);
    if (!path.startsWith(u"\\\\"))
        return {};
    const qsizetype hostEnd = SkipComponent(path, 2);
    return path.left(hostEnd + 1 < path.size() ? SkipComponent(path, hostEnd + 1) : hostEnd);
}

QString IncludeTrailingPathDelimiter(const QString& path)
{
    return path.isEmpty() || IsPathDelimiter(path.back()) ? path : path + u'/';
}

QString ExcludeTrailingPathDelimiter(const QString& path)
{
    return path.size() > 1 && IsPathDelimiter(path.back()) ? path.chopped(1) : path;
}

QString CombinePath(const QString& folder, const QString& path)
{
    return IsRootedPath(path) ? path : IncludeTrailingPathDelimiter(folder) + path;
}

bool IsRootedPath(QStringView path)
{
    return path.startsWith(u'/') || IsForeignPath(path);
}

bool IsForeignPath(QStringView path)
{
    return path.startsWith(u'\\') || HasDrive(path);
}

QString NormalizePath(const QString& path)
{
    if (path.isEmpty())
        return {};
    if (IsNormalRootedPath(path))
        return path;
    const TParts parts(path);
    QString result = parts.Root + parts.Names.join(u'/');
    if (result.isEmpty())
        result = u"."_s;
    return IsPathDelimiter(path.back()) ? IncludeTrailingPathDelimiter(result) : result;
}

QString ExpandFileName(const QString& path, const QString& folder)
{
    if (path.isEmpty())
        return {};
    const QString combined = CombinePath(folder, path);
    return NormalizePath(IsRootedPath(combined) ? combined : CombinePath(CurrentFolder(), combined));
}

std::optional<QString> PathBelow(const QString& path, const QString& folder)
{
    if (folder.isEmpty() || path.isEmpty() || path[0] != folder[0])
        return std::nullopt;
    qsizetype inPath = SkipDelimiters(path, 0);
    qsizetype inFolder = SkipDelimiters(folder, 0);
    while (inFolder < folder.size()) {
        const qsizetype pathEnd = SkipComponent(path, inPath);
        const qsizetype folderEnd = SkipComponent(folder, inFolder);
        if (QStringView(path).mid(inPath, pathEnd - inPath) != QStringView(folder).mid(inFolder, folderEnd - inFolder))
            return std::nullopt;
        inPath = SkipDelimiters(path, pathEnd);
        inFolder = SkipDelimiters(folder, folderEnd);
    }
    return path.mid(inPath);
}

QString RelativePath(const QString& path, const QString& folder)
{
    const TParts to(ExpandFileName(path));
    const TParts from(ExpandFileName(folder));
    if (to.Root != from.Root)
        return path;
    const auto [toRest, fromRest] = std::ranges::mismatch(to.Names, from.Names);
    const QStringList way = QStringList(from.Names.end() - fromRest, u".."_s) + QStringList(toRest, to.Names.end());
    return way.isEmpty() ? u"."_s : way.join(u'/');
}

} // namespace Quillax
