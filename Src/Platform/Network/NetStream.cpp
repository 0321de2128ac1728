/*
 * Runs one TCP connection on a non-blocking socket, in the clear or through a TLS session, and
 * turns readiness into calls that block until they finish, time out or are aborted. Reads and
 * writes try the operation first and go to the waker only when it cannot proceed. Line reads and
 * the open check may take more from the connection than they hand out; the surplus stays in
 * `Input`, which later reads drain first. `Connect` and `Adopt` close whatever was open before, so
 * one object can serve several connections in turn, while `StartTls` needs a socket already in
 * place.
 */
#include "Platform/Network/NetStream.h"

#include "Platform/Crypto/CryptoKit.h"
#include "Platform/Files/OSError.h"
#include "Platform/Network/NetAddress.h"
#include "Platform/Network/NetWaker.h"
#include "Platform/Text/Encoding.h"

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>

#include <fcntl.h>

#include <cerrno>
#include <cstring>

namespace Quillax {

namespace {

constexpr std::size_t ChunkSize = 64 * 1024;

QString SystemText(int error)
{
    return QString::fromUtf8(std::strerror(error));
}

// Anything but `Writable` waits for input, so a `want` left at `Nothing` does too.
short EventsOf(TTlsWant want)
{
    return want == TTlsWant::Writable ? POLLOUT : POLLIN;
}

bool HoldsLineBreakOrNul(QByteArrayView bytes)
{
    for (const char c : bytes)
        if (c == '\r' || c == '\n' || c == '\0')
            return true;
    return false;
}

} // namespace

// An empty `Socket` means not connected. The public class keeps its state here, which also lets
// `StartTls` reach the session of another stream.
class TNetStream::TImpl {
public:
    TNetWaker Waker;
    TDescriptor Socket;
    // Declared after `Socket` and so destroyed before it, since the session works on that socket's
    // descriptor.
    std::unique_ptr<ITlsSession> Tls;
    TNetTap Tap;
    QByteArray Input; ///< Received and not yet handed out.
    // Payload bytes, without what TLS adds. Closing or connecting anew does not set the counts
    // back. They are atomic so that another thread can read them during a transfer.
    std::atomic<std::uint64_t> Sent = 0;
    std::atomic<std::uint64_t> Received = 0;
    // Both addresses are taken once in `TakeOver` and left alone by `Close`, so they can still be
    // asked for when the connection is gone.
    TSocketAddress Peer;
    TSocketAddress Local;

    void RequireOpen() const
    {
        if (!Socket)
            throw ENetError("Not connected");
    }

    void ConnectTo(const addrinfo& address, TDeadline deadline, bool keepAlive);
    void TakeOver(TDescriptor socket);
    /// Reads from the socket or TLS once, without waiting: bytes read, 0 at the end of the stream, -1 when nothing
    /// has arrived (with `want` the wait that it needs).
    std::ptrdiff_t ReadOnce(char* buffer, std::size_t size, TTlsWant& want);
    std::size_t ReadWaiting(char* buffer, std::size_t size, TDeadline deadline);
    void WriteAll(QByteArrayView bytes, TDeadline deadline);
    void CountBytes(TNetDirection direction, std::size_t count);
    void ShowLine(TNetDirection direction, const QString& line) const;
};

// Tries a single resolved address. The new socket stays in a local variable until the connection
// stands, so a failed attempt leaves the stream unconnected and ready for the next address.
void TNetStream::TImpl::ConnectTo(const addrinfo& address, TDeadline deadline, bool keepAlive)
{
    TDescriptor socket(
        ::socket(address.ai_family, address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, address.ai_protocol));
    if (!socket)
        RaiseLastOSError();
    const int on = 1;
    if (keepAlive)
        setsockopt(socket.Get(), SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
    if (::connect(socket.Get(), address.ai_addr, address.ai_addrlen) != 0) {
        // A non-blocking connect usually reports EINPROGRESS and finishes later; any other error
        // is final for this address.
        if (errno != EINPROGRESS)
            throw ENetError(SystemText(errno));
        Waker.Await(socket.Get(), POLLOUT, deadline, "Connect");
        // Becoming writable only says that the attempt is over. SO_ERROR tells how it ended: 0 for
        // connected, or for example ECONNREFUSED.
        int error = 0;
        socklen_t length = sizeof error;
        getsockopt(socket.Get(), SOL_SOCKET, SO_ERROR, &error, &length);
        if (error != 0)
            throw ENetError(SystemText(error));
    }
    TakeOver(std::move(socket));
}

void TNetStream::TImpl::TakeOver(TDescriptor socket)
{
    // Without TCP_NODELAY a short command could be held back until the peer has acknowledged
    // earlier data.
    const int on = 1;
    setsockopt(socket.Get(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    Socket = std::move(socket);
    Peer = PeerAddressOf(Socket.Get());
    Local = LocalAddressOf(Socket.Get());
    Input.clear();
}

std::ptrdiff_t TNetStream::TImpl::ReadOnce(char* buffer, std::size_t size, TTlsWant& want)
{
    if (Tls)
        return Tls->Read(buffer, size, want);
    want = TTlsWant::Readable;
    const ssize_t read = ::recv(Socket.Get(), buffer, size, 0);
    if (read >= 0)
        return read;
    // An interrupted call counts as nothing received: the caller's loop waits and tries again.
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
        return -1;
    throw ENetError(SystemText(errno));
}

// Reads before it waits, because decrypted bytes may already lie inside the TLS library, where a
// poll on the socket would not see them. A result of 0 is the end of the stream and goes to the
// caller as it is.
std::size_t TNetStream::TImpl::ReadWaiting(char* buffer, std::size_t size, TDeadline deadline)
{
    RequireOpen();
    for (;;) {
        // Checked on every pass, so that an abort is noticed even when data is ready and no wait
        // takes place.
        Waker.ThrowIfAborted();
        TTlsWant want = TTlsWant::Nothing;
        const std::ptrdiff_t read = ReadOnce(buffer, size, want);
        if (read >= 0) {
            CountBytes(TNetDirection::Received, std::size_t(read));
            return std::size_t(read);
        }
        Waker.Await(Socket.Get(), EventsOf(want), deadline, "Read");
    }
}

// Loops over partial writes: if 60 of 100 bytes are accepted, the view shrinks to the last 40 and
// the loop goes on. When it raises, some of the bytes may already have been sent.
void TNetStream::TImpl::WriteAll(QByteArrayView bytes, TDeadline deadline)
{
    RequireOpen();
    while (!bytes.isEmpty()) {
        Waker.ThrowIfAborted();
        // Set afresh on each pass, as a plain `send` does not touch it; a TLS write may change it
        // to `Readable`.
        TTlsWant want = TTlsWant::Writable;
        std::ptrdiff_t written;
        if (Tls) {
            written = Tls->Write(bytes.data(), std::size_t(bytes.size()), want);
        } else {
            // MSG_NOSIGNAL turns a write to a broken connection into an EPIPE error instead of a
            // SIGPIPE, which by default ends the process.
            written = ::send(Socket.Get(), bytes.data(), std::size_t(bytes.size()), MSG_NOSIGNAL);
            if (written < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
                throw ENetError(SystemText(errno));
        }
        if (written > 0) {
            CountBytes(TNetDirection::Sent, std::size_t(written));
            bytes = bytes.sliced(written);
        } else {
            // Nothing was taken, so `bytes` is unchanged and the next pass offers the same pointer
            // and length, as OpenSSL by default expects of a repeated write.
            Waker.Await(Socket.Get(), EventsOf(want), deadline, "Write");
        }
    }
}

// Called once per partial transfer, so the tap may see 100 written bytes as 60 and then 40.
void TNetStream::TImpl::CountBytes(TNetDirection direction, std::size_t count)
{
    if (count == 0)
        return;
    (direction == TNetDirection::Sent ? Sent : Received) += count;
    if (Tap.Bytes)
        Tap.Bytes(direction, count);
}

void TNetStream::TImpl::ShowLine(TNetDirection direction, const QString& line) const
{
    if (Tap.Line)
        Tap.Line(direction, line);
}

TNetStream::TNetStream() : FImpl(std::make_unique<TImpl>()) {}

TNetStream::~TNetStream()
{
    // Closing explicitly, rather than leaving it to the members' destructors, still gives a TLS
    // peer its close_notify.
    Close();
}

void TNetStream::Connect(const QString& host, int port, TDeadline deadline, bool keepAlive)
{
    // Comes before `Close`, so an invalid port leaves an existing connection untouched.
    CheckedPort(port);
    Close();
    // `Close` has just reset the waker, so this finds a stop event that is set or an abort that
    // arrived since.
    FImpl->Waker.ThrowIfAborted();
    const QByteArray name = ToUtf8(BareHost(host));
    if (name.isEmpty())
        throw ENetError("No host name given");
    addrinfo hints{};
    // Allows IPv4 and IPv6 alike; the stream type below keeps an address from being listed once
    // per socket type.
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const int resolved = getaddrinfo(name.constData(), QByteArray::number(port).constData(), &hints, &found);
    if (resolved != 0)
        throw ENetError(host + ": " + QString::fromUtf8(gai_strerror(resolved)));
    // Frees the list on every way out, by return or by exception.
    const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> addresses(found, freeaddrinfo);
    QString failure;
    for (const addrinfo* address = found; address; address = address->ai_next) {
        // Abort and timeout must be caught ahead of their base class `ENetError`. They end the
        // search, since all addresses share one deadline and one waker; other network failures
        // move on to the next address, and the last one's text is reported.
        try {
            FImpl->ConnectTo(*address, deadline, keepAlive);
            return;
        } catch (const ENetAborted&) {
            throw;
        } catch (const ENetTimeout&) {
            throw;
        } catch (const ENetError& error) {
            failure = error.Message();
        }
    }
    throw ENetError(failure);
}

// The stream owns `descriptor` from here on, and the caller must not close it.
void TNetStream::Adopt(int descriptor)
{
    Close();
    TDescriptor socket(descriptor);
    // The loops rely on a non-blocking socket: a blocking `recv` would hold the thread where
    // neither deadline nor abort reaches it.
    fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) | O_NONBLOCK);
    FImpl->TakeOver(std::move(socket));
}

void TNetStream::StartTls(const TTlsOptions& options, TDeadline deadline, const TNetStream* reuseSessionOf)
{
    FImpl->RequireOpen();
    // Stays null when no other stream is given or that stream is not under TLS.
    ssl_session_st* resume = nullptr;
    if (reuseSessionOf && reuseSessionOf->FImpl->Tls)
        resume = reuseSessionOf->FImpl->Tls->Session();
    FImpl->Tls = CryptoKit().NewTlsSession(FImpl->Socket.Get(), options, resume);
    try {
        // A handshake reads and writes by turns, so each wait is for whatever the latest step
        // asked for, all under one deadline.
        for (TTlsWant want; (want = FImpl->Tls->Handshake()) != TTlsWant::Nothing;)
            FImpl->Waker.Await(FImpl->Socket.Get(), EventsOf(want), deadline, "TLS handshake");
    } catch (...) {
        // Without the session, `Close` later attempts no close_notify for a handshake that never
        // finished. The socket stays open.
        FImpl->Tls.reset();
        throw;
    }
}

bool TNetStream::IsTls() const
{
    return FImpl->Tls != nullptr;
}

QString TNetStream::TlsDescription() const
{
    return FImpl->Tls ? FImpl->Tls->Description() : QString();
}

QString TNetStream::PeerCertificateSummary() const
{
    return FImpl->Tls ? FImpl->Tls->PeerCertificateSummary() : QString();
}

// Waits in whichever direction `Shutdown` asks for, unlike `FinishSending`, which goes on as soon
// as only input is missing. If a wait raises, the session is kept.
void TNetStream::StopTls(TDeadline deadline)
{
    if (!FImpl->Tls)
        return;
    for (TTlsWant want; (want = FImpl->Tls->Shutdown()) != TTlsWant::Nothing;)
        FImpl->Waker.Await(FImpl->Socket.Get(), EventsOf(want), deadline, "TLS shutdown");
    FImpl->Tls.reset();
}

// May give less than `size`: with 10 bytes buffered and 100 asked for, it returns those 10 without
// trying the socket. Callers that need an exact amount must loop.
std::size_t TNetStream::Read(char* buffer, std::size_t size, TDeadline deadline)
{
    if (!FImpl->Input.isEmpty()) {
        const std::size_t taken = std::min(size, std::size_t(FImpl->Input.size()));
        std::memcpy(buffer, FImpl->Input.constData(), taken);
        FImpl->Input.remove(0, qsizetype(taken));
        return taken;
    }
    return FImpl->ReadWaiting(buffer, size, deadline);
}

void TNetStream::Write(QByteArrayView bytes, TDeadline deadline)
{
    FImpl->WriteAll(bytes, deadline);
}

// From "USER a\r\nPA" it returns "USER a" and leaves "PA" in `Input` for the next read. A timeout
// or abort also leaves a partial line there, so a later call can complete it.
std::optional<QByteArray> TNetStream::ReadLineBytes(TDeadline deadline, std::size_t maxLength)
{
    QByteArray& input = FImpl->Input;
    qsizetype searched = 0;
    for (;;) {
        const qsizetype end = input.indexOf('\n', searched);
        if (end >= 0) {
            QByteArray line = input.left(end);
            input.remove(0, end + 1);
            // Drops one CR at most: "a\r\r\n" gives "a\r".
            if (line.endsWith('\r'))
                line.chop(1);
            FImpl->ShowLine(TNetDirection::Received, LineText(line));
            return line;
        }
        // Bounds what piles up while no LF arrives.
        if (std::size_t(input.size()) > maxLength)
            throw ENetLineTooLong("The server sent a line of more than " + QString::number(maxLength) + " bytes");
        // Only the bytes about to be appended need searching; starting over each time would rescan
        // a long line for every chunk.
        searched = input.size();
        char chunk[ChunkSize];
        const std::size_t read = FImpl->ReadWaiting(chunk, sizeof chunk, deadline);
        if (read == 0) {
            if (input.isEmpty())
                return std::nullopt;
            // A last line without LF still counts: "abc" before the end of the stream is returned
            // now, and the next call gives nothing.
            QByteArray line = std::exchange(input, {});
            FImpl->ShowLine(TNetDirection::Received, LineText(line));
            return line;
        }
        input.append(chunk, qsizetype(read));
    }
}

// The choice is made for the whole line. A lone byte E9 is not valid UTF-8 and so becomes "é",
// while pure ASCII reads the same either way.
QString TNetStream::LineText(QByteArrayView bytes)
{
    return IsValidUtf8(bytes) ? FromUtf8(bytes) : Decode(bytes, TEncoding::Windows1252);
}

std::optional<QString> TNetStream::ReadLine(TDeadline deadline, std::size_t maxLength)
{
    const std::optional<QByteArray> line = ReadLineBytes(deadline, maxLength);
    if (!line)
        return std::nullopt;
    return LineText(*line);
}

void TNetStream::WriteLineBytes(QByteArrayView line, TDeadline deadline, const std::optional<QString>& shownAs)
{
    // A break inside the text would reach the server as a second command: "NOOP\r\nQUIT" is two.
    if (HoldsLineBreakOrNul(line))
        throw ENetRefused("A line break or NUL character in a command is not allowed");
    // Joined into one buffer so that the line and its end go out together; with TCP_NODELAY,
    // separate writes could leave as separate packets.
    QByteArray bytes;
    bytes.reserve(line.size() + 2);
    bytes.append(line).append("\r\n");
    FImpl->WriteAll(bytes, deadline);
    // Shown after the write, so a line that failed to go out never reaches the tap.
    FImpl->ShowLine(TNetDirection::Sent, shownAs ? *shownAs : LineText(line));
}

void TNetStream::WriteLine(const QString& line, TDeadline deadline, const std::optional<QString>& shownAs)
{
    // Hands on the original text, which spares the tap a decoding of the bytes just encoded.
    WriteLineBytes(ToUtf8(line), deadline, shownAs ? shownAs : std::optional<QString>(line));
}

// A poll on the descriptor sees neither of these two stores, so a caller that waits on the socket
// itself must ask here first.
bool TNetStream::HasBufferedInput() const
{
    return !FImpl->Input.isEmpty() || (FImpl->Tls && FImpl->Tls->HasPending());
}

bool TNetStream::IsOpen()
{
    if (!FImpl->Socket)
        return false;
    if (!FImpl->Input.isEmpty())
        return true;
    if (FImpl->Tls) {
        // Under TLS only a read can tell data from a close_notify; what it reads is kept for the next read.
        char chunk[ChunkSize];
        TTlsWant want = TTlsWant::Nothing;
        try {
            const std::ptrdiff_t read = FImpl->Tls->Read(chunk, sizeof chunk, want);
            if (read > 0)
                FImpl->Input.append(chunk, qsizetype(read));
            // Only 0 means that the peer has ended the stream; a negative result means that
            // nothing has arrived yet.
            return read != 0;
        } catch (const ENetError&) {
            return false;
        }
    }
    char byte;
    // A peek of 0 bytes is the peer's end of stream. EAGAIN means a quiet connection that is still
    // up.
    const ssize_t peeked = ::recv(FImpl->Socket.Get(), &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    return peeked > 0 || (peeked < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR));
}

void TNetStream::FinishSending(TDeadline deadline)
{
    FImpl->RequireOpen();
    if (FImpl->Tls) {
        // The first step sends close_notify; the peer's own is not waited for.
        for (TTlsWant want; (want = FImpl->Tls->Shutdown()) == TTlsWant::Writable;)
            FImpl->Waker.Await(FImpl->Socket.Get(), POLLOUT, deadline, "TLS shutdown");
    }
    // Closes the sending direction only, so reading can go on. ENOTCONN is let pass, as there is
    // then no connection left to end.
    if (::shutdown(FImpl->Socket.Get(), SHUT_WR) != 0 && errno != ENOTCONN)
        throw ENetError(SystemText(errno));
}

std::optional<TNetDelivery> TNetStream::Delivery() const
{
    if (!FImpl->Socket)
        return std::nullopt;
    return DeliveryOf(FImpl->Socket.Get());
}

// The order matters: close_notify needs the socket, the session goes before the descriptor it
// uses, and the waker is reset last, so an abort stays in force until everything is closed. On a
// closed stream little more happens than that reset.
void TNetStream::Close()
{
    if (FImpl->Tls && FImpl->Socket && !FImpl->Waker.IsAborted())
        FImpl->Tls->Shutdown(); // One attempt: a peer that does not read must not hold us up.
    FImpl->Tls.reset();
    FImpl->Socket = TDescriptor();
    FImpl->Input.clear();
    FImpl->Waker.Reset();
}

void TNetStream::Break()
{
    if (FImpl->Socket) {
        // A linger time of zero makes the close discard unsent data and send a reset.
        const linger reset{.l_onoff = 1, .l_linger = 0};
        setsockopt(FImpl->Socket.Get(), SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    }
    // With the session gone, `Close` finds nothing to send a close_notify through.
    FImpl->Tls.reset();
    Close();
}

// The socket is handed over open and still non-blocking, and buffered input is dropped. The waker
// is not reset, so an earlier abort lasts until `Close`.
int TNetStream::ReleaseDescriptor()
{
    FImpl->Tls.reset();
    FImpl->Input.clear();
    return FImpl->Socket.Release();
}

int TNetStream::Descriptor() const
{
    return FImpl->Socket.Get();
}

void TNetStream::Abort()
{
    FImpl->Waker.Abort();
}

bool TNetStream::IsAborted() const
{
    return FImpl->Waker.IsAborted();
}

// Unlike an abort, these stay in force across `Close` and a new `Connect`.
void TNetStream::SetStopEvents(const TEvent* first, const TEvent* second)
{
    FImpl->Waker.SetStopEvents(first, second);
}

void TNetStream::SetTap(TNetTap tap)
{
    FImpl->Tap = std::move(tap);
}

void TNetStream::LimitUnsent(int bytes)
{
    FImpl->RequireOpen();
    // Only a hint: a system without it sends as fast, with coarser progress.
    setsockopt(FImpl->Socket.Get(), IPPROTO_TCP, TCP_NOTSENT_LOWAT, &bytes, sizeof bytes);
}

QString TNetStream::PeerAddress() const
{
    return FImpl->Peer.Address;
}

int TNetStream::PeerPort() const
{
    return FImpl->Peer.Port;
}

QString TNetStream::LocalAddress() const
{
    return FImpl->Local.Address;
}

int TNetStream::LocalPort() const
{
    return FImpl->Local.Port;
}

std::uint64_t TNetStream::BytesSent() const
{
    return FImpl->Sent;
}

std::uint64_t TNetStream::BytesReceived() const
{
    return FImpl->Received;
}

// Takes 64 bits so that 4294967376 is refused here rather than narrowed to port 80 beforehand.
int CheckedPort(std::int64_t port)
{
    if (port < 1 || port > 65535)
        throw ENetRefused("Invalid port: " + QString::number(port));
    return int(port);
}

} // namespace Quillax
