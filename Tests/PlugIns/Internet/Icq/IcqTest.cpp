#include "Support/Folders.h"
#include "Support/Run.h"
#include "Support/Server.h"
#include "Support/Shell.h"

namespace Quillax::Test {
namespace {

/// The scripted service of icq_peer.py, which records what arrives.
struct TIcqService {
    TPort Port;
    TScratchFolder Folder;
    std::optional<TServer> Server;

    explicit TIcqService(const QString& smsAnswer = "accept")
    {
        Server.emplace("/usr/bin/python3 " + ShellWord(SourcePath("Tests/PlugIns/Internet/Icq/icq_peer.py")) + ' ' +
                           Port.Text() + ' ' + ShellWord(Folder / "record") + ' ' + smsAnswer,
                       Port);
    }

    QString Record() const { return Folder.Exists("record") ? QString::fromStdString(Folder.Read("record")) : ""; }
};

TNodes Icq(const TIcqService& service, const QString& to, TProperties more = {})
{
    TProperties properties = {{"ICQNumber", "12345"},  {"Cookie", "%Word%"},
                              {"ToICQNumber", to},     {"TheMessage", "Hello %Word% ü"},
                              {"Server", "127.0.0.1"}, {"Port", service.Port.Number()}};
    properties.insert(properties.end(), more.begin(), more.end());
    return {Password("Word", "secret"), Action("action.icq.post", properties)};
}

TEST(Icq, SendsAMessageToEachAccountOverOneLogin)
{
    const TIcqService service;
    const auto run = RunActions(Icq(service, "111\r\n222\r\n"));
    EXPECT_THAT(run, Succeeds());
    EXPECT_THAT(run.Log(), HasText("Message sent to 111\nMessage sent to 222"));
    EXPECT_EQ(service.Record(),
              u"login 12345\nready\nmessage 111 Hello secret ü\nmessage 222 Hello secret ü\nlogoff\n"_s);
    EXPECT_FALSE(run.Transcript().contains("secret"));
}

TEST(Icq, RefusesBadNumbersPortsAndPasswordsBeforeSendingAnything)
{
    const TIcqService service;
    for (const auto& [to, more, error] : std::initializer_list<std::tuple<QString, TProperties, QString>>{
             {"111", {{"ICQNumber", "abc"}}, "Invalid ICQ Number : abc"},
             {"111\r\n\r\n222", {}, "Invalid ICQ (1): "},
             {"111", {{"Port", 65559}}, "Invalid port: 65559"},
             {"111", {{"Cookie", "wrong"}}, "Failed to login"}})
        EXPECT_THAT(RunActions(Icq(service, to, more)), FailsWith(error)) << error;
    EXPECT_THAT(service.Record(), Not(HasText("message")));
}

TEST(Icq, ReportsWhatTheServiceSaysOfEachSms)
{
    const TProperties sms = {{"SendSMS", true}};
    const TIcqService accepting;
    const auto sent = RunActions(Icq(accepting, "+4412345", sms));
    EXPECT_THAT(sent, Succeeds());
    EXPECT_THAT(sent.Log(), HasText("SMS Ack - Source:\"airbornegsm\", Network:\"Net\", MsgID:\"m-1\"\n"
                                    "Message Deliverable: True"));
    EXPECT_THAT(RunActions(Icq(accepting, "+44\r\nabc", sms)),
                FailsWith("SMS number abc does not appear to be a valid phone number."));

    const TIcqService refusing("refuse");
    EXPECT_THAT(RunActions(Icq(refusing, "+4412345\r\n+4467890", sms)), FailsWith("SMS Refused"));
    EXPECT_THAT(refusing.Record(), HasText("sms +4412345 Hello secret ü\nlogoff\n"));
    EXPECT_THAT(refusing.Record(), Not(HasText("+4467890")));

    const TIcqService silent("silent");
    auto waiting = Prepare(Icq(silent, "+4412345", sms));
    waiting.Start().AwaitLine("Sending SMS message to: +4412345").Terminate();
    EXPECT_TRUE(waiting.Failed());
}

} // namespace
} // namespace Quillax::Test
