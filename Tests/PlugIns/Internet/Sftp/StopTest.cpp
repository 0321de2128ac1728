#include "PlugIns/Internet/Sftp/SftpPeers.h"

#include "PlugIns/FileAndMiscPackage/FileTests.h"
#include "Support/Shell.h"

#include <QElapsedTimer>
#include <QFileInfo>

namespace Quillax::Test {
namespace {

/// A 15 MB "new.bin" to upload over the server's 1 MB "remote.bin".
struct TUploadOverOldCopy {
    TUploadOverOldCopy()
    {
        In(folder, "head -c 15000000 /dev/urandom > new.bin && head -c 1000000 /dev/urandom > remote.bin && "
                   "cp remote.bin old.bin");
    }
    QString Remote() const { return folder / "remote.bin"; }

    const TScratchFolder folder;
};

TEST(SftpStops, OneStopLetsTheFileInFlightArriveWhole)
{
    // Three megabytes a second: the upload takes five.
    const TSshd server("/usr/bin/python3 " + ShellWord(SourcePath("Tests/PlugIns/Internet/Sftp/paced_sftp_server.py")) +
                       " 3000000 /usr/lib/openssh/sftp-server");
    const TUploadOverOldCopy upload;
    for (const char* type : {"file.upload", "files.upload"}) {
        // The list's copy goes below "up", where the old one lies too.
        In(upload.folder, "mkdir -p up && cp old.bin remote.bin && cp old.bin up/new.bin");
        const bool one = type == QString("file.upload");
        const TNode action =
            one ? Sftp(type, {{"SourceFile", upload.folder / "new.bin"}, {"DestinationFile", upload.Remote()}})
                : Sftp(type, {{"LocalPath", upload.folder.Path()},
                              {"LocalMask", "new.bin"},
                              {"RemotePath", upload.folder / "up"}});
        auto run = Prepare(SftpConnect(server), action);
        const QString remote = one ? upload.Remote() : upload.folder / "up/new.bin";
        // Under way: the old copy is gone, and the new one has come some way.
        run.Start().Await([&] { return QFileInfo(remote).size() > 2'000'000; });
        run.Stop();
        EXPECT_THAT(run.Log(), HasText("Uploaded [" + upload.folder / "new.bin")) << type;
        EXPECT_EQ(Shell("cmp -s " + ShellWord(upload.folder / "new.bin") + ' ' + ShellWord(remote)).ExitCode, 0)
            << type;
    }
}

TEST(SftpStops, OneStopEndsAnUploadWhoseServerHasStalledOnceNothingHasMovedForAFewSeconds)
{
    // The server takes four megabytes at two a second, then nothing more: the progress that the wait below sees goes
    // on for a while after the first.
    const TSshd server("env STALL_AFTER=4000000 /usr/bin/python3 " +
                       ShellWord(SourcePath("Tests/PlugIns/Internet/Sftp/paced_sftp_server.py")) +
                       " 2000000 /usr/lib/openssh/sftp-server");
    const TUploadOverOldCopy upload;
    auto run =
        Prepare(SftpConnect(server),
                Sftp("file.upload", {{"SourceFile", upload.folder / "new.bin"}, {"DestinationFile", upload.Remote()}}));
    run.Start().Await([&] { return QFileInfo(upload.Remote()).size() > 1'000'000; });
    QElapsedTimer watch;
    watch.start();
    run.Stop();
    EXPECT_GE(watch.elapsed(), 4000);
    EXPECT_LT(watch.elapsed(), 14000);
    EXPECT_THAT(run, FailsWith("nothing has moved for 5 s since the stop, so the upload ends unfinished"));
}

} // namespace
} // namespace Quillax::Test
