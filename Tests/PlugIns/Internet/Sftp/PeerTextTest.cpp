#include "PlugIns/Internet/Sftp/SftpPeers.h"

#include "Support/Shell.h"

namespace Quillax::Test {
namespace {

TEST(SftpPeerText, ListedNamesReachTheLogEscapedAndTheVariableUnchanged)
{
    const TSshd server;
    const TScratchFolder folder;
    const QString hostile = u"a\x1B[2Jb\x07\u009Bc"_s;
    ShellOutput("mkdir " + ShellWord(folder / "remote") + " && printf x > " +
                ShellWord(folder / ("remote/" + hostile)));
    const auto run =
        RunActions(Variable("Listing"), SftpConnect(server),
                   Sftp("files.list", {{"RemotePath", folder / "remote"}, {"RemoteMask", "*"}}),
                   Sftp("files.list",
                        {{"RemotePath", folder / "remote"}, {"RemoteMask", "*"}, {"LogListingToVariable", "Listing"}}),
                   Sftp("files.download",
                        {{"RemotePath", folder / "remote"}, {"LocalPath", folder / "copy"}, {"RemoteMask", "*"}}));
    ASSERT_THAT(run, Succeeds());
    EXPECT_THAT(run.Log(), HasText(u"a\\x1B[2Jb\\x07\\x9Bc"_s));
    EXPECT_FALSE(run.Log().contains(u'\x1B') || run.Log().contains(u'\x07')) << run.Log().toStdString();
    EXPECT_THAT(run["Listing"], HasText(hostile));
    EXPECT_EQ(folder.Read("copy/" + hostile), "x");

    // A backslash before an "x" is doubled, so that it reads apart from an escaped control. It is no part of a local
    // name: the name is refused, and shown as it was listed.
    ShellOutput("mkdir " + ShellWord(folder / "literal") + " && printf x > " +
                ShellWord(folder / u"literal/l\\x07\x07"_s));
    EXPECT_THAT(RunActions(SftpConnect(server), Sftp("files.download", {{"RemotePath", folder / "literal"},
                                                                        {"LocalPath", folder / "copy"},
                                                                        {"RemoteMask", "*"}})),
                FailsWith(u"cannot be used here: \"l\\\\x07\\x07\" in "_s));
}

} // namespace
} // namespace Quillax::Test
