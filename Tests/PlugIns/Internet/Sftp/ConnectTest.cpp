/*
 * Runs the SFTP connect action against real sshd servers and checks host keys, logins, secrecy,
 * validation and the closing of sockets. SftpConnect() builds the connect action with its defaults
 * plus a test's changes, and later actions find the connection by its name, "Link" unless a test
 * says otherwise. Most claims are checked from both ends: the run's log tells what the client did,
 * and the server's log whether a password was ever offered. RunActions() runs its actions once,
 * while Prepare() gives a run that can be repeated, changed, saved or validated.
 */
#include "Core/ActionBase/Action.h"
#include "PlugIns/Internet/Sftp/SftpPeers.h"

#include "Support/Shell.h"

#include <QDir>
#include <QSet>

namespace Quillax::Test {
namespace {

TEST(SftpConnect, AcceptsTheServersMd5FingerprintInEitherCaseAndNothingElse)
{
    const TSshd server;
    // An MD5 digest is 16 bytes, written here as 32 hex digits without separators.
    EXPECT_EQ(server.Fingerprint().size(), 32);
    const auto run = RunActions(SftpConnect(server), Sftp("checkconnected", {}));
    EXPECT_THAT(run, Succeeds());
    EXPECT_THAT(run.Log(), HasText("Received Server Key: " + server.Fingerprint()));
    EXPECT_THAT(run.Log(), HasText("Authenticated successfully.\nStarting SFTP..\nConnected"));
    EXPECT_THAT(RunActions(SftpConnect(server, {{"ServerPublicKey", server.Fingerprint().toUpper()}})), Succeeds());

    // Puts a colon after every second digit, giving the 47 characters of the usual colon notation.
    // Working from the back keeps the places still to come from shifting.
    QString colons = server.Fingerprint();
    for (int at = 30; at > 0; at -= 2)
        colons.insert(at, u':');
    // Differs from the real fingerprint in its first digit alone, so a comparison that skipped any
    // part of the start would be caught.
    const QString other = QString(server.Fingerprint()).replace(0, 1, server.Fingerprint()[0] == u'0' ? "1" : "0");
    // The successful logins above are in the same log. Remembering its length here keeps their
    // "password for" lines out of the checks after the loop.
    const qsizetype logged = server.Log().size();
    for (const QString& wrong : {colons, other, QString()}) {
        const auto refused = RunActions(SftpConnect(server, {{"ServerPublicKey", wrong}}), Sftp("checkconnected", {}));
        EXPECT_THAT(refused, FailsWith("host key")) << wrong.toStdString();
        // The check must fail before the login, not merely make the run fail after it.
        EXPECT_THAT(refused.Log(), Not(HasText("Authenticated successfully.")));
    }
    // Each refusal comes before the login: the server never saw the password.
    EXPECT_THAT(server.Log().mid(logged), HasText("[preauth]"));
    EXPECT_THAT(server.Log().mid(logged), Not(HasText("password for")));
}

TEST(SftpConnect, CachesTheFirstKeyExactlyWhenAskedTo)
{
    const TSshd server;
    // One prepared run is used throughout, because the cached key is kept in the action's property
    // and has to last from run to run.
    auto run = Prepare(SftpConnect(server, {{"ServerPublicKey", ""}, {"CachePublicKey", true}}));
    run.Run();
    EXPECT_THAT(run, Succeeds());
    // The key that OpenSSH would take of the three.
    EXPECT_EQ(run.Property("ServerPublicKey"), server.Ed25519Fingerprint());
    EXPECT_THAT(run.Log(), HasText("WARNING: Server Public Key not validated - no key configured"));
    EXPECT_THAT(run.Log(), HasText("Server public key cached: " + server.Ed25519Fingerprint()));

    // Once cached, the key binds later runs: another server, with keys of its own, is refused.
    run.Run();
    // The second run compares against the key that the first one stored, and no longer warns that
    // none is configured.
    EXPECT_THAT(run.Log(), HasText("Server public key validated: " + server.Ed25519Fingerprint()));
    const TSshd other;
    TJQAction& connect = run.Find();
    // Only the port changes, so the action now meets a different server while it still holds the
    // first one's key.
    connect.ClassInfo().FindProperty(u"Port")->Set(connect, other.Port());
    run.Run();
    EXPECT_THAT(run, FailsWith("host key"));
    EXPECT_THAT(run.Log(), HasText("Received Server Key: " + other.Fingerprint()));
    // With caching still switched on, a refused key must not replace the stored one; otherwise the
    // next run would accept the other server.
    EXPECT_EQ(run.Property("ServerPublicKey"), server.Ed25519Fingerprint());
}

TEST(SftpConnect, AWrongStoredKeyIsRejectedWithEveryKeyThatTheServerPresentedLogged)
{
    // Kept in the same order as the fingerprints array below, as a kind's index here picks its
    // fingerprint there.
    const QStringList all{"host_rsa", "host_ecdsa", "host_ed25519"};
    for (const QStringList& kinds : {QStringList{"host_ed25519"}, QStringList{"host_rsa"}, all}) {
        const TSshd server("/usr/lib/openssh/sftp-server -e -l VERBOSE", kinds);
        const QString fingerprints[] = {server.Fingerprint(), server.EcdsaFingerprint(), server.Ed25519Fingerprint()};
        // With one kind, a key of the server's own of a kind that it does not present; with all, no key of its own.
        const QString stored = kinds.size() == 1 ? server.EcdsaFingerprint() : "0123456789abcdef0123456789abcdef";
        const auto run = RunActions(SftpConnect(server, {{"ServerPublicKey", stored}}));
        const std::string name = kinds.join(u',').toStdString();
        EXPECT_THAT(run, FailsWith("The server's host key was rejected")) << name;
        // Each kind must be logged exactly once. With all three presented that means three lines,
        // so the client has to go on asking for the other kinds after the first mismatch.
        EXPECT_EQ(run.Log().count("Received Server Key: "), kinds.size()) << name;
        for (const QString& kind : kinds)
            EXPECT_THAT(run.Log(), HasText("Received Server Key: " + fingerprints[all.indexOf(kind)])) << name;
        // This is the text of a failed negotiation. Asking a server that has just an Ed25519 key
        // for ECDSA alone would end that way, and the user would never see the key that was
        // presented.
        EXPECT_THAT(run.Log(), Not(HasText("no match for method"))) << name;
        // A mismatch in any round must stop short of sending the password.
        EXPECT_THAT(server.Log(), Not(HasText("password for"))) << name;
    }
}

TEST(SftpConnect, TakesTheHostKeyThatOpenSshWouldAndTheKindOfTheStoredOne)
{
    const TSshd server;
    // Ed25519 first, as OpenSSH offers it: a stored Ed25519 key is met at once.
    const auto ed25519 = RunActions(SftpConnect(server, {{"ServerPublicKey", server.Ed25519Fingerprint()}}));
    ASSERT_THAT(ed25519, Succeeds());
    // One logged key means that no second attempt was needed.
    EXPECT_EQ(ed25519.Log().count("Received Server Key: "), 1);
    // A stored key of another kind is asked for by its kind.
    for (const QString& stored : {server.EcdsaFingerprint(), server.Fingerprint()}) {
        // Prepared rather than run at once, since the second run has to be of the same action to
        // profit from what the first one learned.
        auto run = Prepare(SftpConnect(server, {{"ServerPublicKey", stored}}));
        run.Run();
        ASSERT_THAT(run, Succeeds()) << stored.toStdString();
        EXPECT_THAT(run.Log(), HasText("Server public key validated: " + stored));
        // Once met, its kind goes first: the next connect takes it at once.
        run.Run();
        ASSERT_THAT(run, Succeeds()) << stored.toStdString();
        // The log is expected to hold a single key here, so the kinds that go ahead by default
        // were not tried again.
        EXPECT_EQ(run.Log().count("Received Server Key: "), 1) << stored.toStdString();
    }
}

TEST(SftpConnect, LogsInWithAnEncryptedOpenSshKeyAndAPemKey)
{
    const TSshd server;
    const TScratchFolder keys;
    // Makes one key of each format: an encrypted one in OpenSSH's own with a comment, and an RSA
    // one in PEM without a pass phrase.
    ShellOutput("cd " + ShellWord(keys.Path()) +
                " && ssh-keygen -q -t ed25519 -N 'key phrase 9' -C 'builder@desk' -f openssh"
                " && ssh-keygen -q -t rsa -b 2048 -m PEM -N '' -f pem");
    server.Authorize(keys / "openssh");
    server.Authorize(keys / "pem");
    // The empty Token takes the password away, so a login can succeed only by the key.
    const auto byKey = [&](const QString& file, const QString& phrase) {
        return RunActions(
            SftpConnect(server, {{"Token", ""}, {"PrivateKeyFile", keys / file}, {"PrivateToken", phrase}}),
            Sftp("checkconnected", {}));
    };
    const auto openssh = byKey("openssh", "key phrase 9");
    EXPECT_THAT(openssh, Succeeds());
    // The comment given to ssh-keygen appears in the log, which shows that the file was really
    // decoded.
    EXPECT_THAT(openssh.Log(), HasText("Loaded private key file : builder@desk"));
    EXPECT_THAT(openssh.Transcript(), Not(HasText("key phrase 9")));
    EXPECT_THAT(byKey("pem", ""), Succeeds());
    // The same file as in the first login, so the wrong phrase is the one thing that can make it
    // fail.
    EXPECT_THAT(byKey("openssh", "wrong phrase"), FailsWith("The private key file cannot be read"));
}

TEST(SftpConnect, RefusesAWrongPasswordWithoutShowingEither)
{
    const TSshd server;
    const auto run = RunActions(SftpConnect(server, {{"Token", "Not the one"}}));
    EXPECT_THAT(run, FailsWith("Authentication failed"));
    EXPECT_THAT(run.Transcript(), Not(HasText("Not the one")));
    // The right password must stay hidden on a successful login too, not just the wrong one on a
    // failure.
    EXPECT_THAT(RunActions(SftpConnect(server)).Transcript(), Not(HasText(SftpPassword)));
}

TEST(SftpConnect, KeepsSecretsOutOfLogsAndSavedProjects)
{
    const TSshd server;
    const TScratchFolder folder;
    // Saved without a run: this is about the project file alone.
    Prepare(SftpConnect(server, {{"PrivateToken", "Phrase 42"}})).SaveAs(folder / "Secrets.ovp5");
    // The text format is UTF-16 with a byte-order mark.
    const std::string bytes = folder.Read("Secrets.ovp5");
    // Skips the two bytes of the mark and counts the rest in 16-bit units, so a file of 10 bytes
    // gives 4 characters. Searching the raw bytes for a plain text would find nothing and prove
    // nothing.
    const QString saved =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.data() + 2), qsizetype(bytes.size() - 2) / 2);
    // The property has to be in the file for the absence of its text to mean anything.
    EXPECT_THAT(saved, HasText("privatetoken = "));
    EXPECT_THAT(saved, Not(HasText(SftpPassword)));
    EXPECT_THAT(saved, Not(HasText("Phrase 42")));
    // An expansion that fails names the property, never the text.
    const auto broken = RunActions(SftpConnect(server, {{"Token", "Sesame %Missing(1%"}}));
    // The message calls the Token property "Password".
    EXPECT_THAT(broken, FailsWith("Password"));
    EXPECT_THAT(broken.Transcript(), Not(HasText("Sesame")));
}

TEST(SftpConnect, KeepsThePasswordAndThePassPhraseOutOfTheRunLogAndItsExport)
{
    const TSshd server;
    const TScratchFolder keys, exports;
    ShellOutput("cd " + ShellWord(keys.Path()) + " && ssh-keygen -q -t ed25519 -N 'key phrase 9' -f openssh");
    server.Authorize(keys / "openssh");
    // Logging of properties is switched on, the setting most likely to bring a secret into the
    // log. The two connections cover the password and the pass phrase, and the export comes last
    // so that it holds what both of them logged.
    TTestRun run = Prepare(
        SftpConnect(server, {{"LogActionProperties", true}, {"VerboseLogging", true}}), Sftp("checkconnected", {}),
        SftpConnect(server, {{"ConnectionName", "Keyed"},
                             {"Token", ""},
                             {"PrivateKeyFile", keys / "openssh"},
                             {"PrivateToken", "key phrase 9"},
                             {"LogActionProperties", true}}),
        Action("action.sftp.checkconnected", {{"ConnectionName", "Keyed"}}),
        Action("action.log.export", {{"OutputFile", exports / "log.xml"}, {"ExportFormat", "efXML"}}));
    // Saving into the run's own folder first puts the project and its log file where the search
    // below looks.
    run.SaveAs(run.Folder() / "Secrets.ovp5").Run();
    ASSERT_THAT(run, Succeeds());
    // This and the next line make sure that there is a filled export and a log file to search; an
    // empty folder would pass the search as well.
    ASSERT_THAT(QString::fromStdString(exports.Read("log.xml")), HasText("Loaded private key file"));
    ASSERT_THAT(ShellOutput("ls " + ShellWord(run.Folder().Path())), HasText(".log5"));
    for (const QString& secret : {SftpPassword, u"key phrase 9"_s}) {
        EXPECT_THAT(run.Transcript(), Not(HasText(secret)));
        // grep lists the files that hold the secret, reading binary ones as text and the secret as
        // a fixed string. It exits with 1 when it finds nothing, which is the good case here,
        // hence the "true" at the end.
        const QString found = ShellOutput("grep -rlaF " + ShellWord(secret) + ' ' + ShellWord(run.Folder().Path()) +
                                          ' ' + ShellWord(exports.Path()) + "; true");
        EXPECT_EQ(found.trimmed(), "") << "found in " << found.toStdString();
    }
}

TEST(SftpConnect, OffersTheLegacyKeyExchangesOnlyWhenAskedAndLogsWhatWasAgreed)
{
    const TSshd server;
    const auto modern =
        RunActions(SftpConnect(server, {{"VerboseLogging", true}, {"EnableLegacyKeyExchangeAlgorithms", false}}));
    EXPECT_THAT(modern, Succeeds());
    // The line break right after nistp256 matters: it shows that the list ends there, with no
    // diffie-hellman exchange behind it.
    EXPECT_THAT(
        modern.Log(),
        HasText("KEX algorithms : curve25519-sha256,ecdh-sha2-nistp521,ecdh-sha2-nistp384,ecdh-sha2-nistp256\n"));
    EXPECT_THAT(modern.Log(), HasText("\nKEX : curve25519-sha256\n"));
    EXPECT_THAT(modern.Log(), HasText("\nCipher ctos : chacha20-poly1305@openssh.com\n"));
    // The property is left at its default here, and the older exchanges follow the elliptic-curve
    // ones.
    EXPECT_THAT(RunActions(SftpConnect(server, {{"VerboseLogging", true}})).Log(),
                HasText("ecdh-sha2-nistp256,diffie-hellman-group-exchange-sha256,diffie-hellman-group16-sha512,"
                        "diffie-hellman-group18-sha512,diffie-hellman-group14-sha256\n"));
}

TEST(SftpConnect, GivesACopiedConnectionANameOfItsOwn)
{
    const TSshd server;
    // Both nodes ask for the same connection name, and the second one has to give way. Otherwise
    // two connections would answer to "Link".
    const auto run = Prepare(SftpConnect(server), SftpConnect(server).Named("Second"));
    EXPECT_EQ(run.Property("ConnectionName", "Second"), "Copy of Link");
    EXPECT_THAT(run.Validate(), testing::IsEmpty());
}

TEST(SftpConnect, NamesWhatIsMissing)
{
    const TSshd server;
    EXPECT_THAT(RunActions(Sftp("checkconnected", {})), FailsWith("Connection object not found: Link"));
    EXPECT_THAT(RunActions(SftpConnect(server), Sftp("disconnect", {{"ConnectionName", "Other"}})),
                FailsWith("Connection object not found: Other"));
    EXPECT_THAT(RunActions(Action("action.sftp.disconnect")), FailsWith("Connection name is not set"));
    // The second disconnect finds the connection object, but it is no longer open. That gives
    // another message than a name that does not exist.
    const auto twice = RunActions(SftpConnect(server), Sftp("disconnect", {}), Sftp("disconnect", {}));
    EXPECT_THAT(twice, Not(Succeeds()));
    EXPECT_THAT(twice.Log(), HasText("Disconnected\n"));
    EXPECT_THAT(twice.Log(), HasText("Not connected"));
    // With AutoReConnect the check opens the closed connection again instead of failing.
    EXPECT_THAT(
        RunActions(SftpConnect(server), Sftp("disconnect", {}), Sftp("checkconnected", {{"AutoReConnect", true}})),
        Succeeds());
}

/// How many sockets of this process are connected to the port, in whatever state.
int SocketsTo(int port)
{
    // The kernel's table covers the whole network namespace, not just this process. So the inodes
    // of the sockets to the port are gathered first, then matched against the process's own
    // descriptors.
    QSet<QString> inodes;
    QFile table("/proc/self/net/tcp");
    EXPECT_TRUE(table.open(QIODevice::ReadOnly));
    // The first line holds the column titles and is dropped.
    for (const QString& line : QString::fromLatin1(table.readAll()).split(u'\n').mid(1)) {
        const QStringList fields = line.simplified().split(u' ');
        // Field 2 is the remote address with its port in hex, so 22022 stands as "0100007F:5606";
        // field 9 is the inode. The size check passes over the empty piece after the last line
        // break.
        if (fields.size() > 9 && fields[2].section(u':', 1).toInt(nullptr, 16) == port)
            inodes.insert(fields[9]);
    }
    int count = 0;
    // A socket's descriptor links to "socket:[12345]", which leads to no file, so QDir lists it
    // only with the System filter. The text after the bracket, less its last character, is the
    // inode.
    for (const QFileInfo& entry : QDir("/proc/self/fd").entryInfoList(QDir::System))
        count += inodes.contains(entry.symLinkTarget().section(u'[', 1).chopped(1)) ? 1 : 0;
    return count;
}

TEST(SftpConnect, ClosesItsSocketOnADisconnectAFailedLoginAndWhenTheProjectCloses)
{
    const TSshd server;
    EXPECT_THAT(RunActions(SftpConnect(server), Sftp("disconnect", {})), Succeeds());
    EXPECT_EQ(SocketsTo(server.Port()), 0);
    EXPECT_THAT(RunActions(SftpConnect(server, {{"Token", "Not the one"}})), FailsWith("Authentication failed"));
    // A login that fails after the connection was made must not leave the socket behind.
    EXPECT_EQ(SocketsTo(server.Port()), 0);
    {
        // The named run keeps its project open until the end of the block, so the socket is still
        // there to be counted. Once the block ends it must be gone, though no disconnect ran.
        const auto open = RunActions(SftpConnect(server));
        EXPECT_THAT(open, Succeeds());
        EXPECT_EQ(SocketsTo(server.Port()), 1);
    }
    EXPECT_EQ(SocketsTo(server.Port()), 0);
}

TEST(SftpConnect, ValidationRefusesAListingOfNothingAndAFileSetUploadWithoutASet)
{
    const TSshd server;
    // ElementsAre wants exactly these two messages in this order, so a further complaint would
    // fail the test too.
    EXPECT_THAT(
        Prepare(SftpConnect(server),
                Sftp("files.list", {{"RemotePath", "/"}, {"IncludeFiles", false}, {"IncludeDirectories", false}}),
                Sftp("fileset.upload", {{"FileSetName", ""}}))
            .Validate(),
        testing::ElementsAre("IncludeFiles=One of IncludeFiles or IncludeDirectories must be enabled",
                             "FilesetName=Fileset name is required"));
    // The counterpart: directories alone are enough for a listing, and a named set is enough for
    // the upload, even though nothing here defines it.
    EXPECT_THAT(Prepare(SftpConnect(server), Sftp("files.list", {{"IncludeFiles", false}}),
                        Sftp("fileset.upload", {{"FileSetName", "Set"}}))
                    .Validate(),
                testing::IsEmpty());
}

} // namespace
} // namespace Quillax::Test
