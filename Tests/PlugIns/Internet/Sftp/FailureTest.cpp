/*
 * Runs SFTP actions against peers that misbehave, and checks both the error text and what is left
 * on the local disk. TFaultyTransfer pairs a running peer with a scratch folder, and Download aims
 * at the old "local.bin" there, so a failed transfer can be shown to have changed nothing. Tests
 * that only need the end result use RunActions; those that step in halfway use Prepare, Start and
 * AwaitLine, then Stop or Terminate.
 */
#include "PlugIns/Internet/Sftp/SftpPeers.h"

#include "Support/Shell.h"

#include <chrono>

namespace Quillax::Test {
namespace {

using namespace std::chrono_literals;

/// A peer that serves `name` with 200 KiB, and a local file "local.bin" that holds "old".
struct TFaultyTransfer {
    // The peer is started the same way for every test, so the requested name is all that tells one
    // fault from another: "cut.bin", "short.bin" and "stall.bin" must keep their names.
    TFaultyTransfer(const QString& name)
    {
        const QString path = peer.Folder() / name;
        // The name may contain folders: "tree/stall.bin" needs "tree" made first. 204800 bytes are
        // the 200 KiB that the short transfer's message counts against.
        ShellOutput("mkdir -p \"$(dirname " + ShellWord(path) + ")\" && head -c 204800 /dev/urandom > " +
                    ShellWord(path));
        local.Write("local.bin", "old");
    }
    // With -A, names that start with a dot are listed too, so a temporary file left behind would
    // show.
    QString LocalFiles() const { return ShellOutput("ls -A " + ShellWord(local.Path())).trimmed(); }

    const TFaultyPeer peer;
    const TScratchFolder local;
};

TNode Download(const TFaultyTransfer& transfer, const QString& remote)
{
    // The peer's folder is the root of its remote paths, hence the slash: "cut.bin" is asked for
    // as "/cut.bin".
    return Sftp("file.download", {{"RemoteFile", "/" + remote}, {"LocalFile", transfer.local / "local.bin"}});
}

TEST(SftpFailure, ADownloadThatTheServerCutsLeavesTheOldFileWhole)
{
    const TFaultyTransfer transfer("cut.bin");
    const auto run = RunActions(SftpConnect(transfer.peer), Download(transfer, "cut.bin"));
    EXPECT_THAT(run, FailsWith("Error downloading file : "));
    EXPECT_EQ(transfer.local.Read("local.bin"), "old");
    // The old content alone would not reveal a partial file beside it; the listing does.
    EXPECT_EQ(transfer.LocalFiles(), "local.bin");
}

TEST(SftpFailure, ADownloadThatEndsBeforeTheSizeOfItsAttributesFailsAndKeepsTheOldFile)
{
    const TFaultyTransfer transfer("short.bin");
    const auto run = RunActions(SftpConnect(transfer.peer), Download(transfer, "short.bin"));
    // The attributes promise 204800 bytes and the data ends after 7000. An end of file that comes
    // early must count as a failure, not as a short but complete file.
    EXPECT_THAT(run, FailsWith("Error downloading file : Transfer ended after 7000 of 204800 bytes"));
    EXPECT_EQ(transfer.local.Read("local.bin"), "old");
    EXPECT_EQ(transfer.LocalFiles(), "local.bin");
}

TEST(SftpFailure, TerminatingAStalledTransferEndsItAtOnce)
{
    const TFaultyTransfer transfer("stall.bin");
    auto run = Prepare(SftpConnect(transfer.peer), Download(transfer, "stall.bin"));
    // Waits until the log shows the download under way, so that Terminate meets a transfer and not
    // the connecting before it.
    run.Start().AwaitLine("To Local File : ");
    const auto start = std::chrono::steady_clock::now();
    run.Terminate();
    // Well inside the 30 seconds that a reply may take.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    EXPECT_THAT(run, FailsWith("Error downloading file : Terminated"));
    EXPECT_EQ(transfer.local.Read("local.bin"), "old");
    EXPECT_EQ(transfer.LocalFiles(), "local.bin");
}

TEST(SftpFailure, AStopEndsARecursiveDownload)
{
    const TFaultyTransfer transfer("tree/stall.bin");
    auto run = Prepare(SftpConnect(transfer.peer),
                       Sftp("files.download", {{"RemotePath", "/tree"}, {"LocalPath", transfer.local / "copy"}}));
    // Written before Start, so the walk finds two files. "a.txt" must come through before
    // "stall.bin" holds the walk up, or the awaited line would not appear.
    transfer.peer.Folder().Write("tree/a.txt", "first");
    run.Start().AwaitLine("Downloaded : /tree/a.txt");
    run.Stop();
    EXPECT_THAT(run, FailsWith("Stopped"));
    // Only the finished file is there; the stalled one has left nothing under its own name.
    EXPECT_EQ(ShellOutput("ls " + ShellWord(transfer.local / "copy")).trimmed(), "a.txt");
}

TEST(SftpFailure, APacketTooLargeForTheProtocolIsNamedForWhatTheServerDid)
{
    const TOversizedPacketPeer peer;
    const auto run = RunActions(SftpConnect(peer));
    // 2147483648 is 2 to the power of 31, one more than a signed 32-bit integer holds, so the
    // message also shows that the length is read as unsigned.
    EXPECT_THAT(run, FailsWith("The server sent an SSH packet of 2147483648 bytes, more than the protocol allows"));
    // An empty pair of brackets would mean that a detail was left blank in the message.
    EXPECT_FALSE(run.Errors().contains("()")) << run.Errors().toStdString();
}

TEST(SftpFailure, RefusesANameThatWouldLeaveTheTargetFolder)
{
    // The file is made for its folder: "/hostile" has to exist on the peer to be listed.
    const TFaultyTransfer transfer("hostile/plain.txt");
    const auto run =
        RunActions(SftpConnect(transfer.peer),
                   Sftp("files.download", {{"RemotePath", "/hostile"}, {"LocalPath", transfer.local / "in"}}));
    EXPECT_THAT(run, FailsWith("\"../escaped.txt\""));
    // Seen from "in", "../escaped.txt" would land beside "local.bin" and so appear in this
    // listing.
    EXPECT_EQ(transfer.LocalFiles(), "in\nlocal.bin");
    EXPECT_EQ(ShellOutput("ls -A " + ShellWord(transfer.local / "in")).trimmed(), "");
}

TEST(SftpFailure, ListingsAndWalksStopWhereTheServerWouldHaveThemGoOnForEver)
{
    const TFaultyPeer peer;
    const TScratchFolder local;
    // The path 257 folders below "/endless". Each recursive action has to give up at this very
    // depth, as the refusal names the path.
    const QString deepest = "/endless" + QString("/d").repeated(257);
    const struct {
        const char* Kind;
        TProperties Properties;
        QString Refusal;
    } cases[] = {
        {"files.list", {{"RemotePath", "/huge"}}, "The server's listing is larger than 256 MiB"},
        {"files.list", {{"RemotePath", "/endless"}, {"Recursive", true}}, deepest},
        {"files.remove", {{"RemotePath", "/endless"}, {"RemoteMask", "*"}, {"Recursive", true}}, deepest},
        {"directory.remove", {{"Path", "/endless"}, {"FailIfNotEmpty", false}}, deepest},
        {"files.download", {{"RemotePath", "/endless"}, {"LocalPath", local / "in"}, {"Recursive", true}}, deepest},
        {"files.download",
         {{"RemotePath", "/deep"}, {"LocalPath", local / "in"}, {"Recursive", true}},
         "The local path would be longer than the system allows (4096 bytes): " + local / "in/"},
    };
    // Each case connects anew, so a refusal cannot affect the next one. The downloads share the
    // local folder "in", which is checked once after them all.
    for (const auto& [kind, properties, refusal] : cases) {
        const auto run = RunActions(SftpConnect(peer), Sftp(kind, properties));
        EXPECT_THAT(run, FailsWith(refusal)) << kind;
    }
    // A refused download leaves no empty folders behind below the one it was asked for: a folder is made for its
    // first file.
    EXPECT_EQ(ShellOutput("ls -A " + ShellWord(local / "in")).trimmed(), "");
}

} // namespace
} // namespace Quillax::Test
