#pragma once

// The SSH transport of the SFTP connections. It lives in the back end "Ssh", which links libssh and is loaded when the
// first SFTP connection connects; everything above the channel's bytes is ours.

#include "Platform/Network/NetStream.h"
#include "Platform/Threads/Clock.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

namespace Quillax {

class TEvent;

/// The server's host key is not the one expected.
QUILLAX_EXCEPTION(ESshHostKeyRejected, ENetError);

enum class TSshCompression { Off, Allowed, Required };

/// What a session offers and how it logs in. The lists are the SSH names, comma-separated, in order of preference.
struct TSshSettings {
    QString HostName; ///< For messages only: the socket is connected already.
    QString UserName;
    QString Password;
    /// Public-key authentication with the key that `LoadKey` read, else the password.
    bool UsePublicKey = false;
    QString KeyExchanges;
    QString HostKeys;
    QString Ciphers;
    QString Macs;
    TSshCompression Compression = TSshCompression::Allowed;
    /// Answers whether the server's key, given as its MD5 fingerprint in 32 lower-case hexadecimal digits and its
    /// type ("ssh-ed25519", "ecdsa-sha2-nistp256", "ssh-rsa"), is the one expected. Called once, before
    /// authentication; a refusal raises `ESshHostKeyRejected`.
    std::function<bool(const QString& fingerprint, const QString& type)> AcceptHostKey;
    /// The server's banner, and other lines worth a log.
    std::function<void(const QString& text)> Log;
};

/// What was agreed on, for verbose logs.
struct TSshNegotiated {
    QString ServerIdentification;
    QString KeyExchange;
    QString CipherOut;
    QString CipherIn;
    QString MacOut;
    QString MacIn;
};

/// One SSH connection with one session channel that carries a subsystem. Every call blocks until done, the
/// deadline passes (`ENetTimeout`), a stop event is set or `Abort` is called (`ENetAborted`, and the session is dead
/// from then on, for its channel may hold half a packet). All but `Abort` belong to one thread at a time;
/// `SendKeepAlive` may come from a timer meanwhile.
class ISshSession {
public:
    virtual ~ISshSession() = default;

    /// Reads an OpenSSH or PEM private key for the next `Connect`. Raises with the SSH layer's message.
    virtual void LoadKey(const QString& file, const QString& passphrase) = 0;
    /// Takes over the connected socket (and closes it in the end), agrees on keys, checks the host key and logs in.
    virtual void Connect(int descriptor, const TSshSettings& settings, TDeadline deadline) = 0;
    virtual TSshNegotiated Negotiated() const = 0;
    /// Opens the session channel and starts the subsystem on it.
    virtual void StartSubsystem(const QString& name, TDeadline deadline) = 0;

    /// Up to `size` bytes of the channel; 0 when the server closed it.
    virtual std::size_t Read(char* buffer, std::size_t size, TDeadline deadline) = 0;
    /// All of the bytes.
    virtual void Write(QByteArrayView bytes, TDeadline deadline) = 0;

    /// Sends nothing while a call is under way, waiting for the socket included.
    virtual void SendKeepAlive() = 0;
    virtual bool IsConnected() const = 0;
    virtual void Disconnect() = 0;

    /// From any thread.
    virtual void Abort() = 0;
    /// An action's stop and terminate events, which end a blocking call as `Abort` does ("Stopped", "Terminated").
    /// They must outlive their use; nulls take them away.
    virtual void SetStopEvents(const TEvent* stop, const TEvent* terminate) = 0;
};

class ISshBackend {
public:
    virtual ~ISshBackend() = default;
    virtual std::unique_ptr<ISshSession> NewSession() = 0;
};

} // namespace Quillax
