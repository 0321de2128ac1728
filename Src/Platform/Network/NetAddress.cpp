#include "Platform/Network/NetAddress.h"

#include <netdb.h>
#include <sys/socket.h>

namespace Quillax {

namespace {

TSocketAddress TextOf(const sockaddr_storage& address, socklen_t length)
{
    char host[NI_MAXHOST];
    char service[NI_MAXSERV];
    if (getnameinfo(reinterpret_cast<const sockaddr*>(&address), length, host, sizeof host, service, sizeof service,
                    NI_NUMERICHOST | NI_NUMERICSERV) != 0)
        return {};
    QString text = QString::fromLatin1(host);
    if (text.startsWith("::ffff:") && text.contains('.'))
        text = text.mid(7);
    return {text, QString::fromLatin1(service).toInt()};
}

} // namespace

TSocketAddress PeerAddressOf(int socket)
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (getpeername(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return {};
    return TextOf(address, length);
}

TSocketAddress LocalAddressOf(int socket)
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return {};
    return TextOf(address, length);
}

QString BareHost(const QString& host)
{
    const QString trimmed = host.trimmed();
    if (trimmed.startsWith('[') && trimmed.endsWith(']'))
        return trimmed.mid(1, trimmed.size() - 2);
    return trimmed;
}

} // namespace Quillax
