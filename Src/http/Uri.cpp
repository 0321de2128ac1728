/*
 * Cuts a text into the parts of a URI and puts the parts together again. Parsing rewrites Windows
 * paths as "file" URIs, reads the scheme, then takes the authority, fragment and query off the
 * rest, so that what remains is the path. The helpers consume the text they are given, which makes
 * their order matter. Errors travel as exceptions up to `TryParseWithError`, which turns them into
 * null and a message. The setters for several parts build a text and parse it, so one set of rules
 * serves both ways in.
 */
#include "http/Uri.h"

#include "Platform/Text/LibraryErrors.h"
#include "Platform/Text/Text.h"

namespace Quillax {
namespace {

bool IsNameStart(QChar c)
{
    return IsLetter(c) || c == u'_';
}

// The separator is a backslash for text as typed and "/" for a stored path. "C:" alone is too
// short to match.
bool StartsWithDrive(QStringView text, QChar separator)
{
    return text.size() >= 3 && IsNameStart(text[0]) && text[1] == u':' && text[2] == separator;
}

QString AsUriText(QString text)
{
    if (text.startsWith(u"\\\\"))
        return "file:" + text.replace(u'\\', u'/');
    if (StartsWithDrive(text, u'\\'))
        return "file:///" + text.replace(u'\\', u'/');
    return text;
}

// Gives what stands before the first colon. A character that no scheme may have raises before a
// later colon is seen, and so does a text without a colon.
QString ReadScheme(const QString& text)
{
    if (text.isEmpty())
        throw EArgumentException("Empty uri string");
    if (!IsNameStart(text[0]))
        throw EArgumentException("Uri must start with alpha character [a..z,A..Z]");
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u':')
            return text.left(i);
        if (!IsLetter(c) && !IsDigit(c) && !QStringView(u"+-.").contains(c))
            throw EArgumentException("Non scheme characters found in scheme.");
    }
    throw EArgumentException("Invalid Uri : " + text);
}

void TakeUserInfo(IUri& uri, QString& authority)
{
    const qsizetype at = authority.indexOf(u'@');
    if (at < 0)
        return;
    uri.Username = authority.left(at);
    // Only exactly two parts are name and password. Of "a:b:c@host" the whole "a:b:c" stays the
    // user name.
    if (const QStringList parts = Split(uri.Username, u":"); parts.size() == 2) {
        uri.Username = parts[0];
        uri.Password = parts[1];
    }
    authority.remove(0, at + 1);
}

// Must run before `TakePort`, which would take a colon within the brackets for the one before a
// port. "[::1]:8080" gives the host "[::1]" and leaves ":8080".
void TakeIPv6Host(IUri& uri, QString& authority)
{
    if (!authority.startsWith(u'['))
        return;
    const qsizetype length = authority.lastIndexOf(u']') + 1;
    if (length == 0)
        throw Exception("Missing closing ] for ipv6 address");
    uri.Host = authority.left(length);
    authority.remove(0, length);
}

void TakePort(IUri& uri, QString& authority)
{
    const qsizetype colon = authority.lastIndexOf(u':');
    if (colon < 0)
        return;
    const auto first = authority.cbegin() + colon + 1;
    const QStringView digits(first, std::find_if_not(first, authority.cend(), IsDigit));
    if (digits.isEmpty())
        throw Exception("Invalid url, found : but no port");
    // A number too large for an `int` counts as no port, and `ReadHierarchy` then puts in the
    // scheme's default.
    bool fits = false;
    const int port = digits.toInt(&fits);
    uri.Port = fits ? port : -1;
    authority.remove(colon, digits.size() + 1);
}

// An empty authority is accepted and leaves the host empty; one such as "user@" or ":80", with
// other parts but no host, raises. The user info goes first, because its colon could pass for that
// of a port and it would hide the opening bracket of an IPv6 address.
void ReadAuthority(IUri& uri, QString authority)
{
    if (authority.isEmpty())
        return;
    TakeUserInfo(uri, authority);
    TakeIPv6Host(uri, authority);
    TakePort(uri, authority);
    if (uri.Host.isEmpty())
        uri.Host = authority;
    if (uri.Host.isEmpty())
        throw Exception("No host segment found");
}

/// Cuts the text at the last `mark`, and gives what followed it.
QString TakeAfterLast(QString& text, QChar mark)
{
    const qsizetype position = text.lastIndexOf(mark);
    if (position < 0)
        return {};
    const QString tail = text.mid(position + 1);
    text.truncate(position);
    return tail;
}

/// Reads what follows "scheme://".
void ReadHierarchy(IUri& uri, QString text)
{
    // A "file" URI with an empty authority is all path: "/C:/dir" becomes "C:/dir", and any "?" or
    // "#" stays in it.
    if (uri.GetIsFile() && text.startsWith(u'/')) {
        uri.Path = text.mid(1);
        return;
    }
    const auto isDelimiter = [](QChar c) { return QStringView(u"/,?#").contains(c); };
    const qsizetype length = std::find_if(text.cbegin(), text.cend(), isDelimiter) - text.cbegin();
    ReadAuthority(uri, text.left(length));
    text.remove(0, length);
    // The fragment goes before the query, since it may hold a "?" itself. "/p?x=1#top" loses
    // "top", then "x=1", and "/p" is left for the path.
    uri.Fragment = TakeAfterLast(text, u'#');
    uri.SetQueryString(TakeAfterLast(text, u'?'));
    uri.Path = text.startsWith(u'/') || text.startsWith(u',') ? text.mid(1) : text;
    if (uri.Port == -1)
        uri.Port = GetDefaultPortForScheme(uri.Scheme);
}

TRef<IUri> ParseBase(const QString& text)
{
    QString error;
    auto uri = TUriFactory::TryParseWithError(text, error);
    if (!uri)
        throw EArgumentOutOfRangeException("Invalid baseuri : " + error);
    return uri;
}

} // namespace

// Lower case is needed because the default ports are matched exactly: "HTTP" with port 80 gets no
// suffix.
QString TUriImpl::PortSuffix() const
{
    if (Port <= 0 || Port == GetDefaultPortForScheme(LowerCase(Scheme)))
        return {};
    return u':' + QString::number(Port);
}

QString TUriImpl::QueryAndFragment() const
{
    QString text;
    if (!QueryParams.empty())
        text += u'?' + GetQueryString();
    if (!Fragment.isEmpty())
        text += u'#' + Fragment;
    return text;
}

QString TUriImpl::GetAbsoluteUri() const
{
    QString text;
    if (!Scheme.isEmpty())
        text = FHasAuthority ? LowerCase(Scheme) + "://" : Scheme + ":";
    if (!Username.isEmpty())
        text += (Password.isEmpty() ? Username : Username + u':' + Password) + u'@';
    text += Host + PortSuffix();
    if (!Path.isEmpty())
        text += FHasAuthority ? GetAbsolutePath() : Path;
    return text + QueryAndFragment();
}

QString TUriImpl::GetLocalPath() const
{
    if (GetIsUnc())
        return QString("//" + Host + GetAbsolutePath()).replace(u'/', u'\\');
    if (GetIsFile() && StartsWithDrive(Path, u'/'))
        return QString(Path).replace(u'/', u'\\');
    return GetAbsolutePath();
}

// A parameter read without "=" gets one here: "a" comes back as "a=".
QString TUriImpl::GetQueryString() const
{
    QStringList pairs;
    for (const TQueryParam& parameter : QueryParams)
        pairs << parameter.Name + u'=' + parameter.Value;
    return pairs.join(u'&');
}

void TUriImpl::SetQueryString(const QString& text)
{
    QueryParams = SplitQueryString(text);
}

QString TUriImpl::GetBaseUriString() const
{
    return Scheme + "://" + Host + PortSuffix();
}

void TUriImpl::SetBaseUriString(const QString& text)
{
    // Parsing ends before the first assignment, so a failure leaves all fields as they were. User
    // info, path, query and fragment are kept.
    const auto parsed = ParseBase(text);
    Scheme = parsed->Scheme;
    Host = parsed->Host;
    Port = parsed->Port;
}

QString TUriImpl::GetPathAndQuery() const
{
    return GetAbsolutePath() + QueryAndFragment();
}

// The text is parsed behind this URI's own base, so that must be valid itself: without a scheme
// this raises. Empty text clears path, query and fragment.
void TUriImpl::SetPathAndQuery(const QString& text)
{
    const auto parsed = ParseBase(text.isEmpty() ? GetBaseUriString() : GetBaseUriString() + u'/' + text);
    Scheme = parsed->Scheme;
    Host = parsed->Host;
    Port = parsed->Port;
    Path = parsed->Path;
    Fragment = parsed->Fragment;
    QueryParams = parsed->QueryParams;
}

TRef<IUri> TUriFactory::Empty()
{
    return Quillax::Create<TUriImpl>();
}

TRef<IUri> TUriFactory::Parse(const QString& text)
{
    auto uri = Empty();
    uri->FOriginal = AsUriText(text);
    uri->Scheme = ReadScheme(uri->FOriginal);
    // Marks the port as not given, which the field's own default of 0 would not.
    uri->Port = -1;
    const QString rest = uri->FOriginal.mid(uri->Scheme.size() + 1);
    uri->FHasAuthority = rest.startsWith(u"//");
    if (uri->FHasAuthority)
        ReadHierarchy(*uri, rest.mid(2));
    else
        uri->Path = rest;
    return uri;
}

TRef<IUri> TUriFactory::TryParse(const QString& text)
{
    QString error;
    return TryParseWithError(text, error);
}

TRef<IUri> TUriFactory::TryParseWithError(const QString& text, QString& error)
{
    try {
        return Parse(Trim(text));
    } catch (const Exception& failure) {
        error = failure.Message();
        return nullptr;
    }
}

int GetDefaultPortForScheme(const QString& scheme)
{
    if (scheme == u"http")
        return 80;
    return scheme == u"https" ? 443 : -1;
}

// Parts beyond `count` are dropped, not joined to the last: "a&b&c" with 2 gives "a" and "b".
QStringList Split(const QString& text, QStringView separators, TStringSplitOptions options, int count)
{
    QStringList parts;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size() - 1 && parts.size() < count; ++i) {
        if (!separators.contains(text[i]))
            continue;
        if (i > start || options == TStringSplitOptions::None)
            parts << text.mid(start, i - start);
        start = i + 1;
    }
    if (start < text.size() && parts.size() < count)
        parts << text.mid(start);
    return parts;
}

// "a=1=2&&b" gives "a" with "1=2", and "b" with an empty value.
TQueryParams SplitQueryString(const QString& text)
{
    TQueryParams parameters;
    for (const QString& part : text.split(u'&', Qt::SkipEmptyParts))
        parameters.push_back({part.section(u'=', 0, 0), part.section(u'=', 1)});
    return parameters;
}

} // namespace Quillax
