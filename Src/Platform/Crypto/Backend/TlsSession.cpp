/*
 * Runs a TLS client over a socket that the caller has connected. The constructor sets up versions,
 * ciphers, roots, client certificate and peer checks, in that order, and does no network traffic;
 * the caller then drives the handshake, reads, writes and shutdown. A call that would block
 * reports whether the socket must become readable or writable, and the caller repeats it after
 * that. One classifier turns the failed results of handshake, read and write into such a wait, an
 * end of stream or an exception.
 */
#include "Platform/Crypto/Backend/CryptoParts.h"

#include "Platform/Files/Path.h"
#include "Platform/System/Environment.h"
#include "Platform/Text/Encoding.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>

namespace Quillax {

namespace {

// A socket BIO that sends with MSG_NOSIGNAL, so that a peer that hangs up never raises SIGPIPE in the host.
int SocketOf(BIO* bio)
{
    // The BIO's data pointer holds the descriptor's number itself, not an address, and must not be
    // dereferenced.
    return int(reinterpret_cast<std::intptr_t>(BIO_get_data(bio)));
}

int QuietWrite(BIO* bio, const char* bytes, size_t size, size_t* written)
{
    // A flag left from the call before would make a real failure look like a wait.
    BIO_clear_retry_flags(bio);
    const ssize_t result = send(SocketOf(bio), bytes, size, MSG_NOSIGNAL);
    if (result < 0) {
        // The retry flag is what SSL_get_error later turns into a wait for writing; without it the
        // session counts as failed.
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
            BIO_set_retry_write(bio);
        return 0;
    }
    *written = size_t(result);
    return 1;
}

int QuietRead(BIO* bio, char* buffer, size_t size, size_t* read)
{
    BIO_clear_retry_flags(bio);
    const ssize_t result = recv(SocketOf(bio), buffer, size, 0);
    if (result < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
            BIO_set_retry_read(bio);
        return 0;
    }
    *read = size_t(result);
    // Zero bytes mean that the peer has ended the stream: no success, but with no retry flag
    // either, so it is not taken for a wait.
    return result > 0 ? 1 : 0;
}

// OpenSSL flushes its BIO during the handshake and needs a success, though nothing is buffered
// here. Other commands are answered with 0, as not supported.
long QuietControl(BIO*, int command, long, void*)
{
    return command == BIO_CTRL_FLUSH ? 1 : 0;
}

// Shared by all sessions, since each new method takes one of the few type numbers that OpenSSL has
// to give.
BIO_METHOD* QuietSocketMethod()
{
    static BIO_METHOD* const method = [] {
        BIO_METHOD* created = BIO_meth_new(BIO_get_new_index() | BIO_TYPE_SOURCE_SINK, "quiet socket");
        BIO_meth_set_write_ex(created, QuietWrite);
        BIO_meth_set_read_ex(created, QuietRead);
        BIO_meth_set_ctrl(created, QuietControl);
        return created;
    }();
    return method;
}

// The method has no destroy function, so freeing the BIO leaves the socket open for its owner.
BIO* QuietSocket(int descriptor)
{
    BIO* bio = BIO_new(QuietSocketMethod());
    BIO_set_data(bio, reinterpret_cast<void*>(std::intptr_t(descriptor)));
    // OpenSSL refuses to read or write through a BIO that is not marked as initialised.
    BIO_set_init(bio, 1);
    return bio;
}

/// The queued OpenSSL errors as one text, and the queue emptied.
QString OpenSslErrors(const char* fallback)
{
    QStringList texts;
    while (const unsigned long code = ERR_get_error()) {
        char text[256];
        ERR_error_string_n(code, text, sizeof text);
        texts << QString::fromUtf8(text);
    }
    return texts.isEmpty() ? QString::fromUtf8(fallback) : texts.join("; ");
}

int ProtocolOf(TTlsVersion version)
{
    switch (version) {
    case TTlsVersion::Tls10:
        return TLS1_VERSION;
    case TTlsVersion::Tls11:
        return TLS1_1_VERSION;
    case TTlsVersion::Tls12:
        return TLS1_2_VERSION;
    case TTlsVersion::Tls13:
        return TLS1_3_VERSION;
    }
    return TLS1_2_VERSION;
}

/// Offers exactly the versions of the set: its range, less the versions inside it that the set leaves out.
void OfferVersions(SSL_CTX* context, TTlsVersions versions)
{
    if (versions.IsEmpty())
        throw ENetError("No TLS version is enabled");
    // Both arrays run from old to new and share their index. With Tls10 and Tls12 in the set,
    // `lowest` is 0 and `highest` is 2, and the loop below switches off index 1, TLS 1.1.
    const TTlsVersion all[] = {TTlsVersion::Tls10, TTlsVersion::Tls11, TTlsVersion::Tls12, TTlsVersion::Tls13};
    const unsigned long excluded[] = {SSL_OP_NO_TLSv1, SSL_OP_NO_TLSv1_1, SSL_OP_NO_TLSv1_2, SSL_OP_NO_TLSv1_3};
    int lowest = -1, highest = -1;
    for (int i = 0; i < 4; ++i)
        if (versions.Contains(all[i])) {
            lowest = lowest < 0 ? i : lowest;
            highest = i;
        }
    // The set is not empty, so both indexes have been found by now.
    SSL_CTX_set_min_proto_version(context, ProtocolOf(all[lowest]));
    SSL_CTX_set_max_proto_version(context, ProtocolOf(all[highest]));
    for (int i = lowest; i <= highest; ++i)
        if (!versions.Contains(all[i]))
            SSL_CTX_set_options(context, excluded[i]);
    // Servers that speak only the old versions offer only ciphers that the default level refuses.
    if (versions.Contains(TTlsVersion::Tls10) || versions.Contains(TTlsVersion::Tls11)) {
        SSL_CTX_set_security_level(context, 0);
        SSL_CTX_set_cipher_list(context, "DEFAULT:@SECLEVEL=0");
    }
}

// Runs after `OfferVersions`, so a given list replaces the one set there for old versions. It
// governs the ciphers up to TLS 1.2; those of TLS 1.3 have a separate list in OpenSSL.
void UseCiphers(SSL_CTX* context, const QString& ciphers)
{
    if (!ciphers.isEmpty() && SSL_CTX_set_cipher_list(context, ciphers.toUtf8().constData()) != 1)
        throw ENetError("No cipher of the list is available: " + ciphers);
}

/// Only where the peer is checked: a session that accepts any certificate needs no roots.
void TrustRoots(SSL_CTX* context, const TTlsOptions& options)
{
    if (!options.AcceptSelfSigned)
        TrustSharedRoots(context, TEnvironment::Value("SSL_CERT_FILE"), TEnvironment::Value("SSL_CERT_DIR"));
}

// OpenSSL's callback for an encrypted key file. It goes by the returned length, so no terminator
// is written; a password longer than the buffer is cut to fit.
int GivePassword(char* buffer, int size, int, void* password)
{
    const QByteArray& text = *static_cast<const QByteArray*>(password);
    const int length = std::min<int>(size, int(text.size()));
    std::memcpy(buffer, text.constData(), size_t(length));
    return length;
}

void UseClientCertificate(SSL_CTX* context, const TTlsOptions& options)
{
    if (options.CertificateFile.isEmpty())
        return;
    // The context gets a pointer to this local, which therefore has to live until both files are
    // loaded.
    QByteArray password = ToUtf8(options.KeyPassword);
    SSL_CTX_set_default_passwd_cb(context, GivePassword);
    SSL_CTX_set_default_passwd_cb_userdata(context, &password);
    // Without a key file of its own, the key is expected in the certificate's file.
    const QString keyFile = options.KeyFile.isEmpty() ? options.CertificateFile : options.KeyFile;
    // The steps stop at the first failure. The last one makes sure that the key belongs to the
    // certificate.
    const bool loaded = SSL_CTX_use_certificate_chain_file(context, TPath(options.CertificateFile).Native()) == 1 &&
                        SSL_CTX_use_PrivateKey_file(context, TPath(keyFile).Native(), SSL_FILETYPE_PEM) == 1 &&
                        SSL_CTX_check_private_key(context) == 1;
    // Done before the throw below, so that the context does not keep a pointer to a dead local on
    // either way out.
    SSL_CTX_set_default_passwd_cb_userdata(context, nullptr);
    password.fill('\0');
    if (!loaded)
        throw ENetError("Could not load the client certificate " + options.CertificateFile + ": " +
                        OpenSslErrors("unknown error"));
}

bool IsAddress(const QByteArray& host)
{
    // Sixteen bytes hold an IPv6 address; an IPv4 address fills just four of them.
    unsigned char address[16];
    return inet_pton(AF_INET, host.constData(), address) == 1 || inet_pton(AF_INET6, host.constData(), address) == 1;
}

void CheckPeer(SSL* ssl, const TTlsOptions& options)
{
    const QByteArray host = ToUtf8(options.HostName);
    // The server name extension is for names and not for literal addresses. It is sent even when
    // the certificate is not checked, since a server may choose its certificate by it.
    if (!host.isEmpty() && !IsAddress(host))
        SSL_set_tlsext_host_name(ssl, host.constData());
    if (options.AcceptSelfSigned) {
        SSL_set_verify(ssl, SSL_VERIFY_NONE, nullptr);
        return;
    }
    SSL_set_verify(ssl, SSL_VERIFY_PEER, nullptr);
    // Without a host name the chain is still verified, but there is nothing to compare the
    // certificate's names with.
    if (host.isEmpty())
        return;
    X509_VERIFY_PARAM* parameters = SSL_get0_param(ssl);
    // Addresses and names are compared with different entries of the certificate, so each needs
    // its own call.
    if (IsAddress(host))
        X509_VERIFY_PARAM_set1_ip_asc(parameters, host.constData());
    else
        X509_VERIFY_PARAM_set1_host(parameters, host.constData(), size_t(host.size()));
}

/// One client session of OpenSSL.
class TOpenSslSession final : public ITlsSession {
public:
    TOpenSslSession(int descriptor, const TTlsOptions& options, ssl_session_st* resume);
    TOpenSslSession(const TOpenSslSession&) = delete;
    TOpenSslSession& operator=(const TOpenSslSession&) = delete;
    ~TOpenSslSession() override;

    TTlsWant Handshake() override;
    std::ptrdiff_t Read(char* buffer, std::size_t size, TTlsWant& want) override;
    std::ptrdiff_t Write(const char* bytes, std::size_t size, TTlsWant& want) override;
    TTlsWant Shutdown() override;
    bool HasPending() const override;
    ssl_session_st* Session() const override;
    QString Description() const override;
    QString PeerCertificateSummary() const override;

private:
    /// What the last call's result means: a wait, the end of the stream (0) or a failure, which raises.
    TTlsWant Classify(int result, const char* operation);

    // Both are owned. They start as null so that the constructor can free them whatever step
    // failed.
    SSL_CTX* FContext = nullptr;
    SSL* FSsl = nullptr;
};

} // namespace

TOpenSslSession::TOpenSslSession(int descriptor, const TTlsOptions& options, ssl_session_st* resume)
{
    FContext = SSL_CTX_new(TLS_client_method());
    if (!FContext)
        throw ENetError("Could not set up TLS: " + OpenSslErrors("out of memory"));
    // The destructor does not run for an object whose constructor throws, so the handler frees
    // what exists; both calls accept null.
    try {
        OfferVersions(FContext, options.Versions);
        UseCiphers(FContext, options.CipherList);
        TrustRoots(FContext, options);
        UseClientCertificate(FContext, options);
        FSsl = SSL_new(FContext);
        if (!FSsl)
            throw ENetError("Could not set up TLS: " + OpenSslErrors("out of memory"));
        CheckPeer(FSsl, options);
        BIO* bio = QuietSocket(descriptor);
        // Given the same BIO for both directions, the session takes over its one reference and
        // frees it with itself.
        SSL_set_bio(FSsl, bio, bio);
        if (resume)
            SSL_set_session(FSsl, resume);
        SSL_set_connect_state(FSsl);
    } catch (...) {
        SSL_free(FSsl);
        SSL_CTX_free(FContext);
        throw;
    }
}

// Sends no closing message; a caller that wants one calls `Shutdown` first.
TOpenSslSession::~TOpenSslSession()
{
    SSL_free(FSsl);
    SSL_CTX_free(FContext);
}

TTlsWant TOpenSslSession::Classify(int result, const char* operation)
{
    // Read before anything else, because later OpenSSL calls can change the queue that this result
    // rests on.
    const int error = SSL_get_error(FSsl, result);
    switch (error) {
    case SSL_ERROR_WANT_READ:
        return TTlsWant::Readable;
    case SSL_ERROR_WANT_WRITE:
        return TTlsWant::Writable;
    // The peer has closed its side in the orderly way.
    case SSL_ERROR_ZERO_RETURN:
        return TTlsWant::Nothing;
    default:
        break;
    }
    // A session that checks nothing has no verdict on the chain to give as the failure.
    const long verification =
        (SSL_get_verify_mode(FSsl) & SSL_VERIFY_PEER) != 0 ? SSL_get_verify_result(FSsl) : long(X509_V_OK);
    // This empties the queue in any case. A failed check of the certificate then replaces the
    // text, as it says more; failing that, errno does for a socket error.
    QString message = OpenSslErrors(operation);
    if (verification != X509_V_OK)
        message = QString::fromUtf8(X509_verify_cert_error_string(verification));
    else if (error == SSL_ERROR_SYSCALL && errno != 0)
        message = QString::fromUtf8(std::strerror(errno));
    ERR_clear_error();
    throw ENetError(message);
}

TTlsWant TOpenSslSession::Handshake()
{
    const int result = SSL_do_handshake(FSsl);
    if (result == 1)
        return TTlsWant::Nothing;
    const TTlsWant want = Classify(result, "TLS handshake failed");
    // For the caller `Nothing` means that the handshake is done, so an end of stream at this point
    // must not be passed on as such.
    if (want == TTlsWant::Nothing)
        throw ENetError("The server closed the connection during the TLS handshake");
    return want;
}

// Returns the number of bytes read, 0 at the end of the stream, or -1 with the wait in `want`.
// Handshake messages can make even a read wait for the socket to become writable.
std::ptrdiff_t TOpenSslSession::Read(char* buffer, std::size_t size, TTlsWant& want)
{
    std::size_t read = 0;
    want = TTlsWant::Nothing;
    if (SSL_read_ex(FSsl, buffer, size, &read) == 1)
        return std::ptrdiff_t(read);
    // A peer that drops the connection without close_notify ends the stream too, as FTP servers often do.
    if (SSL_get_error(FSsl, 0) == SSL_ERROR_SSL &&
        ERR_GET_REASON(ERR_peek_error()) == SSL_R_UNEXPECTED_EOF_WHILE_READING) {
        ERR_clear_error();
        return 0;
    }
    want = Classify(0, "TLS read failed");
    return want == TTlsWant::Nothing ? 0 : -1;
}

// Success means that all the bytes were taken, since partial writes are not switched on. After -1
// the same bytes have to be given again from the same buffer, as OpenSSL has kept its place in
// them.
std::ptrdiff_t TOpenSslSession::Write(const char* bytes, std::size_t size, TTlsWant& want)
{
    std::size_t written = 0;
    want = TTlsWant::Nothing;
    if (SSL_write_ex(FSsl, bytes, size, &written) == 1)
        return std::ptrdiff_t(written);
    want = Classify(0, "TLS write failed");
    // A write has no end of stream to report, so a closed connection raises here.
    if (want == TTlsWant::Nothing)
        throw ENetError("The connection was closed");
    return -1;
}

TTlsWant TOpenSslSession::Shutdown()
{
    const int result = SSL_shutdown(FSsl);
    // Zero means that our closing message is sent and the peer's has not come yet; it is not
    // waited for.
    if (result >= 0)
        return TTlsWant::Nothing;
    const int error = SSL_get_error(FSsl, result);
    // Failures other than waits count as finished, and their errors must not stay for the next
    // OpenSSL call on this thread.
    ERR_clear_error();
    if (error == SSL_ERROR_WANT_READ)
        return TTlsWant::Readable;
    if (error == SSL_ERROR_WANT_WRITE)
        return TTlsWant::Writable;
    return TTlsWant::Nothing;
}

// Bytes may already be decrypted here while the socket has nothing more, so a caller has to ask
// this before it waits for the socket.
bool TOpenSslSession::HasPending() const
{
    return SSL_pending(FSsl) > 0;
}

ssl_session_st* TOpenSslSession::Session() const
{
    // Borrowed: the reference count is not raised, so a caller that keeps the session beyond this
    // object has to take a reference. With TLS 1.3 the tickets for resuming come only after the
    // handshake.
    return SSL_get_session(FSsl);
}

QString TOpenSslSession::Description() const
{
    return QString::fromUtf8(SSL_get_version(FSsl)) + " " + QString::fromUtf8(SSL_get_cipher_name(FSsl));
}

QString TOpenSslSession::PeerCertificateSummary() const
{
    // This call adds a reference, which is freed once both names are copied out. Before the
    // handshake there is no certificate, and the text is empty.
    X509* certificate = SSL_get1_peer_certificate(FSsl);
    if (!certificate)
        return {};
    char subject[512], issuer[512];
    // The size limits the copy, so a long name is cut and still terminated.
    X509_NAME_oneline(X509_get_subject_name(certificate), subject, sizeof subject);
    X509_NAME_oneline(X509_get_issuer_name(certificate), issuer, sizeof issuer);
    X509_free(certificate);
    return "Subject: " + QString::fromUtf8(subject) + ", Issuer: " + QString::fromUtf8(issuer);
}

std::unique_ptr<ITlsSession> NewOpenSslSession(int descriptor, const TTlsOptions& options, ssl_session_st* resume)
{
    return std::make_unique<TOpenSslSession>(descriptor, options, resume);
}

} // namespace Quillax
