/*
 * Reads and writes header text: blocks into name=value lists, values into parameters, and a
 * Content-Disposition into its type and file name. Received text is read leniently, with lines
 * that fit no form skipped, while a header to be sent raises if it is malformed.
 */
#include "http/Headers.h"

#include "Platform/Text/Encoding.h"
#include "http/Errors.h"
#include "http/UrlEncoding.h"

namespace Quillax {
namespace {

/// Splits at each ";" outside quotes.
QStringList SplitItems(const QString& value)
{
    QStringList items{QString()};
    bool isQuoted = false;
    bool isEscaped = false;
    for (const QChar c : value) {
        if (c == u';' && !isQuoted) {
            items << QString();
            continue;
        }
        items.last() += c;
        // An escaped quote does not close the string. In `a; b="x\";y"; c` the middle ";" stays
        // inside the second item, which gives three items. The escape state is worked out last, as
        // it must describe the character before the next one.
        if (c == u'"' && !isEscaped)
            isQuoted = !isQuoted;
        isEscaped = isQuoted && !isEscaped && c == u'\\';
    }
    return items;
}

QString Unquoted(const QString& text)
{
    // A missing closing quote is tolerated: the text then runs to the end.
    if (!text.startsWith(u'"'))
        return text;
    QString plain;
    for (qsizetype i = 1; i < text.size() && text[i] != u'"'; ++i) {
        if (text[i] == u'\\' && i + 1 < text.size())
            ++i;
        plain += text[i];
    }
    return plain;
}

/// charset'language'percent-encoded text (RFC 8187). Empty for a character set that is not known.
QString DecodeExtendedValue(const QString& value)
{
    // "utf-8'en'na%C3%AFve" gives "naïve". The text is all that follows the second apostrophe, so
    // further apostrophes stay in it.
    const QString charSet = value.section(u'\'', 0, 0);
    const QByteArray bytes = PercentDecode(value.section(u'\'', 2));
    if (SameText(charSet, u"utf-8"))
        return FromUtf8(bytes);
    return SameText(charSet, u"iso-8859-1") ? QString::fromLatin1(bytes) : QString();
}

} // namespace

TStringList ParseHeaders(const QString& rawHeaders)
{
    TStringList headers;
    for (const QString& line : SplitLines(rawHeaders)) {
        // A line that starts with a blank continues the header before it and is joined to it with
        // one space.
        const bool isFolded = (line.startsWith(u' ') || line.startsWith(u'\t')) && !headers.IsEmpty();
        if (isFolded)
            headers.Set(headers.Count() - 1, TrimRight(headers.Lines().last() + u' ' + Trim(line)));
        else if (line.contains(u':') && !line.startsWith(u"HTTP/"))
            headers.AddPair(Trim(line.section(u':', 0, 0)), Trim(line.section(u':', 1)));
    }
    return headers;
}

QString HeaderLine(const QString& name, const QString& value)
{
    const QString line = name + ": " + value;
    if (name.isEmpty() || name.contains(u':') || line.contains(u'\r') || line.contains(u'\n') || line.contains(u'\0'))
        RaiseHttpError(HttpError::InvalidHeader);
    return line;
}

TNameMap<QString> HeaderParameters(const QString& value)
{
    TNameMap<QString> parameters;
    for (const QString& item : SplitItems(value).mid(1))
        parameters.try_emplace(Trim(item.section(u'=', 0, 0)), Unquoted(Trim(item.section(u'=', 1))));
    return parameters;
}

TContentDisposition::TContentDisposition(const QString& headerValue)
    : FDisposition(Trim(headerValue.section(u';', 0, 0)))
{
    auto parameters = HeaderParameters(headerValue);
    // The extended form wins over the plain one, which serves when the first is absent or in an
    // unknown character set.
    FFileName = DecodeExtendedValue(parameters["filename*"]);
    if (FFileName.isEmpty())
        FFileName = parameters["filename"];
}

} // namespace Quillax
