// Where an entry of a comparison lies: its remote path for commands, its local path on disk, both below the roots.

#include "PlugIns/Internet/Ftp/Mirror/FtpDiffBaseAction.h"

namespace Quillax {

TFtpPath RemotePath(const QString& root, const TFtpPathParts& parts, const QByteArray& name)
{
    QByteArray path = root.toUtf8();
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    const auto append = [&path](const QByteArray& part) {
        if (!path.endsWith('/'))
            path += '/';
        path += part;
    };
    for (const QByteArray& part : parts)
        append(part);
    if (!name.isEmpty())
        append(name);
    return TFtpPath(path);
}

TPath LocalPath(const TPath& root, const TFtpPathParts& parts, const QByteArray& name)
{
    TPath path = root;
    for (const QByteArray& part : parts)
        path = path.Child(QString::fromUtf8(part), part);
    return name.isEmpty() ? path : path.Child(QString::fromUtf8(name), name);
}
} // namespace Quillax
