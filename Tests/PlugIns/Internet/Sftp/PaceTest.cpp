#include "PlugIns/Internet/Sftp/SftpPeers.h"

#include "Support/Sandbox.h"
#include "Support/Shell.h"

#include <chrono>
#include <functional>

namespace Quillax::Test {
namespace {

using namespace std::chrono_literals;

QString In(const TScratchFolder& folder, const QString& command)
{
    return ShellOutput("cd " + ShellWord(folder.Path()) + " && " + command + " 2>&1").trimmed();
}

/// `count` files of a few bytes each in `folder`, below the scratch folder.
void MakeSmallFiles(const TScratchFolder& scratch, const QString& folder, int count)
{
    In(scratch, "mkdir -p " + ShellWord(folder) + " && cd " + ShellWord(folder) + " && for n in $(seq " +
                    QString::number(count) + "); do printf \"file $n\" > f$n.txt; done");
}

// Listings, walks and many small transfers are a long run of request and reply, each due at once: any reply that waits
// for the next thing the socket brings (a keep-alive's answer, once a minute here) makes them take a minute, or time
// out, where they take a fraction of a second.
TEST(SftpPace, ManySmallRepliesComeAtTheServersPace)
{
    const TScratchFolder folder;
    MakeSmallFiles(folder, "wide", 500);
    MakeSmallFiles(folder, "small", 200);
    In(folder, "mkdir singles");
    for (const QString sub : {"a", "b", "c", "d"})
        MakeSmallFiles(folder, "tree/" + sub, 50);
    // Removing as root: inside a sandbox, a wrong path can reach nothing but the scratch folder.
    RunSandboxed(folder, [&] {
        const TSshd server;
        std::vector<TNode> downloads;
        for (int n = 1; n <= 200; ++n)
            downloads.push_back(Sftp("file.download", {{"RemoteFile", folder / QString("small/f%1.txt").arg(n)},
                                                       {"LocalFile", folder / "singles/"}}));
        const auto shell = [&](const QString& command) {
            return [&, command](const TTestRun&) { return In(folder, command); };
        };
        const struct {
            const char* What;
            TNodes Actions;
            std::function<QString(const TTestRun&)> Outcome;
            QString Expected;
        } cases[] = {
            {"a folder of 500 entries listed",
             Nodes(Variable("Out"),
                   Sftp("files.list", {{"RemotePath", folder / "wide"}, {"LogListingToVariable", "Out"}})),
             [](const TTestRun& run) { return QString::number(run["Out"].count("\r\n")); }, "500"},
            {"a folder of 200 small files downloaded",
             Nodes(Sftp("files.download", {{"RemotePath", folder / "small"}, {"LocalPath", folder / "copy"}})),
             shell("diff -r small copy && echo same"), "same"},
            {"200 files downloaded by an action each", Nodes(downloads), shell("diff -r small singles && echo same"),
             "same"},
            {"a tree of 200 files downloaded",
             Nodes(Sftp("files.download",
                        {{"RemotePath", folder / "tree"}, {"LocalPath", folder / "tree copy"}, {"Recursive", true}})),
             shell("diff -r tree 'tree copy' && echo same"), "same"},
            {"a tree of 200 files removed",
             Nodes(Sftp("files.remove", {{"RemotePath", folder / "tree"}, {"RemoteMask", "*"}, {"Recursive", true}})),
             shell("find tree -type f | wc -l"), "0"},
        };
        for (const auto& [what, actions, outcome, expected] : cases) {
            const auto start = std::chrono::steady_clock::now();
            const auto run = RunActions(
                SftpConnect(server,
                            {{"Token", ""}, {"PrivateKeyFile", server.ClientKey()}, {"KeepAlivePeriod", 60000}}),
                actions);
            const auto took = std::chrono::steady_clock::now() - start;
            EXPECT_THAT(run, Succeeds()) << what;
            // Well under a second on loopback, and a few under a sanitizer on a loaded machine; a stall costs the
            // reply's deadline of half a minute, or the keep-alive period of a whole one.
            EXPECT_LT(took, 20s) << what;
            EXPECT_EQ(outcome(run), expected) << what;
        }
    });
}

} // namespace
} // namespace Quillax::Test
