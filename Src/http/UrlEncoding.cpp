/*
 * Converts between plain text and its percent-encoded form. All work is done on UTF-8 bytes, so a
 * character outside ASCII becomes several escapes, and decoded bytes are read as text only once
 * they are complete.
 */
#include "http/UrlEncoding.h"

#include "Platform/Text/Encoding.h"
#include "Platform/Text/StringList.h"

namespace Quillax {
namespace {

bool IsHexDigit(QChar c)
{
    return QStringView(u"0123456789ABCDEFabcdef").contains(c);
}

// The length is tested before the digits are read, so "%4" at the end is no escape.
bool IsEscapeAt(const QByteArray& bytes, qsizetype i)
{
    return bytes[i] == '%' && i + 2 < bytes.size() && IsHexDigit(QLatin1Char(bytes[i + 1])) &&
           IsHexDigit(QLatin1Char(bytes[i + 2]));
}

} // namespace

QString UrlEncode(const QString& text)
{
    // A real "+" is "%2B" by the time spaces become "+": "a b+c" gives "a+b%2Bc".
    return QString::fromLatin1(ToUtf8(text).toPercentEncoding(" ").replace(' ', '+'));
}

QString UrlDecode(const QString& text)
{
    // "+" is replaced before decoding, or the plus that "%2B" yields would turn into a space.
    return FromUtf8(PercentDecode(QString(text).replace(u'+', u' ')));
}

QString EncodeParameters(const TStringList& parameters)
{
    QStringList pairs;
    for (int i = 0; i < parameters.Count(); ++i)
        pairs << UrlEncode(parameters.Name(i)) + u'=' + UrlEncode(parameters.ValueFromIndex(i));
    return pairs.join(u'&');
}

QString EscapeRequestTarget(const QString& target)
{
    const QByteArray bytes = ToUtf8(target);
    QByteArray escaped;
    // Of an escape only the "%" is copied here; its digits pass unchanged in the next rounds. A
    // lone "%" becomes "%25".
    for (qsizetype i = 0; i < bytes.size(); ++i)
        escaped += IsEscapeAt(bytes, i) ? QByteArray("%") : bytes.mid(i, 1).toPercentEncoding("/?:@!$&'()*+,;=[]");
    return QString::fromLatin1(escaped);
}

QByteArray PercentDecode(const QString& text)
{
    const QByteArray bytes = ToUtf8(text);
    QByteArray decoded;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (IsEscapeAt(bytes, i)) {
            decoded += QByteArray::fromHex(bytes.mid(i + 1, 2));
            i += 2;
        } else {
            decoded += bytes[i];
        }
    }
    return decoded;
}

} // namespace Quillax
