#include "PlugIns/Internet/Mail/MailText.h"

#include "Platform/Files/FileStatus.h"
#include "Platform/Network/NetStream.h"
#include "Platform/Text/Guid.h"
#include "Platform/Text/Text.h"

namespace Quillax {

QString SingleLine(QString text)
{
    text.replace(u"\r\n"_s, u" "_s);
    text.replace(u'\r', u' ');
    return text.replace(u'\n', u' ');
}

QString CheckedHeaderValue(const QString& what, const QString& value)
{
    if (value.contains(u'\r') || value.contains(u'\n') || value.contains(QChar(u'\0')))
        throw ENetRefused(what + " holds a line break or a NUL character");
    return value;
}

QString NewMessageId()
{
    const QString guid = NewGuidText();
    return guid.mid(1, guid.size() - 2) + "@Orvanta";
}

QString ExistingAttachment(const QString& path)
{
    if (FileExists(TPath(path)))
        return path;
    qsizetype end = path.size();
    while (end > 0 && path[end - 1] == u' ')
        --end;
    if (end < path.size() && end > 0 && FileExists(TPath(path.left(end))))
        return path.left(end);
    return {};
}

} // namespace Quillax
