#include "PlugIns/Internet/News/NntpClient.h"

#include "Platform/Network/ReplyLines.h"

namespace Quillax {

TNntpClient::TNntpClient(TNetStream& stream, TMilliseconds timeout, TLineLog log)
    : FConversation(stream, timeout, std::move(log))
{}

namespace {

/// "Command not recognized" and "syntax error": a server that knows no such command.
bool IsUnknownCommand(int code)
{
    return code == 500 || code == 501;
}

} // namespace

void TNntpClient::Connect(const QString& host, int port)
{
    FConversation.Connect(host, port);
    TLineConversation::Require(FConversation.ReadReply(), {200, 201});
    // A server that also takes feeds speaks to posters only after MODE READER (RFC 3977, 5.3). One that may refuse
    // to post (201) refuses the POST with a text of its own.
    if (const TLineReply mode = FConversation.Command("MODE READER"); !IsUnknownCommand(mode.Code))
        TLineConversation::Require(mode, {200, 201});
    AskCapabilities();
}

/// The reader's capabilities may differ from the greeting's; a server from before RFC 3977 knows no CAPABILITIES.
void TNntpClient::AskCapabilities()
{
    const TLineReply reply = FConversation.Command("CAPABILITIES");
    if (IsUnknownCommand(reply.Code))
        return;
    TLineConversation::Require(reply, {101});
    // The list, which is only logged, within one time-out and the bounds of any one reply.
    TReplyLines lines(FConversation.Stream(), FConversation.Deadline());
    while (const std::optional<QByteArray> line = lines.Next()) {
        if (*line == ".")
            return;
    }
    throw ELineReply("Connection closed gracefully.");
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
    TLineConversation::Require(FConversation.ReadReply(), {240});
}

} // namespace Quillax
