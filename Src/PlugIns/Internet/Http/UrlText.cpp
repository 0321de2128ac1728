#include "PlugIns/Internet/Http/UrlText.h"

#include "Platform/Files/PathText.h"
#include "Platform/Files/ProposedName.h"
#include "Platform/Text/Encoding.h"
#include "http/UrlEncoding.h"

#include <QRegularExpression>

namespace Quillax {

QString EncodeUrl(const QString& url)
{
    const qsizetype fragment = url.indexOf(u'#');
    return EscapeRequestTarget(url.left(fragment)) + (fragment < 0 ? QString() : url.mid(fragment));
}

QString HideUrlPasswords(const QString& text)
{
    static const QRegularExpression userInfo(R"(([A-Za-z][A-Za-z0-9+.-]*://[^/?#@:\s]*:)[^/?#@\s]*@)");
    return QString(text).replace(userInfo, "\\1****@");
}

QString UrlResource(const QString& url)
{
    const qsizetype start = url.indexOf(u"://") + 3;
    const qsizetype authorityEnd = url.indexOf(QRegularExpression("[/?#]"), start);
    if (authorityEnd < 0)
        return "/";
    QString resource = url.mid(authorityEnd);
    resource = resource.left(resource.indexOf(u'#'));
    return resource.startsWith(u'/') ? resource : '/' + resource;
}

QString UrlDocument(const QString& url)
{
    QString path = url.mid(url.indexOf(u"://") + 3);
    path = path.left(path.indexOf(QRegularExpression("[?#]")));
    const qsizetype slash = path.indexOf(u'/');
    if (slash < 0)
        return {};
    return FromUtf8(PercentDecode(path.mid(path.lastIndexOf(u'/') + 1)));
}

QString UrlFileName(const QString& url)
{
    // A decoded "%2F" or "%5C" is no folder of ours to keep.
    const QString name = ExtractFileName(UrlDocument(url));
    return IsSafeProposedName(name) ? name : QString();
}

} // namespace Quillax
