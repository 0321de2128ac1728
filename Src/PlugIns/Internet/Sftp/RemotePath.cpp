/*
 * Splits and joins remote paths purely as text, without asking the server or resolving "." and
 * "..".
 */
#include "PlugIns/Internet/Sftp/RemotePath.h"

namespace Quillax {

namespace {

qsizetype LastSeparator(const QString& path)
{
    return std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
}

} // namespace

QString ExtractRemoteDirectory(const QString& path)
{
    const qsizetype last = LastSeparator(path);
    return last < 0 ? QString() : path.left(last);
}

QString ExtractRemoteFileName(const QString& path)
{
    // Without a separator the index is -1, so mid starts at 0 and returns the whole path; "a/b"
    // gives 1 and yields "b".
    return path.mid(LastSeparator(path) + 1);
}

QChar RemoteSeparatorOf(const QString& path)
{
    return path.contains(u'\\') ? u'\\' : u'/';
}

QString IncludeTrailingRemoteDelimiter(const QString& path)
{
    if (path.isEmpty() || path.endsWith(u'/') || path.endsWith(u'\\'))
        return path;
    return path + RemoteSeparatorOf(path);
}

} // namespace Quillax
