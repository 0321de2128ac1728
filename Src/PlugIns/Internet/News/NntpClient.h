#pragma once

// The client side of NNTP as a poster needs it: the greeting, MODE READER, CAPABILITIES, AUTHINFO USER and PASS, and
// POST.

#include "PlugIns/Internet/Common/LineConversation.h"

namespace Quillax {

class TNntpClient {
public:
    TNntpClient(TNetStream& stream, TMilliseconds timeout, TLineLog log);

    /// Connects, reads the greeting and asks for the reader's side; raises `ELineReply` when the server refuses.
    void Connect(const QString& host, int port);
    /// Raises `ELineReply` when the server refuses the login.
    void Login(const QString& user, const QString& password);
    /// The whole article; raises `ELineReply` when the server refuses it.
    void Post(QByteArrayView article);
    void Quit() { FConversation.Quit(); }

private:
    void AskCapabilities();

    TLineConversation FConversation;
};

} // namespace Quillax
