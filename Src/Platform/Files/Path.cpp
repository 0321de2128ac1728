#include "Platform/Files/Path.h"

#include "Platform/Files/PathText.h"
#include "Platform/Text/ControlEscape.h"
#include "Platform/Text/Encoding.h"

#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace Quillax {
namespace {

/// The kernel's own limit, which also ends a loop of links.
constexpr int MaxLinks = 40;

/// The kernel would cut a name at a NUL, and so act on another entry.
QByteArray NativeName(const QString& text)
{
    return text.contains(QChar::Null) ? QByteArray() : ToNativeBytes(text);
}

/// With one allocation, since a walk does this for every file.
template <class TText>
TText Joined(const TText& folder, const TText& name)
{
    TText result;
    result.reserve(folder.size() + 1 + name.size());
    result.append(folder);
    if (!folder.isEmpty() && folder.back() != '/')
        result.append('/');
    result.append(name);
    return result;
}

TPath Resolve(const TPath& path, int& linksLeft)
{
    char buffer[PATH_MAX];
    if (realpath(path.Native(), buffer))
        return TPath::Literal(FromNativeBytes(buffer));
    if (path.Trimmed().Text() == u".")
        return path;

    const TPath folder = Resolve(path.Parent(), linksLeft);
    const TPath entry = folder / path.Name();
    const ssize_t length = readlink(entry.Native(), buffer, sizeof buffer);
    if (length <= 0 || --linksLeft < 0)
        return entry;
    const QString target = FromNativeBytes({buffer, length});
    return Resolve(target.startsWith(u'/') ? TPath::Literal(target) : folder / target, linksLeft);
}

} // namespace

QByteArray ToNativeBytes(QStringView text)
{
    return ToUtf8(text);
}

QString FromNativeBytes(QByteArrayView bytes)
{
    return FromUtf8(bytes);
}

TPath::TPath(const QString& text) : TPath(Literal(text))
{
    const bool isForeign = IsForeignPath(text);
    if (!isForeign && !text.contains(u'\\'))
        return;
    if (struct stat status; lstat(Native(), &status) == 0)
        return;
    if (isForeign) {
        FNative.clear();
    } else {
        FText.replace(u'\\', u'/');
        FNative.replace('\\', '/');
    }
}

TPath TPath::Literal(const QString& text)
{
    TPath path;
    path.FText = text;
    path.FNative = NativeName(text);
    return path;
}

TPath TPath::operator/(const QString& name) const
{
    return Child(name, NativeName(name));
}

TPath TPath::Child(const QString& name, const QByteArray& nativeName) const
{
    TPath path;
    path.FText = Joined(FText, name);
    if (IsReachable() && name.isEmpty() == nativeName.isEmpty())
        path.FNative = Joined(FNative, nativeName);
    return path;
}

TPath TPath::Parent() const
{
    if (!IsReachable()) {
        TPath parent;
        parent.FText = ExtractFileDir(ExcludeTrailingPathDelimiter(FText));
        return parent;
    }
    const qsizetype separator = Trimmed().FText.lastIndexOf(u'/');
    return Literal(separator < 0 ? QStringLiteral(".") : FText.left(separator + 1)).Trimmed();
}

QString TPath::Shown() const
{
    return ShownEscaped(FText);
}

QString TPath::Name() const
{
    if (!IsReachable())
        return ExtractFileName(ExcludeTrailingPathDelimiter(FText));
    const QString text = Trimmed().FText;
    return text.mid(text.lastIndexOf(u'/') + 1);
}

TPath TPath::Trimmed() const
{
    TPath path = *this;
    while (path.FNative.size() > 1 && path.FNative.endsWith('/')) {
        path.FNative.chop(1);
        path.FText.chop(1);
    }
    return path;
}

TPath CanonicalPath(const TPath& path)
{
    int linksLeft = MaxLinks;
    return path.IsReachable() ? Resolve(path, linksLeft) : path;
}

} // namespace Quillax
