#pragma once

// The client side of SMTP: greeting, TLS by the stored mode, AUTH LOGIN and one or more messages over one connection.

#include "PlugIns/Internet/Common/LineConversation.h"
#include "PlugIns/Internet/Mail/TlsMode.h"

namespace Quillax {

struct TSmtpEnvelope {
    QString Sender;
    /// To, Cc and Bcc alike.
    QStringList Recipients;
};

struct TSmtpConnection {
    QString Host;
    int Port = 25;
    TIdUseTLS Tls = TIdUseTLS::utNoTLSSupport;
    bool UseEhlo = false;
    TTlsOptions TlsOptions;
};

class TSmtpClient {
public:
    TSmtpClient(TNetStream& stream, TMilliseconds timeout, TLineLog log);

    /// Connects, reads the greeting, greets, and turns TLS on as the mode says. A certificate that fails its check
    /// fails here, before anything of a login is sent.
    void Connect(const TSmtpConnection& connection);
    /// AUTH LOGIN; raises `ELineReply` with the server's reply when it refuses the command, the name or the password.
    void Authenticate(const QString& user, const QString& password);
    /// One message. A refused recipient or a refused message raises `ELineReply`, and the next message starts
    /// with RSET. The log shows `shown` in place of the message when it is given.
    void Send(const TSmtpEnvelope& envelope, QByteArrayView message, std::optional<QByteArrayView> shown = {});
    void Quit() { FConversation.Quit(); }

private:
    void Greet(bool extended);
    bool Offers(const QString& keyword) const;

    TLineConversation FConversation;
    QStringList FExtensions;
    bool FNeedsReset = false;
};

/// An address as it goes into MAIL FROM or RCPT TO. CR, LF, NUL and angle brackets fail.
QString EnvelopeAddress(const QString& address);

} // namespace Quillax
