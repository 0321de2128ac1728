/*
 * Runs two parallel branches over one shared FTP connection and reads from the server's log the
 * order in which their files were stored. Each branch uploads its own folder three times, with an
 * extra step after the first upload, which in the second branch connects anew. One letter is kept
 * for each stored file, so an upload that was cut into shows as a group of three with mixed
 * letters.
 */
#include "FtpPeers.h"

#include "PlugIns/FileAndMiscPackage/FileTests.h"
#include "Support/Shell.h"

#include <QRegularExpression>

namespace Quillax::Test {
namespace {

TNode Branch(const TScratchFolder& local, const QString& name, const TNode& extra)
{
    const TNode upload =
        FtpAction("action.ftp.upload.file", {{"LocalDir", local.Path()}, {"FileSpec", "*"}, {"Recursive", true}});
    return Action("action.group", {{"Description", name}}, upload, extra, upload, upload);
}

/// The files that the log shows stored, in order, by their first letter: "AAAAABBBBB...".
QString StoredOrder(const QString& log)
{
    static const QRegularExpression stored(R"re("STOR ([AB])\d")re");
    QString order;
    for (const auto& match : stored.globalMatch(log))
        order += match.captured(1);
    return order;
}

TEST(FtpSharing, BranchesOnOneConnectionNeverInterleaveTheirOperationsAlsoWhileItReconnects)
{
    const TVsftpd server;
    const TScratchFolder a{{"A/A1", "1"}, {"A/sub/A2", "2"}, {"A/sub/A3", "3"}};
    const TScratchFolder b{{"B/B1", "1"}, {"B/B2", "2"}, {"B/deep/er/B3", "3"}};
    const TNode pub = FtpAction("action.ftp.changedir", {{"RemoteDir", "/pub"}});
    const TNode reconnect = Action("action.group", {}, FtpConnect(server.Port()), pub);
    const auto run = RunActions(
        FtpConnect(server.Port()), pub,
        Action("action.group.parallel", {}, Branch(a, "A", FtpAction("action.ftp.noop")), Branch(b, "B", reconnect)));
    EXPECT_THAT(run, Succeeds());
    const QString order = StoredOrder(server.Log());
    // Two branches with three uploads of three files each give 2 * 3 * 3 = 18 letters.
    EXPECT_EQ(order.size(), 18);
    // The branches may take turns between uploads: AAABBBAAA matches, AABBBA does not.
    EXPECT_THAT(order.toStdString(), testing::MatchesRegex("((AAA)|(BBB))+"));
    EXPECT_GE(server.Logins(), 2);
    EXPECT_FALSE(run.Transcript().contains(FtpPassword));
}

} // namespace
} // namespace Quillax::Test
