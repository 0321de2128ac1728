#include "PlugIns/Internet/Sftp/SftpPeers.h"

#include "Support/Shell.h"

#include <QRegularExpression>

namespace Quillax::Test {
namespace {

/// The folders, A or B, of the files that the server opened, in its order: "AAAABBBB".
QString OpenedFolders(const QString& serverLog)
{
    static const QRegularExpression open(R"(open "[^"]*/(A|B)/[^"]*")");
    QString folders;
    for (auto match = open.globalMatch(serverLog); match.hasNext();)
        folders += match.next().captured(1);
    return folders;
}

TEST(SftpConcurrency, BranchesTakeTurnsOnOneConnectionWhileItsConnectRunsAgain)
{
    const TSshd server;
    const TScratchFolder folder;
    ShellOutput("cd " + ShellWord(folder.Path()) +
                " && mkdir -p A B remote && for n in $(seq 1 12); do head -c 70000 /dev/urandom > A/$n.bin;"
                " head -c 70000 /dev/urandom > B/$n.bin; done");
    const auto upload = [&](const QString& from) {
        return Sftp("files.upload", {{"LocalPath", folder / from},
                                     {"LocalMask", "*"},
                                     {"RemotePath", folder / ("remote/" + from)},
                                     {"AutoReConnect", true}});
    };
    // The same connect action runs once before the branches and once among them.
    const auto run = RunActions(List("Connect", SftpConnect(server)), Call("Connect"),
                                Action("action.group.parallel", upload("A"), upload("B"), Call("Connect"),
                                       upload("A").Named("again"), upload("B").Named("and again")));
    EXPECT_EQ(run.Log().count("Connecting to 127.0.0.1"), 2);
    EXPECT_THAT(run, Succeeds());
    EXPECT_EQ(
        ShellOutput("cd " + ShellWord(folder.Path()) + " && diff -r A remote/A && diff -r B remote/B && echo same")
            .trimmed(),
        "same");
    // Each upload holds the connection from its first file to its last.
    const QString opened = OpenedFolders(server.RequestLog());
    EXPECT_EQ(opened.size(), 48) << server.RequestLog().toStdString();
    EXPECT_TRUE(QRegularExpression("^(A{12}|B{12})+$").match(opened).hasMatch()) << opened.toStdString();
}

} // namespace
} // namespace Quillax::Test
