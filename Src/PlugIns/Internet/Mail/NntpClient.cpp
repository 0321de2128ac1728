#include "PlugIns/Internet/Mail/NntpClient.h"

namespace Quillax {

TNntpClient::TNntpClient(TNetStream& stream, TMilliseconds timeout, TMailLog log)
    : FConversation(stream, timeout, std::move(log))
{}

void TNntpClient::Connect(const QString& host, int port)
{
    FConversation.Connect(host, port);
    TMailConversation::Require(FConversation.ReadReply(), {200, 201});
}

void TNntpClient::Login(const QString& user, const QString& password)
{
    if (FConversation.Expect("AUTHINFO USER " + user, {281, 381}).Code == 281)
        return;
    FConversation.Expect("AUTHINFO PASS " + password, {281}, "AUTHINFO PASS xxx");
}

void TNntpClient::Post(QByteArrayView article)
{
    FConversation.Expect("POST", {340});
    FConversation.SendData(article);
    TMailConversation::Require(FConversation.ReadReply(), {240});
}

} // namespace Quillax
