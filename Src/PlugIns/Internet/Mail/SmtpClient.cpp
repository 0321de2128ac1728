#include "PlugIns/Internet/Mail/SmtpClient.h"

#include "Platform/Crypto/BaseEncoding.h"
#include "Platform/Text/ControlEscape.h"
#include "Platform/Text/Text.h"
#include "PlugIns/Internet/Common/TlsFallback.h"

#include <QRegularExpression>
#include <QSysInfo>

namespace Quillax {

namespace {

/// The host name that HELO and EHLO give.
QString LocalHostName()
{
    const QString name = QSysInfo::machineHostName();
    return name.isEmpty() || name.contains(QRegularExpression("[\\s\\x00-\\x1f]")) ? u"localhost"_s : name;
}

} // namespace

QString EnvelopeAddress(const QString& address)
{
    for (const QChar c : address)
        if (c == u'\r' || c == u'\n' || c == u'\0' || c == u'<' || c == u'>')
            throw ENetRefused("Invalid e-mail address: " + ShownEscaped(address));
    return address.trimmed();
}

TSmtpClient::TSmtpClient(TNetStream& stream, TMilliseconds timeout, TLineLog log)
    : FConversation(stream, timeout, std::move(log))
{}

void TSmtpClient::Connect(const TSmtpConnection& connection)
{
    const bool implicit = connection.Tls == TIdUseTLS::utUseImplicitTLS;
    FConversation.Connect(connection.Host, connection.Port,
                          implicit ? std::optional(connection.TlsOptions) : std::nullopt);
    TLineConversation::Require(FConversation.ReadReply(), {220});
    // STARTTLS is an extension, which only a server greeted with EHLO can offer.
    const bool upgrade = connection.Tls == TIdUseTLS::utUseRequireTLS || connection.Tls == TIdUseTLS::utUseExplicitTLS;
    Greet(connection.UseEhlo || upgrade);
    if (!upgrade)
        return;
    if (!Offers("STARTTLS")) {
        if (connection.Tls == TIdUseTLS::utUseRequireTLS)
            throw ELineReply("The server does not offer STARTTLS, which the connection requires");
        WarnOfTlsFallback(FConversation.Log().Warning);
        return;
    }
    FConversation.Expect("STARTTLS", {220});
    FConversation.StartTls(connection.TlsOptions);
    Greet(true);
}

void TSmtpClient::Greet(bool extended)
{
    FExtensions.clear();
    if (extended) {
        const TLineReply reply = FConversation.Command("EHLO " + LocalHostName());
        if (reply.Code == 250) {
            FExtensions = reply.Lines.mid(1);
            return;
        }
    }
    FConversation.Expect("HELO " + LocalHostName(), {250});
}

bool TSmtpClient::Offers(const QString& keyword) const
{
    return std::ranges::any_of(FExtensions, [&](const QString& line) {
        return line.section(u' ', 0, 0).compare(keyword, Qt::CaseInsensitive) == 0;
    });
}

void TSmtpClient::Authenticate(const QString& user, const QString& password)
{
    const auto masked = std::optional<QString>(u"pass xxx"_s);
    FConversation.Expect("AUTH LOGIN", {334});
    FConversation.Expect(EncodeBase64(user.toUtf8()), {334}, masked);
    FConversation.Expect(EncodeBase64(password.toUtf8()), {235}, masked);
}

void TSmtpClient::Send(const TSmtpEnvelope& envelope, QByteArrayView message, std::optional<QByteArrayView> shown)
{
    // The time-out bounds the whole message as well as each call, so that a server which keeps answering a little at
    // a time cannot hold the send up for ever.
    const TBoundedStretch bounded(FConversation);
    if (FNeedsReset)
        FConversation.Expect("RSET", {250});
    FNeedsReset = true;
    FConversation.Expect("MAIL FROM:<" + EnvelopeAddress(envelope.Sender) + '>', {250});
    for (const QString& recipient : envelope.Recipients)
        FConversation.Expect("RCPT TO:<" + EnvelopeAddress(recipient) + '>', {250, 251});
    FConversation.Expect("DATA", {354});
    FConversation.SendData(message, shown);
    TLineConversation::Require(FConversation.ReadReply(), {250});
    FNeedsReset = false;
}

} // namespace Quillax
