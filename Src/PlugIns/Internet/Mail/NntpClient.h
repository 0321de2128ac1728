#pragma once

// The client side of NNTP as a poster needs it: the greeting, AUTHINFO USER and PASS, and POST.

#include "PlugIns/Internet/Mail/MailConversation.h"

namespace Quillax {

class TNntpClient {
public:
    TNntpClient(TNetStream& stream, TMilliseconds timeout, TMailLog log);

    /// Connects and reads the greeting; raises `EMailReply` when the server does not allow posting.
    void Connect(const QString& host, int port);
    /// Raises `EMailReply` when the server refuses the login.
    void Login(const QString& user, const QString& password);
    /// The whole article; raises `EMailReply` when the server refuses it.
    void Post(QByteArrayView article);
    void Quit() { FConversation.Quit(); }

private:
    TMailConversation FConversation;
};

} // namespace Quillax
