/*
 * Turns a parsed URI, or the text of a Location header, into a server and a request target.
 * Resolve sorts a reference by its first characters: one with a scheme or a leading "//" goes
 * through AbsoluteLocation, where THttpOrigin::Of checks the new server, and the others keep the
 * current origin. Url joins both halves again, and only there is the target escaped.
 */
#include "http/Location.h"

#include "Platform/Text/Text.h"
#include "http/Errors.h"
#include "http/Uri.h"
#include "http/UrlEncoding.h"

namespace Quillax {
namespace {

constexpr int MaxPort = 65535;

/// Refuses whatever would make the transport read another host out of the URL than the one that we checked.
bool IsPossibleHost(const QString& host)
{
    // Only a bracketed IPv6 address may hold ":" or "%".
    const QStringView marks = host.startsWith(u'[') ? QStringView(u"/\\?#@") : QStringView(u"/\\?#@:%");
    return !host.isEmpty() && std::ranges::none_of(host, [&](QChar c) { return c <= u' ' || marks.contains(c); });
}

/// The length of the text before its first "/" or "?".
qsizetype FirstPartLength(QStringView text)
{
    return std::ranges::find_if(text, [](QChar c) { return c == u'/' || c == u'?'; }) - text.begin();
}

QString WithoutDotSegments(const QString& target)
{
    const QString path = target.section(u'?', 0, 0);
    const QStringList segments = path.mid(1).split(u'/');
    const auto isDots = [](const QString& segment) { return segment == u"." || segment == u".."; };
    QStringList kept;
    for (const QString& segment : segments) {
        if (!isDots(segment))
            kept << segment;
        else if (segment == u".." && !kept.isEmpty())
            kept.removeLast();
    }
    // A path that ends in dots names a folder: "/a/b/.." becomes "/a/", not "/a".
    if (isDots(segments.last()))
        kept << QString();
    return u'/' + kept.join(u'/') + target.mid(path.size());
}

/// Only scheme and authority go through the URI parser: the target has to stay byte for byte, as it may be signed.
THttpLocation AbsoluteLocation(const QString& url)
{
    const qsizetype colon = url.indexOf(u':');
    const bool hasAuthority = QStringView(url).mid(colon).startsWith(u"://");
    const qsizetype end = hasAuthority ? colon + 3 + FirstPartLength(QStringView(url).mid(colon + 3)) : url.size();
    const auto uri = TUriFactory::TryParse(url.left(end));
    if (!uri)
        RaiseHttpError(HttpError::RedirectFailed);
    return {THttpOrigin::Of(*uri), WithoutDotSegments(url.mid(end))};
}

} // namespace

THttpOrigin THttpOrigin::Of(const IUri& uri)
{
    const QString context = "Error parsing Uri";
    const QString scheme = LowerCase(uri.Scheme);
    const int defaultPort = GetDefaultPortForScheme(scheme);
    if (defaultPort < 0)
        RaiseHttpError(HttpError::UnrecognizedScheme, context);
    if (!IsPossibleHost(uri.Host) || uri.Port > MaxPort)
        RaiseHttpError(HttpError::InvalidUrl, context);
    // Lower case and a filled-in port make origins compare equal however their URLs were spelled.
    return {scheme, LowerCase(uri.Host), uri.Port > 0 ? uri.Port : defaultPort};
}

QString THttpLocation::Url() const
{
    return Origin.Scheme + "://" + Origin.Host + u':' + QString::number(Origin.Port) + EscapeRequestTarget(Target);
}

THttpLocation THttpLocation::Resolve(const QString& reference) const
{
    const QString text = reference.section(u'#', 0, 0);
    if (text.isEmpty())
        return *this;
    // A colon after the first "/" or "?" is no scheme: "a/b:c" is a relative path.
    if (text.left(FirstPartLength(text)).contains(u':'))
        return AbsoluteLocation(text);
    // Has to come before the test for a single "/", which would take the host for a path on this
    // server.
    if (text.startsWith(u"//"))
        return AbsoluteLocation(Origin.Scheme + u':' + text);
    const QString path = Target.section(u'?', 0, 0);
    if (text.startsWith(u'?'))
        return {Origin, path + text};
    // From "/a/b?x", "c" leads to "/a/c" and "../c" to "/c".
    return {Origin, WithoutDotSegments(text.startsWith(u'/') ? text : path.left(path.lastIndexOf(u'/') + 1) + text)};
}

} // namespace Quillax
