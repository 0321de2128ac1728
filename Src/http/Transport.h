#pragma once

// What the client needs of the back end "Curl": one request and its answer. Redirects, the choice of proxy and what
// counts as a failure are the client's business.

#include "Platform/Network/NetStream.h"
#include "Platform/Threads/Clock.h"
#include "http/Types.h"

#include <functional>
#include <memory>

namespace Quillax {

class TEvent;
class TStream;

/// Sent only in answer to a challenge, and never when the user name is empty.
struct THttpCredentials {
    QString UserName;
    QString Password;
};

/// What is settled when a connection is made, so that one is used again only while all of it stays the same.
struct THttpConnectionOptions {
    bool UseHttp2 = false;
    /// Offered exactly; security level 0 when it names 1.0 or 1.1.
    TTlsVersions TlsVersions{TTlsVersion::Tls12};
    bool VerifyCertificate = true;
    bool CheckRevocation = false;
    QString TrustedFile; ///< Empty for the machine's certificate authorities, as is the folder.
    QString TrustedFolder;

    bool operator==(const THttpConnectionOptions&) const = default;
};

struct THttpTransfer {
    THttpMethod Method = THttpMethod::GET;
    QString Url;
    QStringList Headers; ///< "Name: value" lines. Only Host and Content-Length are added.
    TStream* Body = nullptr;

    THttpAuthType AuthType = THttpAuthType::None;
    THttpCredentials Credentials;
    QString Proxy; ///< Empty for a direct connection.
    THttpCredentials ProxyCredentials;
    THttpConnectionOptions Connection;

    TMilliseconds ConnectionTimeout = Infinite;
    TMilliseconds SendTimeout = Infinite; ///< How long the body may make no progress.
    TDeadline Deadline;
    const TEvent* Cancel = nullptr;
    /// The transport's own lines on the connection, when set.
    std::function<void(const QString& text)> OnStatus;
};

/// The most of a body that one read from the socket takes, and so the size of the pieces that a body's file is
/// written in.
inline constexpr qsizetype HttpBodyPiece = 128 * 1024;

/// Takes the last answer of a transfer: not the challenges that were answered on the way to it.
class IHttpReceiver {
public:
    virtual ~IHttpReceiver() = default;

    /// Whether the body is wanted.
    virtual bool ReceiveHead(int status, const QString& rawHeaders) = 0;
    virtual void ReceiveBody(QByteArrayView bytes) = 0;
};

/// The connections of one client.
class IHttpSession {
public:
    virtual ~IHttpSession() = default;

    /// Blocks, and calls the receiver on this thread. Raises `EHttpClientException`, or what the receiver raised.
    virtual void Perform(const THttpTransfer& transfer, IHttpReceiver& receiver) = 0;
};

class IHttpBackend {
public:
    virtual ~IHttpBackend() = default;

    virtual std::unique_ptr<IHttpSession> OpenSession() = 0;
};

} // namespace Quillax
