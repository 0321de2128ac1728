/*
 * Calls methods of the FTP connection object directly from a step inside a run, where other tests
 * go through an action for each command. A connect action comes first, WithConnection then
 * acquires the object by name and hands it to the test's lambda, and results come back through
 * variables captured by reference, which are checked once the run has ended. The last test instead
 * uses the delete action against a server that lists a false name.
 */
#include "FtpPeers.h"

#include "Core/ActionBase/Action.h"
#include "Platform/Files/FileStatus.h"
#include "PlugIns/Internet/Ftp/Client/FtpConnectObject.h"
#include "Support/Shell.h"

#include <QFile>

namespace Quillax::Test {
namespace {

/// Runs `work` on the run's thread with the connection "ftp" that the connect action before it opened.
TNode WithConnection(std::function<void(IFTPConnectionObject&)> work)
{
    // `work` is captured by value, since the step runs after this function has returned. What
    // `work` itself captures by reference must outlive the run.
    return Do("With", [work](TJQAction& action) {
        const TAcquiredObject<IFTPConnectionObject> connection(action.GetProjectObjectService(), "ftp",
                                                               FTPConnectionCategory);
        work(*connection);
        // The step reports success whatever `work` found, so a check inside it has to be an
        // expectation or throw.
        return true;
    });
}

TEST(FtpConnectionObject, SetsAndReadsRemoteTimesAndKeepsTheLastListing)
{
    const TPyFtpd server;
    ShellOutput("cd " + ShellWord(server.Files()) + " && mkdir -p a/b && echo 12345 > a/file");
    const TDateTime stamp = EncodeDateTime(2020, 5, 17, 8, 30, 15);
    QString message, after, up;
    bool set = false;
    TFtpListing listing, kept;
    const auto run = RunActions(FtpConnect(server.Port(), "user"), WithConnection([&](IFTPConnectionObject& ftp) {
                                    ftp.ChangeDir("a");
                                    set = ftp.SetFileDate("file", stamp, message);
                                    listing = ftp.GetDirectoryListItems(true);
                                    // `false` returns the listing kept from the call before, which
                                    // therefore has the same two entries, "file" and "b".
                                    kept = ftp.GetDirectoryListItems(false);
                                    EXPECT_EQ(ftp.GetFileDate("file"), stamp);
                                    // echo adds a line break to the five digits, which makes six
                                    // bytes.
                                    EXPECT_EQ(ftp.GetFileSize("file"), 6);
                                    EXPECT_EQ(ftp.GetFileSize("missing"), -1);
                                    ftp.ChangeDir("b");
                                    ftp.SafeChangeUpDir();
                                    after = ftp.GetRemoteDir();
                                    ftp.SafeChangeUpDir();
                                    // One step up more than the path has: from "/a" the first
                                    // leads to "/", and the second has to stay there without
                                    // failing.
                                    ftp.SafeChangeUpDir();
                                    up = ftp.GetRemoteDir();
                                    EXPECT_FALSE(ftp.SetFileDate("missing", stamp, message));
                                }));
    EXPECT_THAT(run, Succeeds());
    EXPECT_TRUE(set);
    // `message` holds the text of the last SetFileDate call, the one for the missing file, not
    // that of the successful call.
    EXPECT_THAT(message.toStdString(), testing::StartsWith("Error Code: 550  Message Returned: 550"));
    EXPECT_EQ(after, "/a");
    EXPECT_EQ(up, "/");
    ASSERT_EQ(listing.Items.size(), 2u);
    EXPECT_EQ(listing.Format, TFtpListingFormat::Mlsd);
    EXPECT_EQ(kept.Items.size(), 2u);
    // The time is read from the disk as well, so an error that cancels out between setting and
    // reading over FTP would still show.
    EXPECT_EQ(FileTimeToDateTime(StatusOf(TPath(server.Files() + "/a/file")).Modified), stamp);
}

TEST(FtpConnectionObject, ThrottlesAnUploadAndResumesOne)
{
    const TPyFtpd server;
    const TScratchFolder local;
    // The server starts with the first 1000 bytes, and Resume continues at offset 1000. Because
    // the data is random, a wrong offset gives a file that cmp finds different.
    ShellOutput("cd " + ShellWord(local.Path()) + " && head -c 600000 /dev/urandom > data && head -c 1000 data > " +
                ShellWord(server.Files() + "/data"));
    const auto run = RunActions(FtpConnect(server.Port(), "user"), WithConnection([&](IFTPConnectionObject& ftp) {
                                    ftp.Resume(local / "data", "data", 1000, 4 << 20);
                                    ftp.UploadFile(local / "data", "copy", 4 << 20);
                                }));
    EXPECT_THAT(run, Succeeds());
    for (const char* name : {"data", "copy"})
        EXPECT_EQ(ShellOutput("cmp " + ShellWord(local / "data") + " " + ShellWord(server.Files() + '/' + name) +
                              " && echo same")
                      .trimmed(),
                  "same");
}

TEST(FtpConnectionObject, FailsAListingThatNamesAPathOutsideTheFolder)
{
    // A server that lists "../x" as an entry of the folder.
    const TPyFtpd server(R"(
from pyftpdlib.filesystems import AbstractedFS
class Lying(AbstractedFS):
    def format_mlsx(self, basedir, listing, perms, facts, ignore_err=True):
        yield b"type=file;size=1; ../x\r\n"
handler.abstracted_fs = Lying
)");
    ShellOutput("mkdir " + ShellWord(server.Files() + "/dir") + " && touch " + ShellWord(server.Files() + "/dir/y"));
    const auto run = RunActions(FtpConnect(server.Port(), "user"),
                                FtpAction("action.ftp.dir.delete", {{"Directory", "dir"}, {"Recursive", true}}));
    EXPECT_THAT(run, FailsWith("cannot be deleted safely: ../x"));
    // The real file survives: the false entry stops the deletion before anything in the folder is
    // removed.
    EXPECT_TRUE(QFile::exists(server.Files() + "/dir/y"));
}

} // namespace
} // namespace Quillax::Test
