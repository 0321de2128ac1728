/*
 * Runs the SFTP actions at chosen protocol versions, with a server suited to each: sshd with its
 * default subsystem for version 3, sshd with another subsystem for 4 and 5, and ProFTPD for 6. The
 * log line of the selected version proves that the session really ran at the one asked for. What
 * is checked is mostly where versions differ: attributes, overwriting, status codes and
 * extensions. As server and client share the scratch folder, results are read straight from it.
 */
#include "PlugIns/Internet/Sftp/SftpPeers.h"

#include "Support/Shell.h"

namespace Quillax::Test {
namespace {

// Without the fallback, a server that lacks the version fails the connect instead of quietly
// testing another one.
TNode At(const TSftpPeer& server, const QString& version)
{
    return SftpConnect(server, {{"ProtocolVersion", version}, {"FallbackToHighest", false}, {"VerboseLogging", true}});
}

TEST(SftpVersions, SpeaksVersionsFourAndFiveWithTheirOwnAttributesAndFlags)
{
    const TSshd server("/usr/libexec/gesftpserver");
    for (const QString version : {"SFTP4", "SFTP5"}) {
        // A new folder for each version, so that "b.txt" starts as "beta" every time and the
        // rename has something to replace.
        const TScratchFolder folder{{"r/a.txt", "alpha"}, {"r/b.txt", "beta"}};
        // The actions build on one another in one session: the upload makes "up/a.txt", the rename
        // puts it over "r/b.txt", and the later actions read that file.
        const auto run = RunActions(
            Variable("Owner"), Variable("Size"), Variable("Type"), Variable("Listing"), At(server, version),
            Sftp("file.upload", {{"SourceFile", folder / "r/a.txt"}, {"DestinationFile", folder / "up/a.txt"}}),
            Sftp("file.rename",
                 {{"OldRemoteFile", folder / "up/a.txt"}, {"NewRemoteFile", folder / "r/b.txt"}, {"Overwrite", true}}),
            Sftp("file.download", {{"RemoteFile", folder / "r/b.txt"}, {"LocalFile", folder / "back.txt"}}),
            Sftp("files.download", {{"RemotePath", folder / "r"}, {"RemoteMask", "*"}, {"LocalPath", folder / "walk"}}),
            Sftp("files.list",
                 {{"RemotePath", folder / "r"}, {"LongFileNames", true}, {"LogListingToVariable", "Listing"}}),
            Sftp("file.attributes", {{"RemoteFile", folder / "r/b.txt"},
                                     {"AttributeVariablePairs", "owner name=Owner\nsize=Size\nfile type=Type"}}));
        EXPECT_THAT(run, Succeeds()) << version.toStdString();
        EXPECT_THAT(run.Log(), HasText("Selected SFTP Protocol version : " + version.right(1)));
        // "alpha" rather than "beta" shows that the rename replaced the file.
        EXPECT_EQ(folder.Read("back.txt"), "alpha");
        EXPECT_EQ(folder.Read("walk/a.txt") + folder.Read("walk/b.txt"), "alphaalpha");
        // Asked for no particular attributes, the server leaves out the owner.
        EXPECT_THAT(run.Log(), HasText("Attribute [owner name] is not available"));
        EXPECT_EQ(run["Size"], "5");
        EXPECT_EQ(run["Type"], "0");
        // From version 4 on the protocol sends no ready-made long line, so the client has to
        // compose it from the attributes.
        EXPECT_THAT(run["Listing"], HasText("-rw"));
        EXPECT_THAT(run["Listing"], HasText(" b.txt\r\n"));
    }
}

TEST(SftpVersions, FallsBackToWhatTheServerSpeaksOrRefusesWithoutFallback)
{
    const TSshd server;
    EXPECT_THAT(RunActions(SftpConnect(server, {{"VerboseLogging", true}})).Log(),
                HasText("Selected SFTP Protocol version : 3"));
    EXPECT_THAT(RunActions(At(server, "SFTP6")), FailsWith("The server does not offer SFTP version 6"));
}

TEST(SftpVersions, UsesTheExtensionsOfVersionSix)
{
    const TProftpd server;
    const TScratchFolder folder{{"a.txt", "alpha"}, {"taken.txt", "kept"}};
    // Only builds the action, so it can stand in the long run as well as in short ones of its own.
    const auto copy = [&](const QString& to, bool overwrite) {
        return Sftp("remotefile.copy",
                    {{"Source", folder / "a.txt"}, {"Destination", folder / to}, {"AllowOverwrite", overwrite}});
    };
    // Includes an upload onto an existing file without overwriting and the same folder made twice,
    // which must not stop the run.
    const auto run = RunActions(
        Variable("Free"), At(server, "SFTP6"), copy("b.txt", false),
        Sftp("space.query", {{"Path", folder.Path()}, {"UnusedBytesAvailableToUserVariable", "Free"}}),
        Sftp("file.upload",
             {{"SourceFile", folder / "a.txt"}, {"DestinationFile", folder / "taken.txt"}, {"Overwrite", false}}),
        Sftp("directory.create", {{"NewDirectoryName", folder / "sub"}}),
        Sftp("directory.create", {{"NewDirectoryName", folder / "sub"}}),
        Sftp("symlink.create", {{"LinkPath", folder / "link"}, {"TargetPath", folder / "a.txt"}}));
    EXPECT_THAT(run, Succeeds());
    EXPECT_THAT(run.Log(), HasText("Selected SFTP Protocol version : 6"));
    EXPECT_EQ(folder.Read("b.txt"), "alpha");
    EXPECT_THAT(run.Log(), HasText("] copied to [" + folder / "b.txt]"));
    // An unset variable or text that is no number converts to 0 and fails here.
    EXPECT_GT(run["Free"].toLongLong(), 0);
    // Status 11 leaves an existing file alone and is no failure, nor is an existing folder.
    EXPECT_EQ(folder.Read("taken.txt"), "kept");
    // `readlink` prints the path stored in the link, so link and target passed in the wrong order
    // would show.
    EXPECT_EQ(ShellOutput("readlink " + ShellWord(folder / "link")).trimmed(), folder / "a.txt");
    // "taken.txt" still holds "kept" here; the refused copy comes before the permitted one, which
    // changes it.
    EXPECT_THAT(RunActions(At(server, "SFTP6"), copy("taken.txt", false)), FailsWith("Remote Copy failed : "));
    EXPECT_THAT(RunActions(At(server, "SFTP6"), copy("taken.txt", true)), Succeeds());
    EXPECT_EQ(folder.Read("taken.txt"), "alpha");
    EXPECT_THAT(RunActions(At(server, "SFTP6"), Sftp("files.download", {{"RemotePath", folder.Path()},
                                                                        {"RemoteMask", "*.txt"},
                                                                        {"LocalPath", folder / "walk"}})),
                Succeeds());
    // Three times "alpha": the original, its first copy, and "taken.txt" after the permitted copy.
    EXPECT_EQ(folder.Read("walk/a.txt") + folder.Read("walk/b.txt") + folder.Read("walk/taken.txt"), "alphaalphaalpha");
}

} // namespace
} // namespace Quillax::Test
