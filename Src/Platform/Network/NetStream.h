#pragma once

#include "Platform/Base/Enum.h"
#include "Platform/Base/Exception.h"
#include "Platform/Network/NetDelivery.h"
#include "Platform/Threads/Clock.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace Quillax {

class TEvent;

/// A connection that failed: refused, reset, unreachable, or a TLS handshake or certificate check that failed. The
/// message is the system's or OpenSSL's text.
QUILLAX_EXCEPTION(ENetError, Exception);
/// The deadline of a read, write, connect or handshake passed.
QUILLAX_EXCEPTION(ENetTimeout, ENetError);
/// `Abort` was called, or one of the stream's stop events was set, while or before the call ran.
QUILLAX_EXCEPTION(ENetAborted, ENetError);
/// A received line went on past the length that the reader allows.
QUILLAX_EXCEPTION(ENetLineTooLong, ENetError);
/// A line to be sent holds CR, LF or NUL, or a port lies outside 1 to 65535. Nothing was sent.
QUILLAX_EXCEPTION(ENetRefused, ENetError);

QUILLAX_ENUM(TTlsVersion, Tls10, Tls11, Tls12, Tls13);
using TTlsVersions = TSet<TTlsVersion>;

/// What a TLS client offers and checks.
struct TTlsOptions {
    /// Offered exactly; security level 0 only when the set names 1.0 or 1.1.
    TTlsVersions Versions{TTlsVersion::Tls12, TTlsVersion::Tls13};
    /// Sent as SNI and, unless `AcceptSelfSigned`, checked against the certificate (an address against its IP names).
    QString HostName;
    /// Neither the chain nor the host name is checked.
    bool AcceptSelfSigned = false;
    /// A client certificate in PEM; the key may be in the certificate file.
    QString CertificateFile;
    QString KeyFile;
    QString KeyPassword;
    /// An OpenSSL cipher list for TLS 1.2 and below; empty for the library's choice.
    QString CipherList;
};

enum class TNetDirection { Sent, Received };

/// Sees every line that goes through `WriteLine` and `ReadLine`, already in the form a log may show, and the byte
/// counts of everything, for progress. Called on the thread that sends or receives.
struct TNetTap {
    std::function<void(TNetDirection, const QString& line)> Line;
    std::function<void(TNetDirection, std::uint64_t bytes)> Bytes;
};

/// One TCP connection, optionally under TLS, whose every blocking call ends at once when another thread calls
/// `Abort` or sets one of the stop events. Only the thread that uses the stream touches its TLS state; `Abort` merely
/// wakes it. FTP, SMTP, POP3, NNTP, telnet and the ICQ client use it, and libssh is given its descriptor.
class TNetStream {
public:
    TNetStream();
    TNetStream(const TNetStream&) = delete;
    TNetStream& operator=(const TNetStream&) = delete;
    ~TNetStream();

    /// Resolves `host` (a name, an IPv4 or an IPv6 address) and connects to the first address that answers. A port
    /// outside 1 to 65535 raises `ENetRefused` before anything is resolved. `keepAlive` sets SO_KEEPALIVE.
    void Connect(const QString& host, int port, TDeadline deadline, bool keepAlive = false);
    /// Takes over a connected socket (an accepted data connection).
    void Adopt(int descriptor);

    /// The client side of a TLS handshake on the connected stream: implicit TLS, or the upgrade after STARTTLS or
    /// AUTH TLS. `reuseSessionOf` names the stream whose session an FTP data channel resumes.
    void StartTls(const TTlsOptions& options, TDeadline deadline, const TNetStream* reuseSessionOf = nullptr);
    bool IsTls() const;
    /// The negotiated protocol ("TLSv1.3") and cipher, for status lines.
    QString TlsDescription() const;
    /// The server certificate's subject and issuer, for logs; empty without TLS.
    QString PeerCertificateSummary() const;
    /// Sends close_notify when under TLS; the socket stays open (FTP's CCC).
    void StopTls(TDeadline deadline);

    /// Up to `size` bytes; 0 at the end of the stream.
    std::size_t Read(char* buffer, std::size_t size, TDeadline deadline);
    /// Exactly `bytes.size()` bytes, or raises.
    void Write(QByteArrayView bytes, TDeadline deadline);

    /// One line up to LF, without its CR LF or LF, decoded as UTF-8 (Windows-1252 where not valid UTF-8). Nothing
    /// at the end of the stream. A line longer than `maxLength` bytes raises `ENetLineTooLong`.
    std::optional<QString> ReadLine(TDeadline deadline, std::size_t maxLength = 64 * 1024);
    /// The same line as bytes, for protocols that keep names byte for byte.
    std::optional<QByteArray> ReadLineBytes(TDeadline deadline, std::size_t maxLength = 64 * 1024);
    /// A received line's bytes as `ReadLine` decodes them.
    static QString LineText(QByteArrayView bytes);
    /// Sends `line` and CR LF. CR, LF or NUL in it raises `ENetRefused` and sends nothing. The tap sees `shownAs`
    /// when given ("PASS xxx"), else the line.
    void WriteLine(const QString& line, TDeadline deadline, const std::optional<QString>& shownAs = {});
    void WriteLineBytes(QByteArrayView line, TDeadline deadline, const std::optional<QString>& shownAs = {});
    /// Bytes that `ReadLine` has buffered but not handed out.
    bool HasBufferedInput() const;

    /// Ends what this side sends (close_notify under TLS, then the end of the stream) and keeps the socket open, so
    /// that `Delivery` tells what the peer takes of it until `Close`.
    void FinishSending(TDeadline deadline);
    /// What the peer's system has acknowledged so far. From any thread, while the stream is neither closed nor
    /// connected anew; nothing where the system does not tell, and before `Connect`.
    std::optional<TNetDelivery> Delivery() const;
    /// True while the peer has not closed its side: a non-blocking peek, which consumes nothing.
    bool IsOpen();
    /// Shuts the connection down (close_notify when under TLS, without waiting for long) and closes the socket.
    void Close();
    /// Closes so that the peer sees the connection broken rather than ended: what the system still holds to send is
    /// dropped, no close_notify goes, and a reset takes the place of the end of the stream. For a transfer cut short,
    /// which the peer must not take for whole.
    void Break();
    /// Gives the socket to another owner (libssh), which closes it; the stream is closed afterwards.
    int ReleaseDescriptor();
    int Descriptor() const;

    /// From any thread: every blocking call now and later raises `ENetAborted`, until `Close`.
    void Abort();
    bool IsAborted() const;
    /// Events that abort a blocking call as `Abort` does: an action's stop and terminate events. They must outlive
    /// the stream's use.
    void SetStopEvents(const TEvent* first, const TEvent* second = nullptr);

    void SetTap(TNetTap tap);
    /// Lets the system hold no more than about `bytes` of what `Write` took and has not yet sent, so that what a
    /// writer counts as written is what has gone over the link, less that much: for progress on a slow link, where
    /// the system would otherwise take megabytes at once.
    void LimitUnsent(int bytes);

    QString PeerAddress() const; ///< Numeric, as connected to.
    int PeerPort() const;
    QString LocalAddress() const;
    int LocalPort() const;
    std::uint64_t BytesSent() const;
    std::uint64_t BytesReceived() const;

private:
    class TImpl;
    std::unique_ptr<TImpl> FImpl;
};

/// A listening socket, for FTP's active mode and for peers in tests. Accepting honours the same stop events and abort.
class TNetListener {
public:
    TNetListener();
    TNetListener(const TNetListener&) = delete;
    TNetListener& operator=(const TNetListener&) = delete;
    ~TNetListener();

    /// Port 0 picks a free one.
    void Listen(const QString& address, int port = 0);
    int Port() const;
    QString Address() const;
    /// The next connection, into `stream`. With `onlyFrom` set, a connection from another address is closed and the
    /// wait goes on.
    void Accept(TNetStream& stream, TDeadline deadline, const QString& onlyFrom = {});
    void Abort();
    void SetStopEvents(const TEvent* first, const TEvent* second = nullptr);
    void Close();

private:
    class TImpl;
    std::unique_ptr<TImpl> FImpl;
};

/// A port as the actions take it: 1 to 65535, else `ENetRefused` with "Invalid port: N".
int CheckedPort(std::int64_t port);

} // namespace Quillax
