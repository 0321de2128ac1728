#include "Platform/Files/OSError.h"
#include "Platform/Network/NetAddress.h"
#include "Platform/Network/NetStream.h"
#include "Platform/Network/NetWaker.h"
#include "Platform/Text/Encoding.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>

namespace Quillax {

class TNetListener::TImpl {
public:
    TNetWaker Waker;
    TDescriptor Socket;
    TSocketAddress Local;
};

TNetListener::TNetListener() : FImpl(std::make_unique<TImpl>()) {}

TNetListener::~TNetListener() = default;

void TNetListener::Listen(const QString& address, int port)
{
    Close();
    if (port != 0)
        CheckedPort(port);
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICHOST;
    addrinfo* found = nullptr;
    const QByteArray host = ToUtf8(BareHost(address));
    const int resolved =
        getaddrinfo(host.isEmpty() ? nullptr : host.constData(), QByteArray::number(port).constData(), &hints, &found);
    if (resolved != 0)
        throw ENetError(address + ": " + QString::fromUtf8(gai_strerror(resolved)));
    const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> addresses(found, freeaddrinfo);
    TDescriptor socket(::socket(found->ai_family, found->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!socket)
        RaiseLastOSError();
    const int on = 1;
    setsockopt(socket.Get(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (::bind(socket.Get(), found->ai_addr, found->ai_addrlen) != 0 || ::listen(socket.Get(), 16) != 0)
        throw ENetError(QString::fromUtf8(std::strerror(errno)));
    FImpl->Local = LocalAddressOf(socket.Get());
    FImpl->Socket = std::move(socket);
}

int TNetListener::Port() const
{
    return FImpl->Local.Port;
}

QString TNetListener::Address() const
{
    return FImpl->Local.Address;
}

void TNetListener::Accept(TNetStream& stream, TDeadline deadline, const QString& onlyFrom)
{
    if (!FImpl->Socket)
        throw ENetError("Not listening");
    for (;;) {
        FImpl->Waker.Await(FImpl->Socket.Get(), POLLIN, deadline, "Accept");
        TDescriptor accepted(accept4(FImpl->Socket.Get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
        if (!accepted) {
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR || errno == ECONNABORTED)
                continue;
            throw ENetError(QString::fromUtf8(std::strerror(errno)));
        }
        // Anyone may connect to a listening port; only the expected peer gets the data.
        if (!onlyFrom.isEmpty() && PeerAddressOf(accepted.Get()).Address != BareHost(onlyFrom))
            continue;
        stream.Adopt(accepted.Release());
        return;
    }
}

void TNetListener::Abort()
{
    FImpl->Waker.Abort();
}

void TNetListener::SetStopEvents(const TEvent* first, const TEvent* second)
{
    FImpl->Waker.SetStopEvents(first, second);
}

void TNetListener::Close()
{
    FImpl->Socket = TDescriptor();
    FImpl->Local = {};
    FImpl->Waker.Reset();
}

} // namespace Quillax
