/*
 * Chooses the proxy for one origin. With a configured proxy, ProxyFor tests the bypass list and
 * then picks the entry for the origin's scheme; without one, DefaultProxy reads the environment.
 * Both lists of exceptions run through IsListed, which differs only in the matcher it is given. An
 * empty result means a direct connection.
 */
#include "http/Proxy.h"

#include "Platform/Files/Wildcard.h"
#include "Platform/System/Environment.h"
#include "Platform/Text/Numbers.h"

#include <arpa/inet.h>

namespace Quillax {
namespace {

QStringList Entries(QString list)
{
    return list.replace(u';', u' ').replace(u',', u' ').simplified().split(u' ', Qt::SkipEmptyParts);
}

QString HostAndPort(const THttpOrigin& origin)
{
    return origin.Host + u':' + QString::number(origin.Port);
}

/// The 4 or 16 bytes of an address; none for a name.
QByteArray AddressBytes(QString host)
{
    // "[fe80::1%eth0]" becomes "fe80::1", as inet_pton takes neither brackets nor a zone.
    const QByteArray text = host.remove(u'[').remove(u']').section(u'%', 0, 0).toLatin1();
    char bytes[16];
    if (inet_pton(AF_INET, text.constData(), bytes) == 1)
        return {bytes, 4};
    return inet_pton(AF_INET6, text.constData(), bytes) == 1 ? QByteArray(bytes, 16) : QByteArray();
}

/// The network is "10.0.0.0/8", or one address.
bool IsInNetwork(const QString& host, const QString& network)
{
    const QByteArray address = AddressBytes(host);
    const QByteArray base = AddressBytes(network.section(u'/', 0, 0));
    const int width = int(base.size()) * 8;
    // Without "/" all bits have to agree. A prefix that is no number becomes -1 and matches
    // nothing, while "/0" matches every address of the same family.
    const int bits = network.contains(u'/') ? StrToIntDef(network.section(u'/', 1), -1) : width;
    if (address.isEmpty() || address.size() != base.size() || bits < 0 || bits > width)
        return false;
    for (int bit = 0; bit < bits; ++bit) {
        // Bits count from the highest of each byte: for "fe80::/10", bit 9 is 0x40 of the second
        // byte.
        if ((address[bit / 8] ^ base[bit / 8]) & (0x80 >> bit % 8))
            return false;
    }
    return true;
}

bool MatchesBypass(const THttpOrigin& origin, QString entry)
{
    // An IPv6 address has no dot either, but is not a local name.
    if (entry == u"<local>")
        return !origin.Host.contains(u'.') && !origin.Host.startsWith(u'[');
    // An entry for another scheme keeps its prefix, and so matches no host.
    if (const QString scheme = origin.Scheme + "://"; entry.startsWith(scheme))
        entry.remove(0, scheme.size());
    return MatchesWildcard(origin.Host, entry) || MatchesWildcard(HostAndPort(origin), entry);
}

/// Here a name stands for its whole domain.
bool MatchesNoProxy(const THttpOrigin& origin, const QString& entry)
{
    if (IsInNetwork(origin.Host, entry) || MatchesBypass(origin, entry))
        return true;
    const QString suffix = entry.startsWith(u'.') ? entry : u'.' + entry;
    return AddressBytes(origin.Host).isEmpty() &&
           ((u'.' + origin.Host).endsWith(suffix) || (u'.' + HostAndPort(origin)).endsWith(suffix));
}

bool IsListed(const THttpOrigin& origin, const QString& list, const auto& matches)
{
    // The entries are put in lower case to agree with the scheme and host of the origin.
    return std::ranges::any_of(Entries(LowerCase(list)), [&](const QString& entry) { return matches(origin, entry); });
}

QString FirstVariable(std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        // A variable that is set but blank counts as missing, and the next name is tried.
        if (QString value = Trim(TEnvironment::Value(name)); !value.isEmpty())
            return value;
    }
    return {};
}

QString DefaultProxy(const THttpOrigin& origin)
{
    if (IsInNetwork(origin.Host, "169.254.0.0/16") || IsInNetwork(origin.Host, "fe80::/10") ||
        IsListed(origin, FirstVariable({"no_proxy", "NO_PROXY"}), MatchesNoProxy))
        return {};
    // Not HTTP_PROXY: under a web server, any visitor can set that one with a "Proxy" header.
    return origin.IsSecure() ? FirstVariable({"https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
                             : FirstVariable({"http_proxy", "all_proxy", "ALL_PROXY"});
}

QString NamedProxy(const THttpOrigin& origin, const QString& list)
{
    QString general;
    for (const QString& entry : Entries(list)) {
        const QString scheme = entry.section(u'=', 0, 0);
        const bool hasScheme = scheme != entry && !scheme.contains(u':');
        if (hasScheme && SameText(scheme, origin.Scheme))
            return entry.section(u'=', 1);
        // The first entry without a scheme serves only when no later entry names the origin's
        // scheme. For "c:80;https=b:80", HTTPS gets "b:80" and HTTP gets "c:80".
        if (!hasScheme && general.isEmpty())
            general = entry;
    }
    return general;
}

} // namespace

QString ProxyFor(const THttpOrigin& origin, const QString& proxyUrl, const QString& bypass)
{
    if (proxyUrl.isEmpty())
        return DefaultProxy(origin);
    return IsListed(origin, bypass, MatchesBypass) ? QString() : NamedProxy(origin, proxyUrl);
}

} // namespace Quillax
