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
}

} // namespace
} // namespace Quillax::Test
