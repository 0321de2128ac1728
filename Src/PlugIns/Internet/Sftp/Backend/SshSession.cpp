// SSH by libssh, driven without blocking: every libssh call is made with the session non-blocking, and the waits
// between them are the network waker's, on the socket, the stop events and an abort, so that another thread can end
// any of them at once.

#include "PlugIns/Internet/Sftp/SshSession.h"

#include "Platform/Crypto/BaseEncoding.h"
#include "Platform/Crypto/Digest.h"
#include "Platform/Files/Descriptor.h"
#include "Platform/Network/NetStream.h"
#include "Platform/Network/NetWaker.h"
#include "Platform/System/Backend.h"
#include "Platform/Text/ControlEscape.h"

#include <QRegularExpression>

#include <libssh/libssh.h>
#include <libssh/server.h>
#include <poll.h>

#include <mutex>

namespace Quillax {

namespace {

using TKey = std::unique_ptr<ssh_key_struct, decltype(&ssh_key_free)>;

QString Text(const char* text)
{
    return text ? QString::fromUtf8(text) : QString();
}

/// The SSH layer's error in the words of this system: without the name of the layer's function that raised it (the
/// leading "name(): "), and saying what the server did where it broke the protocol. It may quote the server (a
/// disconnect's reason, a banner), and so is shown escaped.
QString ErrorText(const char* text)
{
    static const QRegularExpression function(R"(^\w+\(\): )");
    static const QRegularExpression tooLong(R"(^Packet len too high\((\d+))");
    QString message = Text(text).remove(function);
    if (const QRegularExpressionMatch match = tooLong.match(message); match.hasMatch())
        return "The server sent an SSH packet of " + match.captured(1) + " bytes, more than the protocol allows";
    return ShownEscaped(message);
}

/// The MD5 of the key's wire form, as 32 lower-case hexadecimal digits.
QString Md5Fingerprint(ssh_key key)
{
    char* base64 = nullptr;
    if (ssh_pki_export_pubkey_base64(key, &base64) != SSH_OK)
        throw ENetError("The server's host key cannot be read");
    const QString text = Text(base64);
    ssh_string_free_char(base64);
    const auto blob = DecodeBase64(text);
    if (!blob)
        throw ENetError("The server's host key cannot be read");
    return QString::fromLatin1(Digest(THashAlgorithm::MD5, *blob).toHex());
}

QByteArray CompressionList(TSshCompression compression)
{
    switch (compression) {
    case TSshCompression::Off:
        return "none";
    case TSshCompression::Required:
        return "zlib@openssh.com,zlib";
    case TSshCompression::Allowed:
        break;
    }
    return "none,zlib@openssh.com,zlib";
}

class TLibSshSession : public ISshSession {
public:
    TLibSshSession() : FSession(ssh_new())
    {
        if (!FSession)
            throw ENetError("The SSH layer cannot start a session");
    }
    ~TLibSshSession() override
    {
        Disconnect();
        // The session closes the socket that it still holds.
        FSocket.Release();
        ssh_free(FSession);
    }

    void LoadKey(const QString& file, const QString& passphrase) override
    {
        std::lock_guard lock(FMutex);
        ssh_key raw = nullptr;
        const QByteArray path = file.toUtf8();
        const QByteArray secret = passphrase.toUtf8();
        const int result = ssh_pki_import_privkey_file(
            path.constData(), secret.isEmpty() ? nullptr : secret.constData(), nullptr, nullptr, &raw);
        if (result != SSH_OK)
            throw ENetError("The private key file cannot be read (wrong pass phrase, or a format that is not "
                            "OpenSSH or PEM): " +
                            file);
        FKey = TKey(raw, ssh_key_free);
    }

    void Connect(int descriptor, const TSshSettings& settings, TDeadline deadline) override
    {
        std::unique_lock lock(FMutex);
        Configure(descriptor, settings);
        Repeat(lock, deadline, [&] { return ssh_connect(FSession); });
        CheckHostKey(settings);
        Authenticate(lock, settings, deadline);
        FConnected = true;
    }

    TSshNegotiated Negotiated() const override
    {
        std::lock_guard lock(FMutex);
        return {Text(ssh_get_serverbanner(FSession)), Text(ssh_get_kex_algo(FSession)),
                Text(ssh_get_cipher_out(FSession)),   Text(ssh_get_cipher_in(FSession)),
                Text(ssh_get_hmac_out(FSession)),     Text(ssh_get_hmac_in(FSession))};
    }

    void StartSubsystem(const QString& name, TDeadline deadline) override
    {
        std::unique_lock lock(FMutex);
        FChannel = ssh_channel_new(FSession);
        if (!FChannel)
            Raise();
        Repeat(lock, deadline, [&] { return ssh_channel_open_session(FChannel); });
        const QByteArray subsystem = name.toUtf8();
        Repeat(lock, deadline, [&] { return ssh_channel_request_subsystem(FChannel, subsystem.constData()); });
    }

    std::size_t Read(char* buffer, std::size_t size, TDeadline deadline) override
    {
        std::unique_lock lock(FMutex);
        for (;;) {
            CheckAlive();
            // What the subsystem writes to its standard error is of no use, and left unread it would fill the
            // channel's window, which the data shares. It is read first, for reading it may take in data too: the
            // data's own read, last before any wait, finds that in the channel's buffer.
            const int discarded = ssh_channel_read_nonblocking(FChannel, buffer, std::uint32_t(size), 1);
            const int count = ssh_channel_read_nonblocking(FChannel, buffer, std::uint32_t(size), 0);
            if (count == SSH_ERROR)
                Raise();
            if (count > 0)
                return std::size_t(count);
            if (discarded > 0)
                continue;
            if (ssh_channel_is_eof(FChannel) || ssh_channel_is_closed(FChannel))
                return 0;
            // Nothing is buffered above the socket now, so only the socket can bring the reply.
            WaitForSocket(lock, deadline);
        }
    }

    void Write(QByteArrayView bytes, TDeadline deadline) override
    {
        std::unique_lock lock(FMutex);
        while (!bytes.isEmpty()) {
            CheckAlive();
            const int count = ssh_channel_write(FChannel, bytes.data(), std::uint32_t(bytes.size()));
            if (count == SSH_ERROR)
                Raise();
            bytes = bytes.sliced(count);
            if (!bytes.isEmpty())
                WaitForSocket(lock, deadline);
        }
        // The SSH layer may keep the packet back until its next turn on the socket; it goes now, or as soon as the
        // socket takes it, for the next wait asks for the socket's room while anything is left to send.
        if (ssh_blocking_flush(FSession, 0) == SSH_ERROR)
            Raise();
    }

    void SendKeepAlive() override
    {
        std::unique_lock lock(FMutex, std::try_to_lock);
        // A call that is under way keeps the link busy enough. One that waits for the socket must not be passed
        // either: the keep-alive's turn could take in the very reply that it waits for, and the socket would then
        // have nothing to wake it with.
        if (lock && !FWaiting && FConnected && !FWaker.IsAborted())
            ssh_send_keepalive(FSession);
    }

    bool IsConnected() const override
    {
        std::lock_guard lock(FMutex);
        return FConnected && !FWaker.IsAborted() && ssh_is_connected(FSession) && FChannel &&
               !ssh_channel_is_closed(FChannel) && !ssh_channel_is_eof(FChannel);
    }

    void Disconnect() override
    {
        std::lock_guard lock(FMutex);
        FConnected = false;
        if (FChannel) {
            ssh_channel_free(FChannel);
            FChannel = nullptr;
        }
        if (ssh_is_connected(FSession) && !FWaker.IsAborted())
            ssh_disconnect(FSession);
        // At once, so that the server sees the end now and not when the session goes.
        CloseSocketUnlessHeld();
    }

    void Abort() override { FWaker.Abort(); }
    // A terminate is told before a stop that came with it.
    void SetStopEvents(const TEvent* stop, const TEvent* terminate) override { FWaker.SetStopEvents(terminate, stop); }

private:
    void Configure(int descriptor, const TSshSettings& settings)
    {
        const int no = 0;
        const QByteArray user = settings.UserName.toUtf8();
        const QByteArray host = settings.HostName.toUtf8();
        FSocket = TDescriptor(descriptor);
        ssh_options_set(FSession, SSH_OPTIONS_PROCESS_CONFIG, &no);
        ssh_options_set(FSession, SSH_OPTIONS_FD, &descriptor);
        SetOption(SSH_OPTIONS_HOST, host);
        SetOption(SSH_OPTIONS_USER, user);
        SetOption(SSH_OPTIONS_KNOWNHOSTS, "/dev/null");
        SetOption(SSH_OPTIONS_GLOBAL_KNOWNHOSTS, "/dev/null");
        SetOption(SSH_OPTIONS_KEY_EXCHANGE, settings.KeyExchanges.toLatin1());
        SetOption(SSH_OPTIONS_HOSTKEYS, settings.HostKeys.toLatin1());
        SetOption(SSH_OPTIONS_CIPHERS_C_S, settings.Ciphers.toLatin1());
        SetOption(SSH_OPTIONS_CIPHERS_S_C, settings.Ciphers.toLatin1());
        SetOption(SSH_OPTIONS_HMAC_C_S, settings.Macs.toLatin1());
        SetOption(SSH_OPTIONS_HMAC_S_C, settings.Macs.toLatin1());
        SetOption(SSH_OPTIONS_COMPRESSION_C_S, CompressionList(settings.Compression));
        SetOption(SSH_OPTIONS_COMPRESSION_S_C, CompressionList(settings.Compression));
        ssh_set_blocking(FSession, 0);
    }

    void SetOption(ssh_options_e option, const QByteArray& value)
    {
        if (ssh_options_set(FSession, option, value.constData()) != SSH_OK)
            Raise();
    }

    void CheckHostKey(const TSshSettings& settings)
    {
        ssh_key raw = nullptr;
        if (ssh_get_server_publickey(FSession, &raw) != SSH_OK)
            Raise();
        const TKey key(raw, ssh_key_free);
        const QString type = Text(ssh_key_type_to_char(ssh_key_type(key.get())));
        if (!settings.AcceptHostKey || !settings.AcceptHostKey(Md5Fingerprint(key.get()), type))
            throw ESshHostKeyRejected("The server's host key was rejected");
    }

    void Authenticate(std::unique_lock<std::mutex>& lock, const TSshSettings& settings, TDeadline deadline)
    {
        int result = SSH_AUTH_DENIED;
        if (!settings.UsePublicKey) {
            const QByteArray password = settings.Password.toUtf8();
            result = RepeatAuth(lock, deadline,
                                [&] { return ssh_userauth_password(FSession, nullptr, password.constData()); });
        } else {
            if (!FKey)
                throw ENetError("No private key was loaded");
            result = RepeatAuth(lock, deadline, [&] { return ssh_userauth_publickey(FSession, nullptr, FKey.get()); });
        }
        if (result == SSH_AUTH_ERROR)
            Raise();
        if (result != SSH_AUTH_SUCCESS)
            throw ENetError("Authentication failed: " + ErrorText(ssh_get_error(FSession)));
        if (const QString banner = Text(ssh_get_issue_banner(FSession)); !banner.isEmpty() && settings.Log)
            settings.Log(ShownEscapedInLines(banner.trimmed()));
    }

    /// Calls `step` until it no longer answers "again", waiting for the socket in between.
    template <class TStep>
    void Repeat(std::unique_lock<std::mutex>& lock, TDeadline deadline, const TStep& step)
    {
        for (;;) {
            CheckAlive();
            const int result = step();
            if (result == SSH_OK)
                return;
            if (result != SSH_AGAIN)
                Raise();
            WaitForSocket(lock, deadline);
        }
    }

    template <class TStep>
    int RepeatAuth(std::unique_lock<std::mutex>& lock, TDeadline deadline, const TStep& step)
    {
        for (;;) {
            CheckAlive();
            const int result = step();
            if (result != SSH_AUTH_AGAIN)
                return result;
            WaitForSocket(lock, deadline);
        }
    }

    /// Until the socket has something for libssh to do, with the lock released meanwhile.
    void WaitForSocket(std::unique_lock<std::mutex>& lock, TDeadline deadline)
    {
        const int descriptor = ssh_get_fd(FSession);
        const short events = short(POLLIN | ((ssh_get_poll_flags(FSession) & SSH_WRITE_PENDING) ? POLLOUT : 0));
        FWaiting = true;
        lock.unlock();
        const bool ready = FWaker.Wait(descriptor, events, deadline);
        lock.lock();
        FWaiting = false;
        CheckAlive();
        if (!ready)
            throw ENetTimeout("The server did not answer in time");
    }

    /// A stop or terminate ends the session too, for its channel may hold half a packet.
    void CheckAlive()
    {
        const TNetWakeReason reason = FWaker.Reason();
        if (reason == TNetWakeReason::None)
            return;
        FWaker.Abort();
        throw ENetAborted(reason == TNetWakeReason::FirstStop    ? "Terminated"
                          : reason == TNetWakeReason::SecondStop ? "Stopped"
                                                                 : "The SSH connection was aborted");
    }

    [[noreturn]] void Raise() const
    {
        const QString message = ErrorText(ssh_get_error(FSession));
        throw ENetError(message.isEmpty() ? QString("The SSH connection failed") : message);
    }

    /// The session closes the socket that it was given when it is freed, but a disconnect lets go of it unclosed.
    void CloseSocketUnlessHeld()
    {
        if (ssh_get_fd(FSession) != FSocket.Get())
            FSocket.Close();
    }

    mutable std::mutex FMutex;
    ssh_session FSession = nullptr;
    /// The socket that `Connect` took over, for as long as the session may let go of it without closing it.
    TDescriptor FSocket;
    ssh_channel FChannel = nullptr;
    TKey FKey{nullptr, ssh_key_free};
    bool FConnected = false;
    /// A call waits for the socket with the mutex released, and the SSH layer's state must stay as it left it.
    bool FWaiting = false;
    TNetWaker FWaker;
};

class TLibSshBackend : public ISshBackend {
public:
    TLibSshBackend() { ssh_init(); }
    std::unique_ptr<ISshSession> NewSession() override { return std::make_unique<TLibSshSession>(); }
};

} // namespace

QUILLAX_EXPORT_COMPANION(ISshBackend, TLibSshBackend);

} // namespace Quillax
