#include "PlugIns/Internet/Icq/IcqAction.h"

#include "Platform/Network/NetStream.h"
#include "Platform/System/Settings.h"
#include "PlugIns/Internet/Icq/IcqClient.h"

#include <QRegularExpression>

namespace Quillax {
namespace {

/// How long the service may take to say what became of an SMS.
constexpr TMilliseconds SmsAnswerTimeout{25000};

QString Quoted(const QString& text)
{
    return '"' + text + '"';
}

} // namespace

TICQAction::TICQAction() : Server(Settings().IcqLoginHost), Port(Settings().IcqLoginPort)
{
    SetCanTerminate(true);
}

void TICQAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.icq.post").ActionName("Send ICQ Message").Help(2340, "Plugins/SendICQMessage.html");
    type.Property("ICQNumber", &Self::ICQNumber).Help("Your account number");
    type.Property("Cookie", &Self::Cookie).Secret().Help("Your account's password");
    type.Property("ToICQNumber", &Self::ToICQNumber)
        .Help("The recipients, one a line: account numbers, or phone numbers with SendSMS");
    type.Property("TheMessage", &Self::TheMessage).Help("The text to send");
    type.Property("Server", &Self::Server).Help("The login server");
    type.Property("Port", &Self::Port).Default(Settings().IcqLoginPort).Help("The login server's port");
    type.Property("SendSMS", &Self::SendSMS).Help("Send SMS to phone numbers instead of messages to accounts");
}

QString TICQAction::GetFormattedDescription() const
{
    return GetActionName() + " [ " + ICQNumber + " ]";
}

bool TICQAction::Validate(TJQActionValidationError& errors)
{
    bool valid = Inherited::Validate(errors);
    valid = errors.Check(!ICQNumber.isEmpty(), "ICQ Number", "Your ICQ Number has not been set") && valid;
    valid = errors.Check(!Cookie.isEmpty(), "Password", "Your ICQ Password has not been set") && valid;
    valid = errors.Check(!TheMessage.isEmpty(), "Message", "The message to send has not been set") && valid;
    valid = errors.Check(!Server.isEmpty(), "Server", "An ICQ Server has not been set") && valid;
    return errors.Check(!ToICQNumber.isEmpty(), "To ICQ", "The ICQ recipient has not been set") && valid;
}

bool TICQAction::Execute()
{
    QString number;
    if (!TryExpandExpression("ICQ Number", ICQNumber, number, true))
        return false;
    const std::uint32_t uin = number.trimmed().toUInt();
    if (uin == 0)
        return Fail("Invalid ICQ Number : " + number);
    QString password;
    try {
        password = ExpandSecret("Password", Cookie);
        if (password.isEmpty())
            return Fail("Password is empty");
    } catch (const EFailAction& failure) {
        return Fail(failure.Message());
    }
    if (ToICQNumber.isEmpty())
        return Fail("To ICQ Number is blank");
    QString text;
    if (!TryExpandExpression("Message", TheMessage, text, true))
        return false;

    TIcqLogin login{.Server = SafeExpandExpression(Server, false), .Uin = uin, .Password = password};
    if (login.Server.isEmpty())
        login.Server = Settings().IcqLoginHost;
    QString failure;
    auto client =
        CreateIcqClient({.LoggedIn = [] {},
                         .ConnectionFailed = [&](const QString& reason) { failure = reason; },
                         .SmsAck =
                             [this](const TSmsAck& ack) {
                                 LogInfo("SMS Ack - Source:" + Quoted(ack.Source) + ", Network:" + Quoted(ack.Network) +
                                         ", MsgID:" + Quoted(ack.MessageId));
                                 LogInfo(QString("Message Deliverable: ") + (ack.Deliverable ? "True" : "False"));
                                 FAnswered = true;
                                 FAccepted = ack.Deliverable;
                             },
                         .SmsRefused =
                             [this] {
                                 LogError("SMS Refused");
                                 FAnswered = true;
                                 FAccepted = false;
                             },
                         .SmsReply =
                             [this](const TSmsReply& reply) {
                                 LogInfo("SMS Reply - Source:" + Quoted(reply.Source) +
                                         ", SMS Sender:" + Quoted(reply.Sender) + ", Time:" + Quoted(reply.Time));
                                 FAnswered = true;
                                 FAccepted = true;
                             }},
                        &TerminateEvent());
    try {
        login.Port = CheckedPort(Port);
        client->Login(login);
        QStringList recipients;
        if (!Recipients(recipients))
            return false;
        if (!client->LoggedIn())
            return Fail("Failed to login" + (failure.isEmpty() ? QString() : " : " + failure));
        if (recipients.isEmpty())
            return Fail(SendSMS ? "No phone numbers specified." : "No ICQ numbers specified.");
        if (!(SendSMS ? SendSmsMessages(*client, recipients, text) : SendMessages(*client, recipients, text)))
            return false;
        client->LogOff();
        return true;
    } catch (const ENetAborted&) {
        return Fail("Action Terminated by user.");
    } catch (const std::exception& error) {
        return Fail(QString::fromUtf8(error.what()));
    }
}

/// The lines of the list, each expanded; without SMS each must be an account number.
bool TICQAction::Recipients(QStringList& recipients)
{
    recipients = ToICQNumber.trimmed().split(QRegularExpression("\r\n|\n|\r"));
    if (recipients == QStringList{QString()})
        recipients.clear();
    for (int i = 0; i < recipients.size(); ++i) {
        QString line;
        if (!TryExpandExpression("To ICQ " + QString::number(i), recipients[i], line, false))
            return false;
        recipients[i] = line;
        if (!SendSMS && line.trimmed().toLongLong() < 1)
            return Fail("Invalid ICQ (" + QString::number(i) + "): " + line);
    }
    return true;
}

bool TICQAction::SendMessages(IIcqClient& client, const QStringList& recipients, const QString& text)
{
    for (const QString& recipient : recipients) {
        client.SendMessage(recipient.trimmed().toUInt(), text);
        LogSuccess("Message sent to " + recipient);
    }
    return true;
}

bool TICQAction::SendSmsMessages(IIcqClient& client, const QStringList& recipients, const QString& text)
{
    static const QRegularExpression letter("[A-Za-z]");
    for (const QString& recipient : recipients) {
        if (recipient.contains(letter))
            return Fail("SMS number " + recipient + " does not appear to be a valid phone number.");
        LogInfo("Sending SMS message to: " + recipient);
        FAnswered = false;
        FAccepted = true;
        client.SendSMS(recipient, text);
        client.Process(SmsAnswerTimeout, [this] { return FAnswered; });
        if (IsTerminated())
            throw ENetAborted("Terminated");
        if (!FAnswered)
            return Fail("Gave up waiting for ICQ to acknowledge or reject SMS");
        if (!FAccepted) {
            client.LogOff();
            return false;
        }
    }
    return true;
}

} // namespace Quillax
