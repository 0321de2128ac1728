#include "MailPeers.h"

#include "PlugIns/Internet/EndlessReply.h"

#include "Platform/Crypto/BaseEncoding.h"
#include "PlugIns/Internet/Mail/EmailOptions.h"
#include "PlugIns/Internet/Mail/SmtpClient.h"
#include "Support/Run.h"
#include "Support/Shell.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace Quillax::Test {
namespace {

// Tests search whole transcripts for this text, so it must stay distinctive enough not to turn up
// there by chance.
constexpr char Secret[] = "s3cr3t-Pa55";

// Builds an address that sits directly under the action, where its own AddressType gives its role,
// such as "from" or "to".
TNode Address(const QString& type, const QString& address, const QString& name = {})
{
    return Action("email.address", {{"AddressType", type}, {"Address", address}, {"Name", name}});
}

TNode List(const QString& type, const TNodes& entries)
{
    return TNode("email.list", {{"ListType", type}}, entries);
}

// Carries no AddressType, unlike Address, because the ListType of the enclosing list gives the
// role. An entry with enabled set to false stays in the tree but must receive nothing.
TNode Entry(const QString& address, const QString& name = {}, bool enabled = true)
{
    return Action("email.address", {{"Address", address}, {"Name", name}, {"Enabled", enabled}});
}

/// An e-mail action aimed at the peer, sending as "me@here.test".
TNode Mail(const TMailPeer& peer, TProperties properties, const TNodes& children)
{
    // The caller's properties go behind these defaults, so a name can occur twice. Tests rely on
    // the later value winning: Subject is "Hello" here, yet a test that passes its own Subject
    // expects that one in the mail.
    TProperties all{{"Host", "127.0.0.1"}, {"Port", peer.Port()}, {"Subject", "Hello"}, {"BodyObject", "Hi"}};
    all.insert(all.end(), properties.begin(), properties.end());
    // The default sender comes first for the same reason: a further "from" among the children
    // replaces it.
    TNodes nodes{Address("from", "me@here.test", "Me")};
    nodes.insert(nodes.end(), children.begin(), children.end());
    return TNode("action.smtp.send", all, nodes);
}

// Setup runs once for the suite, before its first test, since the trusted certificate is set
// through an environment variable that holds for the whole process.
class SendEmail : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TrustTheTestCertificate();
        UsePackage("JQInternetActions");
    }
};

// Walks down the parsed MIME tree with one zero-based index for each level: {0, 1} is the second
// child of the first child, and an empty path gives the tree itself.
QJsonObject Part(const QJsonObject& tree, std::initializer_list<int> path)
{
    QJsonObject part = tree;
    for (const int index : path)
        part = part["parts"].toArray()[index].toObject();
    return part;
}

TEST_F(SendEmail, ARichMessageArrivesWhole)
{
    const TMailPeer peer("SmtpPeer.py", "--starttls --login me:" + QString(Secret));
    // The length is spelled out for the binary content: the eight bytes of the PNG signature and
    // four dots make the 12 that the size check below expects.
    TScratchFolder files{{"pixel.png", std::string("\x89PNG\r\n\x1a\n....", 12)}, {"notes.txt", "a note\n"}};
    // The plain body holds a line with a single dot, which would end the SMTP data early, and a
    // line starting with two dots, which would lose one if the sender did not double the leading
    // dot. The %Pass% in it and in the login must be expanded before sending.
    const auto run = RunActions(
        Password("Pass", Secret),
        Mail(peer,
             {{"HTMLMessage", true},
              {"BodyObject", "<p>Hi <img src=\"cid:pixel.png\"></p>"},
              {"PlainBodyObject", "first line\r\n.\r\n..two dots\r\nlast %Pass%"},
              {"Subject", "会議の件"},
              {"Encoding", "ISO-2022-JP"},
              {"AttachmentsObject", files / "pixel.png" + "\r\n" + files / "notes.txt"},
              {"UseSSL", true},
              {"UseTLS", 2},
              {"Authenticate", true},
              {"UserId", "me"},
              {"Password", "%Pass%"},
              {"Priority", 0}},
             {Address("from", "me@here.test", "山田太郎"), List("recipients", {Entry("you@there.test", "You")}),
              List("blindcopyto", {Entry("hidden@there.test")})}));
    ASSERT_THAT(run, Succeeds());
    ASSERT_EQ(peer.Count(), 1);
    EXPECT_EQ(peer.Envelope(1)["from"].toString(), "me@here.test");
    // The blind copy has to reach the envelope, or it would not be delivered, while no Bcc header
    // may reveal it to the other recipient.
    EXPECT_EQ(peer.Envelope(1)["to"].toArray(), QJsonArray({"you@there.test", "hidden@there.test"}));
    EXPECT_THAT(peer.Dialogue().toStdString(), testing::HasSubstr("MAIL me@here.test TLS"));

    const QJsonObject mail = peer.Parsed(1);
    EXPECT_EQ(mail["defects"].toArray(), QJsonArray());
    const QJsonObject headers = mail["headers"].toObject();
    EXPECT_EQ(headers["Subject"].toString(), "会議の件");
    EXPECT_EQ(headers["From"].toString(), "山田太郎 <me@here.test>");
    EXPECT_EQ(headers["To"].toString(), "You <you@there.test>");
    EXPECT_FALSE(headers.contains("Bcc"));
    EXPECT_TRUE(headers["Message-ID"].toString().endsWith("@Orvanta>"));
    // The property counts from 0 and the header from 1, so Priority 0 is written as 1.
    EXPECT_EQ(headers["X-Priority"].toString(), "1");
    // The parsed headers are already decoded, so the raw text has to show which character set the
    // encoded words use.
    EXPECT_THAT(peer.Raw(1), testing::HasSubstr("=?iso-2022-jp?"));

    // The expected tree is multipart/mixed with the alternative part at {0}, its plain text at {0,
    // 0} and its HTML at {0, 1}, followed by the attachments in the order they were listed: the
    // image at {1} and the note at {2}.
    const QJsonObject body = mail["body"].toObject();
    EXPECT_EQ(body["type"].toString(), "multipart/mixed");
    EXPECT_EQ(Part(body, {0})["type"].toString(), "multipart/alternative");
    const QJsonObject plain = Part(body, {0, 0});
    EXPECT_EQ(plain["type"].toString(), "text/plain");
    EXPECT_EQ(plain["charset"].toString(), "iso-2022-jp");
    EXPECT_EQ(plain["text"].toString(), "first line\r\n.\r\n..two dots\r\nlast " + QString(Secret));
    const QJsonObject html = Part(body, {0, 1});
    EXPECT_EQ(html["type"].toString(), "text/html");
    // The body was given as a bare fragment, and the action puts the html element around it.
    EXPECT_EQ(html["text"].toString(), "<html><p>Hi <img src=\"cid:pixel.png\"></p></html>");
    const QJsonObject image = Part(body, {1});
    EXPECT_EQ(image["type"].toString(), "image/png");
    // The content ID is the file name in angle brackets, which is what lets "cid:pixel.png" in the
    // HTML find the image.
    EXPECT_EQ(image["cid"].toString(), "<pixel.png>");
    EXPECT_EQ(image["filename"].toString(), "pixel.png");
    EXPECT_EQ(image["size"].toInt(), 12);
    const QJsonObject note = Part(body, {2});
    EXPECT_EQ(note["type"].toString(), "text/plain");
    EXPECT_EQ(note["disposition"].toString(), "inline");
    EXPECT_EQ(note["text"].toString(), "a note\n");

    const QString transcript = run.Transcript();
    EXPECT_FALSE(transcript.contains(Secret));
    // AUTH LOGIN sends the password in base64, so hiding the plain spelling alone would still
    // leave it readable in the log.
    EXPECT_FALSE(transcript.contains(EncodeBase64(QByteArray(Secret))));
    // Shows that the sent data was logged at all. Without this, an empty transcript would satisfy
    // the two checks above.
    EXPECT_TRUE(transcript.contains("Sent: "));
}

TEST_F(SendEmail, ACertificateThatFailsItsCheckStopsTheSendBeforeTheLogin)
{
    // The false makes this peer use its own certificate, which SSL_CERT_FILE does not name. The
    // second peer uses the trusted one, so each case has a single reason to fail.
    const TMailPeer implicit("SmtpPeer.py", "--implicit --login me:pw", false);
    const TMailPeer explicitTls("SmtpPeer.py", "--starttls --login me:pw");
    const TProperties login{{"UseSSL", true}, {"Authenticate", true}, {"UserId", "me"}, {"Password", "pw"}};
    const auto recipient = List("recipients", {Entry("you@there.test")});
    {
        TProperties untrusted = login;
        untrusted.push_back({"UseTLS", 1});
        EXPECT_THAT(RunActions(Mail(implicit, untrusted, {recipient})), FailsWith("Unable to Send Message (Connect)"));
    }
    {
        TProperties wrongName = login;
        wrongName.push_back({"UseTLS", 3});
        wrongName.push_back({"Host", "localhost"});
        EXPECT_THAT(RunActions(Mail(explicitTls, wrongName, {recipient})),
                    FailsWith("Unable to Send Message (Connect)"));
    }
    // The dialogues matter as much as the counts: no AUTH in them means that the password was not
    // sent before the certificate check failed.
    EXPECT_EQ(implicit.Count() + explicitTls.Count(), 0);
    EXPECT_FALSE(implicit.Dialogue().contains("AUTH"));
    EXPECT_FALSE(explicitTls.Dialogue().contains("AUTH"));
}

TEST_F(SendEmail, ExplicitTlsWarnsOfAServerWithoutStartTlsBeforeTheLoginGoesOut)
{
    const QString warning = "The server does not offer TLS: the login and the data go unencrypted";
    const TMailPeer plain("SmtpPeer.py", "--login me:pw");
    const auto run = RunActions(Mail(plain,
                                     {{"UseSSL", true},
                                      {"UseTLS", 3},
                                      {"Authenticate", true},
                                      {"UserId", "me"},
                                      {"Password", "pw"},
                                      {"LogSent", true}},
                                     {List("recipients", {Entry("you@there.test")})}));
    ASSERT_THAT(run, Succeeds());
    EXPECT_EQ(run.Warnings(), warning);
    // Position in the log stands for order in time. If no AUTH line were logged, indexOf would
    // give -1 and the check would fail, so the login must be there and come after the warning.
    EXPECT_LT(run.Log().indexOf(warning), run.Log().indexOf("Data: AUTH LOGIN"));
    EXPECT_EQ(plain.Count(), 1);
}

TEST_F(SendEmail, IndividualModeSendsEachRecipientItsOwnMessage)
{
    const TMailPeer peer("SmtpPeer.py", "--refuse b@there.test");
    // Of the four entries, one is refused by the server and one is disabled, which leaves two
    // messages, to A and C. The script runs for each message and appends to Subject.
    const auto run =
        RunActions(Mail(peer, {{"Mode", 1}, {"IgnoreIndivualFailures", true}, {"UseEhlo", true}},
                        {List("recipients", {Entry("a@there.test", "A"), Entry("b@there.test", "B"),
                                             Entry("off@there.test", "Off", false), Entry("c@there.test", "C")})})
                       .Script("OnSend", "Subject = Subject + ' for ' + Name;"));
    ASSERT_THAT(run, Succeeds());
    ASSERT_EQ(peer.Count(), 2) << run.Transcript().toStdString();
    const QJsonObject first = peer.Parsed(1)["headers"].toObject();
    const QJsonObject second = peer.Parsed(2)["headers"].toObject();
    EXPECT_EQ(first["Subject"].toString(), "Hello for A") << run.Transcript().toStdString();
    // Not "Hello for A for C": each message starts again from the configured subject, so what the
    // script did for one recipient does not carry over to the next.
    EXPECT_EQ(second["Subject"].toString(), "Hello for C");
    EXPECT_EQ(first["To"].toString(), "A <a@there.test>");
    EXPECT_NE(first["Message-ID"], second["Message-ID"]);
    EXPECT_EQ(peer.Dialogue().count("EHLO"), 1); // One connection.
    // After the refused recipient the open transaction must be reset. Otherwise the next MAIL on
    // the same connection would arrive inside the old one.
    EXPECT_TRUE(peer.Dialogue().contains("RCPT b@there.test\nRSET\nMAIL"));
    // A forgiven failure lets the run succeed but is still reported with the address it concerns.
    EXPECT_THAT(run.Errors().toStdString(), testing::HasSubstr("Unable to Send Message to b@there.test"));
}

TEST_F(SendEmail, IndividualModeStopsAtARefusedLoginOrAnUnforgivenFailure)
{
    const TMailPeer peer("SmtpPeer.py", "--login me:right --refuse a@there.test");
    const auto recipients = List("recipients", {Entry("a@there.test"), Entry("b@there.test")});
    // Forgiveness covers single recipients, not the login: a wrong password would fail for all of
    // them, so the run ends before the first MAIL.
    EXPECT_THAT(RunActions(Mail(peer,
                                {{"Mode", 1},
                                 {"IgnoreIndivualFailures", true},
                                 {"Authenticate", true},
                                 {"UserId", "me"},
                                 {"Password", "wrong"}},
                                {recipients})),
                FailsWith("Unable to Send Message (Connect)"));
    EXPECT_FALSE(peer.Dialogue().contains("MAIL"));
    // Without forgiveness the refusal of the first recipient ends the loop. The count of 0 below
    // shows that the second one, whom the server would have accepted, was not tried.
    EXPECT_THAT(RunActions(Mail(peer, {{"Mode", 1}}, {recipients})), FailsWith("Unable to Send Message to a@there"));
    EXPECT_EQ(peer.Count(), 0);
}

TEST_F(SendEmail, ARefusedLoginGivesTheServersReply)
{
    // The options become part of a command line, so the single quotes keep a reply with spaces
    // together as one argument.
    const struct {
        QString Options, Reply;
    } cases[] = {
        {"--login me:right", "535 5.7.8 Authentication credentials invalid"},
        {"--auth-reply '503 5.5.1 Error: authentication not enabled'", "503 5.5.1 Error: authentication not enabled"},
        {"--auth-reply '535 5.7.8 Error: wrong password'", "535 5.7.8 Error: wrong password"},
    };
    for (const auto& [options, reply] : cases) {
        const TMailPeer peer("SmtpPeer.py", options);
        const auto run = RunActions(Password("Word", "S3cret-pw"),
                                    Mail(peer, {{"Authenticate", true}, {"UserId", "me"}, {"Password", "%Word%"}},
                                         {List("recipients", {Entry("a@there.test")})}));
        // Compared for equality rather than by substring: the error is the fixed heading, a line
        // break and the server's own line, with nothing added.
        EXPECT_EQ(run.Errors(), "Unable to Send Message (Connect)\n" + reply) << options;
        EXPECT_FALSE(run.Transcript().contains("S3cret-pw"));
    }
}

TEST_F(SendEmail, TerminatingInMidLoopFailsAndSendsNothingMore)
{
    const TMailPeer peer("SmtpPeer.py", "--stall-after 1");
    // Prepare gives a run that can be started and then terminated from here, while RunActions
    // would return only once it had finished.
    auto run =
        Prepare(Mail(peer, {{"Mode", 1}, {"IgnoreIndivualFailures", true}},
                     {List("recipients", {Entry("a@there.test"), Entry("b@there.test"), Entry("c@there.test")})}));
    run.Start();
    // Waits until the peer has taken one message and gone silent. Terminating earlier could stop
    // the run before the first send, and the count of 1 would not hold.
    peer.AwaitNote("STALL");
    run.Terminate();
    // Failures are forgiven in this run, yet the termination must not pass for one of them, or the
    // loop would go on to the next recipient.
    EXPECT_TRUE(run.Failed());
    EXPECT_EQ(peer.Count(), 1);
    // The second recipient is left out of the check because the run was interrupted while it was
    // that one's turn.
    EXPECT_FALSE(peer.Dialogue().contains("c@there.test"));
}

TEST_F(SendEmail, IndividualModeFailsWhenTheServerDropsTheConnectionThoughFailuresAreForgiven)
{
    const TMailPeer peer("SmtpPeer.py", "--drop-after 1");
    const auto run =
        RunActions(Mail(peer, {{"Mode", 1}, {"IgnoreIndivualFailures", true}},
                        {List("recipients", {Entry("a@there.test"), Entry("b@there.test"), Entry("c@there.test")})}));
    // A lost connection is no fault of a single recipient, so it ends the run despite the
    // forgiveness. The error names b, the first one who could not be served.
    EXPECT_THAT(run, FailsWith("Unable to Send Message to b@there.test"));
    EXPECT_EQ(peer.Count(), 1);
    // The third recipient must not even be attempted.
    EXPECT_FALSE(run.Log().contains("c@there.test")) << run.Transcript().toStdString();
}

TEST_F(SendEmail, LineBreaksAndPortsFromOutsideCannotReachTheServer)
{
    const TMailPeer peer("SmtpPeer.py", "");
    // A line break in a subject is harmless once replaced by a space, so the message still goes
    // out. The values tested below are refused instead.
    const auto run = RunActions(Mail(peer, {{"Subject", "one\r\ntwo"}}, {List("recipients", {Entry("a@there.test")})}));
    ASSERT_THAT(run, Succeeds());
    EXPECT_EQ(peer.Parsed(1)["headers"].toObject()["Subject"].toString(), "one two");

    // Passed on unchanged, the text after the line break would be a second RCPT command. The value
    // comes from a variable, so the check has to follow the expansion.
    EXPECT_THAT(RunActions(Variable("To", "a@there.test\r\nRCPT TO:<evil@there.test>"),
                           Mail(peer, {}, {List("recipients", {Entry("%To%")})})),
                FailsWith("line break"));
    // Cut to 16 bits, this number is the peer's real port again: 2525 + 65536 is 68061, which
    // wraps to 2525. Without a range check the message would arrive and the mistake would go
    // unnoticed.
    EXPECT_THAT(RunActions(Mail(peer, {{"Port", peer.Port() + 65536}}, {List("recipients", {Entry("a@there.test")})})),
                FailsWith("Invalid port"));
    // The character set name is written into a header, where a line break would begin a new header
    // line, here a Bcc.
    EXPECT_THAT(RunActions(Variable("Set", "utf-8\r\nBcc: evil@there.test"),
                           Mail(peer, {{"Encoding", "%Set%"}}, {List("recipients", {Entry("a@there.test")})})),
                FailsWith("Unable to Set Body\nThe encoding holds a line break"));
    // Just the first message of this test was stored, so each refusal came before any delivery.
    EXPECT_EQ(peer.Count(), 1);
    EXPECT_FALSE(peer.Dialogue().contains("evil"));

    const TMailPeer pop("Pop3Peer.py", "--login me:pw");
    // The user name brings its own PASS line with the correct password. Sent as it stands, it
    // would complete the login, which is why the POP dialogue must show none.
    EXPECT_THAT(RunActions(Mail(peer,
                                {{"PopBeforeSMTP", true},
                                 {"POPHost", "127.0.0.1"},
                                 {"POPPort", pop.Port()},
                                 {"UserId", "me\r\nPASS pw"},
                                 {"Password", "pw"}},
                                {List("recipients", {Entry("a@there.test")})})),
                FailsWith("Unable to connect to POP Server"));
    EXPECT_FALSE(pop.Dialogue().contains("LOGIN"));
}

TEST_F(SendEmail, ListsComeFromFilesAndVariables)
{
    const TMailPeer peer("SmtpPeer.py", "");
    // Each line holds an address, a comma and a name. The empty line has to be skipped, and the
    // empty name after the second comma has to give a bare address in the To header.
    TScratchFolder files{{"to.txt", "a@there.test,Ann\n\nb@there.test,\n"}};
    // In the variable the comma separates addresses, whereas in the file it separates an address
    // from its name.
    const auto run =
        RunActions(Variable("Cc", "c@there.test, d@there.test"), Mail(peer,
                                                                      {{"RecipientsSource", "asFromFile"},
                                                                       {"PathOfRecipientFile", files / "to.txt"},
                                                                       {"CopyToSource", "asFromVariable"},
                                                                       {"CopyToVariable", "Cc"}},
                                                                      {}));
    ASSERT_THAT(run, Succeeds());
    // The envelope joins both sources, recipients first and copies after them.
    EXPECT_EQ(peer.Envelope(1)["to"].toArray(),
              QJsonArray({"a@there.test", "b@there.test", "c@there.test", "d@there.test"}));
    EXPECT_EQ(peer.Parsed(1)["headers"].toObject()["To"].toString(), "Ann <a@there.test>, b@there.test");
    EXPECT_THAT(
        RunActions(Mail(peer, {{"RecipientsSource", "asFromFile"}, {"PathOfRecipientFile", files / "none"}}, {})),
        FailsWith("File not found while loading Recipients list: "));
}

TEST_F(SendEmail, MissingAttachmentsFailUnlessForgiven)
{
    const TMailPeer peer("SmtpPeer.py", "");
    TScratchFolder files{{"a.txt", "x"}};
    const auto recipients = List("recipients", {Entry("a@there.test")});
    EXPECT_THAT(RunActions(Mail(peer, {{"AttachmentsObject", files / "gone.bin"}}, {recipients})),
                FailsWith("Attachment missing: "));
    // The first path is missing and gets skipped. The second ends in two spaces, which must be
    // trimmed or that file would not be found either.
    ASSERT_THAT(RunActions(Mail(peer,
                                {{"AttachmentsObject", files / "gone.bin\r\n" + files / "a.txt  "},
                                 {"IgnoreMissingAttachments", true}},
                                {recipients})),
                Succeeds());
    const QJsonObject body = peer.Parsed(1)["body"].toObject();
    EXPECT_EQ(body["type"].toString(), "multipart/mixed");
    // Index 0 is the message text, so the remaining attachment moves up to 1.
    EXPECT_EQ(Part(body, {1})["filename"].toString(), "a.txt");
    // The earlier run without forgiveness failed before sending, so it adds nothing to the count.
    EXPECT_EQ(peer.Count(), 1);
}

TEST_F(SendEmail, PopBeforeSmtpLogsInFirstAndARefusalStopsTheSend)
{
    const TMailPeer smtp("SmtpPeer.py", "");
    const TMailPeer pop("Pop3Peer.py", "--login me:p0p-Pa55");
    const auto recipients = List("recipients", {Entry("a@there.test")});
    // Authenticate is not set, yet UserId and Password are given: here they serve the POP login
    // that comes before the SMTP session.
    const TProperties login{
        {"PopBeforeSMTP", true}, {"POPHost", "127.0.0.1"}, {"POPPort", pop.Port()}, {"UserId", "me"}};
    TProperties right = login;
    right.push_back({"Password", "p0p-Pa55"});
    const auto run = RunActions(Mail(smtp, right, {recipients}));
    ASSERT_THAT(run, Succeeds());
    EXPECT_TRUE(pop.Dialogue().contains("LOGIN OK"));
    EXPECT_FALSE(run.Transcript().contains("p0p-Pa55"));
    TProperties wrong = login;
    wrong.push_back({"Password", "nope"});
    EXPECT_EQ(RunActions(Mail(smtp, wrong, {recipients})).Errors(),
              "Unable to connect to POP Server\n-ERR [AUTH] Invalid user name or password");
    // Still the one message from the first run, so the refused POP login kept the second from
    // going out.
    EXPECT_EQ(smtp.Count(), 1);
}

TEST_F(SendEmail, ARefusalShowsTheControlCharactersOfTheServersLineEscaped)
{
    // An escape sequence that clears a terminal and a bell character: printed unchanged, they
    // would act on the screen of whoever reads the error.
    const QString raw = u"\x1B[2Jgone\a"_s;
    // Each control character becomes a backslash, an x and two upper-case hex digits, so the bell,
    // code 7, reads \x07. The printable characters stay as they are.
    const QString shown = u"\\x1B[2Jgone\\x07"_s;
    const auto recipients = List("recipients", {Entry("a@there.test")});
    const TMailPeer smtp("SmtpPeer.py", "--auth-reply " + ShellWord("535 " + raw));
    const TMailPeer pop("Pop3Peer.py", "--login me:right --refusal " + ShellWord("-ERR " + raw));
    const struct {
        TNode Action;
        QString Errors;
    } cases[] = {
        {Mail(smtp, {{"Authenticate", true}, {"UserId", "me"}, {"Password", "pw"}}, {recipients}),
         "Unable to Send Message (Connect)\n535 " + shown},
        {Mail(smtp,
              {{"PopBeforeSMTP", true},
               {"POPHost", "127.0.0.1"},
               {"POPPort", pop.Port()},
               {"UserId", "me"},
               {"Password", "pw"}},
              {recipients}),
         "Unable to connect to POP Server\n-ERR " + shown},
    };
    for (const auto& [action, errors] : cases) {
        const auto run = RunActions(action);
        EXPECT_EQ(run.Errors(), errors);
        // The ranges leave out 09 and 0A, since tabs and line feeds may belong to the transcript
        // itself. A carriage return, 0D, does count as a control character here.
        EXPECT_FALSE(run.Transcript().contains(QRegularExpression("[\\x00-\\x08\\x0B-\\x1F\\x7F]")));
    }
}

TEST_F(SendEmail, GlobalOptionsStandInForTheServerSettings)
{
    const TMailPeer peer("SmtpPeer.py", "--login g:global-Pa55");
    const TRef<IJQEmailOptions> options = EmailOptions();
    // Ends the test before the null pointer would be used below.
    ASSERT_NE(options, nullptr);
    // These options are not part of the action, so what is set here is seen by whatever reads the
    // same object later.
    options->SMTPHost = "127.0.0.1";
    options->SMTPPort = peer.Port();
    options->SMTPAuth = true;
    options->SMTPEHLO = true;
    options->SMTPUser = "g";
    options->SMTPPass = "global-Pa55";
    // The action's own host and port lead nowhere, as names under .invalid do not resolve, so the
    // send can succeed only through the global settings.
    const auto run = RunActions(Mail(peer, {{"UseGlobalOptions", true}, {"Host", "nowhere.invalid"}, {"Port", 1}},
                                     {List("recipients", {Entry("a@there.test")})}));
    EXPECT_EQ(run.Property("Host"), "127.0.0.1");
    // Cleared ahead of ASSERT_THAT, which leaves the test when it fails and would then skip the
    // clearing.
    options->SMTPHost.clear();
    options->SMTPPass.clear();
    ASSERT_THAT(run, Succeeds());
    EXPECT_TRUE(peer.Dialogue().contains("AUTH OK"));
}

TEST_F(SendEmail, CharacterSetsAndFileNamesAreWrittenAsAsked)
{
    const TMailPeer peer("SmtpPeer.py", "");
    TScratchFolder files{{"résumé.txt", "x"}};
    const auto recipients = List("recipients", {Entry("a@there.test")});
    struct TCase {
        QString Encoding, Body, Charset;
    };
    // The number of messages stored so far, and so the number of the newest one. It is raised once
    // for each successful send and stays put when a send fails.
    int sent = 0;
    // With no encoding given, plain ASCII text is labelled us-ascii. An encoding that is named is
    // kept even where ASCII would do, as the UTF-8 case with "plain" shows.
    for (const TCase& test : std::vector<TCase>{{"", "plain", "us-ascii"},
                                                {"Default", "grüße", "utf-8"},
                                                {"UTF-8", "plain", "utf-8"},
                                                {"ISO-8859-1", "grüße", "iso-8859-1"}}) {
        ASSERT_THAT(RunActions(Mail(peer, {{"Encoding", test.Encoding}, {"BodyObject", test.Body}}, {recipients})),
                    Succeeds());
        const QJsonObject body = peer.Parsed(++sent)["body"].toObject();
        EXPECT_EQ(body["charset"].toString(), test.Charset) << test.Encoding.toStdString();
        // Trimmed because the body can come back with a line end that the action was not given.
        EXPECT_EQ(body["text"].toString().trimmed(), test.Body) << test.Encoding.toStdString();
    }
    ASSERT_THAT(RunActions(Mail(peer, {{"Encoding", "ISO-8859-8-I"}, {"BodyObject", "שלום"}}, {recipients})),
                Succeeds());
    const std::string hebrew = peer.Raw(++sent);
    EXPECT_THAT(hebrew, testing::HasSubstr("charset=iso-8859-8-i"));
    // The bytes stand in reading order. Reversed for display, ED E5 EC F9, they would give
    // 7eXs+Q== instead.
    EXPECT_THAT(hebrew, testing::HasSubstr("+ezl7Q==")); // F9 EC E5 ED, in base64.
    // An unknown character set fails before anything is sent, so the counter is not raised.
    EXPECT_THAT(RunActions(Mail(peer, {{"Encoding", "no-such-set"}}, {recipients})), FailsWith("Unable to Set Body"));

    ASSERT_THAT(RunActions(Mail(peer, {{"AttachmentsObject", files / "résumé.txt"}}, {recipients})), Succeeds());
    EXPECT_EQ(Part(peer.Parsed(++sent)["body"].toObject(), {1})["filename"].toString(), "résumé.txt");
    // A file name outside ASCII needs the extended parameter form with the asterisk. The parsed
    // name alone would not show which form was used.
    EXPECT_THAT(peer.Raw(sent), testing::HasSubstr("filename*="));
    EXPECT_EQ(peer.Count(), sent);
}

TEST_F(SendEmail, ValidationNamesWhatIsMissing)
{
    // Each action lacks something different: the first has no properties at all, the second reads
    // recipients from a variable it does not name, and the third wants a login without a password.
    // Validate is called without running them, so no server is needed.
    auto run =
        Prepare(TNode("action.smtp.send", {}), TNode("action.smtp.send", {{"RecipientsSource", "asFromVariable"}}),
                TNode("action.nntp.post", {{"Login", true}}));
    const QStringList problems = run.Validate();
    // Each entry is the field, an equals sign and the message. QStringList::contains compares
    // whole entries, so the wording has to match exactly.
    for (const QString expected :
         {"Host=Host has not been set", "Recipients=No recipients have been specified",
          "Subject=Message subject has not been set", "Recipients=No variable to load recipients from has been defined",
          "News Server=The NNTP Host has not been set", "Password=The Password has not been set"})
        EXPECT_TRUE(problems.contains(expected)) << expected.toStdString() << "\n" << problems.join('\n').toStdString();
}

TEST_F(SendEmail, TheSentDataInTheLogHidesASecretThatTheMessageEncodes)
{
    const TMailPeer peer("SmtpPeer.py", "");
    const TNodes recipients{List("recipients", {Entry("a@there.test", "Grüße %Pass%")})};
    // Both the single message and the individual mode have to hide the secret in what they log.
    for (const int mode : {0, 1}) {
        const auto run = RunActions(
            Password("Pass", Secret),
            Mail(peer,
                 {{"Mode", mode}, {"Encoding", "UTF-8"}, {"Subject", "Grüße %Pass%"}, {"BodyObject", "grüße %Pass%"}},
                 recipients));
        ASSERT_THAT(run, Succeeds());
        const QJsonObject mail = peer.Parsed(peer.Count());
        // Proves that the secret really was in the message, since otherwise its absence from the
        // log would mean nothing.
        ASSERT_EQ(mail["body"].toObject()["text"].toString().trimmed(), "grüße " + QString(Secret));
        // Base64 carries the body, an encoded word the subject and the name: none of them may reach the log.
        const QString raw = QString::fromStdString(peer.Raw(peer.Count()));
        const QString transcript = run.Transcript();
        EXPECT_TRUE(transcript.contains("Sent: ")) << mode;
        int encoded = 0;
        for (const QString& line : raw.split(u'\n')) {
            // Picks the lines where the secret is encoded: headers with an encoded word, and the
            // body, whose first bytes 67 72 C3 are Z3LD in base64.
            if (!line.contains(u"=?") && !line.startsWith(u"Z3LD"))
                continue;
            ++encoded;
            EXPECT_FALSE(transcript.contains(line.trimmed())) << mode << ": " << line.toStdString();
        }
        // One line each for the subject, the recipient's name and the body. The count guards the
        // loop, which would pass without checking anything if no line were picked.
        EXPECT_EQ(encoded, 3) << raw.toStdString();
    }
}

TEST_F(SendEmail, TheTimeOutBoundsAWholeMessageThatTheServerAnswersALittleAtATime)
{
    const TMailPeer peer("SmtpPeer.py", "--trickle 10");
    TNetStream stream;
    // Uses the client directly, below the action, to set a time-out of one second.
    TSmtpClient client(stream, TMilliseconds(1000), {});
    client.Connect({.Host = "127.0.0.1", .Port = peer.Port()});
    // The clock starts after Connect, so the greeting does not count towards the time measured.
    const auto start = std::chrono::steady_clock::now();
    // Each reply line comes well within the time-out; the ten of them do not.
    EXPECT_THROW(client.Send({"me@here.test", {"a@there.test"}}, "Subject: x\n\nHi\n"), ENetTimeout);
    // The 2.5 seconds leave a slow machine room above the one-second limit. A limit that started
    // anew with each line would not stop this reply.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2500));
}

TEST_F(SendEmail, AGreetingThatNeverEndsFailsAsTooLongAndTheConnectionCloses)
{
    const TEndlessReply server;
    // Built by hand because Mail takes a TMailPeer, and this server is of another type.
    const auto run =
        RunActions(TNode("action.smtp.send", {{"Host", "127.0.0.1"}, {"Port", server.Port()}, {"Subject", "Hi"}},
                         {Address("from", "me@here.test"), Address("to", "you@there.test")}));
    EXPECT_THAT(run, FailsWith("Unable to Send Message (Connect)\nThe server's reply is too long"));
    // Waiting for the close shows that the client hung up and did not merely report the error. The
    // bound is 33,554,432.
    EXPECT_LT(server.AwaitClientClosed(), 32 * 1024 * 1024);
}

} // namespace
} // namespace Quillax::Test
