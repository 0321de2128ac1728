/*
 * Runs SFTP actions against a server on loopback and checks what they leave behind. Server and
 * test share one file system, so a scratch folder holds both the local and the remote side, and
 * remote paths are absolute paths into it. Each test starts its server, fills a folder, runs a
 * connect action followed by the actions under test, and then compares files, logs and variables.
 * Shell tools such as `diff`, `cmp`, `stat` and `readlink` judge the outcome independently of the
 * client. The tests in which the server deletes files start it inside a sandbox and log in by key.
 */
#include "PlugIns/Internet/Sftp/SftpPeers.h"

#include "Support/Program.h"
#include "Support/Sandbox.h"
#include "Support/Shell.h"

#include <QRegularExpression>

#include <map>

namespace Quillax::Test {
namespace {

// Runs a command with the folder as its working directory, so the commands below use relative
// paths. Only text comes back, with the blanks and line ends at both ends cut off; a check for
// equality therefore adds `&& echo same`, which prints only if the comparison before it ended with
// status 0.
QString In(const TScratchFolder& folder, const QString& command)
{
    return ShellOutput("cd " + ShellWord(folder.Path()) + " && " + command + " 2>&1").trimmed();
}

/// A tree with blanks and UTF-8 in its names, a deeper folder and an empty one.
void MakeTree(const TScratchFolder& folder, const QString& root)
{
    // `root` lands between single quotes and must hold none itself. The 300000 random bytes need
    // ten blocks of 32 KiB (nine make 294912), so a block that is lost or written at the wrong
    // offset shows up in a comparison. `nothing.dat` covers a file without any content.
    In(folder, "mkdir -p '" + root + "/a b/Über' '" + root + "/empty' && printf 'one' > '" + root +
                   "/top file.txt' && head -c 300000 /dev/urandom > '" + root +
                   "/a b/Über/größe.bin' && printf '' > '" + root + "/a b/nothing.dat'");
}

TEST(SftpTransfer, UploadsAndDownloadsATreeByteForByte)
{
    // Every `RunActions` below opens a connection of its own to this one server.
    const TSshd server;
    const TScratchFolder folder;
    MakeTree(folder, "src");
    In(folder, "mkdir remote");
    const auto up = RunActions(SftpConnect(server), Sftp("files.upload", {{"LocalPath", folder / "src"},
                                                                          {"LocalMask", "*"},
                                                                          {"RemotePath", folder / "remote"},
                                                                          {"Recursive", true}}));
    EXPECT_THAT(up, Succeeds());
    // Names with blanks and UTF-8 must come through the log unchanged, and the path below "src"
    // must be repeated below "remote".
    EXPECT_THAT(up.Log(), HasText("Uploaded [" + folder / "src/a b/Über/größe.bin] to [" +
                                  folder / "remote/a b/Über/größe.bin]"));
    // Upload sends files only, so the empty folder stays behind.
    EXPECT_EQ(In(folder, "diff -r src remote; true"), "Only in src: empty");

    // A trailing separator changes nothing, and a folder that is not there uploads nothing and is no failure.
    const auto again = [&](const QString& local, const QString& remote) {
        // Not recursive and limited to "*.txt", so of the tree only "top file.txt" is sent.
        return RunActions(SftpConnect(server),
                          Sftp("files.upload", {{"LocalPath", local}, {"LocalMask", "*.txt"}, {"RemotePath", remote}}));
    };
    // "second" does not exist beforehand. The expected text has a single slash at each joint
    // although both paths were given with one at the end.
    EXPECT_THAT(again(folder / "src/", folder / "second/").Log(),
                HasText("Uploaded [" + folder / "src/top file.txt] to [" + folder / "second/top file.txt]"));
    EXPECT_THAT(again(folder / "missing", folder / "third"), Succeeds());
    // A missing source must not leave an empty target folder behind either.
    EXPECT_FALSE(folder.Exists("third"));

    // A second tree with random bytes of its own, so nothing that the upload left can pass for a
    // download.
    MakeTree(folder, "served");
    // The mask "*.*" is enough for the whole tree, since each of its files has a dot in its name.
    const auto down = RunActions(SftpConnect(server), Sftp("files.download", {{"LocalPath", folder / "back"},
                                                                              {"RemotePath", folder / "served"},
                                                                              {"RemoteMask", "*.*"},
                                                                              {"Recursive", true}}));
    EXPECT_THAT(down, Succeeds());
    // Unlike the upload, the download must also make the empty folder: `diff -r` would otherwise
    // print "Only in served: empty" and "same" would not follow.
    EXPECT_EQ(In(folder, "diff -r served back && echo same"), "same");
    EXPECT_THAT(down.Log(), HasText("Downloaded : " + folder / "served/a b/nothing.dat"));
}

/// The read requests that OpenSSH's SFTP server logged at its debug level, by the name of the file read.
std::map<QString, int> ReadsByFile(const QString& serverLog)
{
    // The part up to the last slash is matched but not captured, so the key is the bare file name.
    // Files of the same name in different folders would be counted together; a test that uses this
    // needs distinct names.
    static const QRegularExpression read(R"re(request \d+: read "[^"]*/([^"/]*)" \(handle)re");
    std::map<QString, int> reads;
    for (auto match = read.globalMatch(serverLog); match.hasNext();)
        ++reads[match.next().captured(1)];
    return reads;
}

TEST(SftpTransfer, ReadsAFileWithTheRequestsThatItsSizeNeeds)
{
    // Its bytes in reads of at most 32 KiB, and one more where it ends, which finds that end: by the size that the
    // listing gave in a walk, by the open file's own size for a single download.
    const TSshd server("/usr/lib/openssh/sftp-server -e -l DEBUG");
    const TScratchFolder folder;
    // The sizes pick out the edge cases: no bytes, less than one read, several reads with a
    // partial last one, and 65536, an exact multiple of 32 KiB, whose last data read is full and
    // so does not itself reveal the end.
    In(folder, "mkdir -p served/sub && head -c 200 /dev/urandom > served/small.txt && : > served/empty.dat &&"
               " head -c 100000 /dev/urandom > served/sub/large.bin && head -c 65536 /dev/urandom > single.bin");
    // Both ways of downloading run in one session: the first three files through the walk of a
    // folder, "single.bin" by itself.
    const auto run = RunActions(
        SftpConnect(server),
        Sftp("files.download", {{"LocalPath", folder / "back"},
                                {"RemotePath", folder / "served"},
                                {"RemoteMask", "*.*"},
                                {"Recursive", true}}),
        Sftp("file.download", {{"RemoteFile", folder / "single.bin"}, {"LocalFile", folder / "single-back.bin"}}));
    ASSERT_THAT(run, Succeeds());
    EXPECT_EQ(In(folder, "diff -r served back && cmp single.bin single-back.bin && echo same"), "same");
    // For "large.bin", three full reads give 98304 bytes, a fourth the remaining 1696, and a fifth
    // finds the end. "single.bin" takes two and one, "small.txt" one and one, and "empty.dat" only
    // the read that finds the end. The maps must be equal, so a read of any other file fails the
    // test too.
    const std::map<QString, int> expected{{"empty.dat", 1}, {"large.bin", 5}, {"single.bin", 3}, {"small.txt", 2}};
    EXPECT_EQ(ReadsByFile(server.RequestLog()), expected) << server.RequestLog().toStdString();
}

TEST(SftpTransfer, DownloadsAFileThatIsNotTheSizeItsListingGaveAsItIsNow)
{
    // OpenSSH's server lists a link with its own size, the length of the path that it holds, and reads the file that
    // it leads to: a file far larger than the listing said, one a little larger and one smaller.
    const TSshd server;
    const TScratchFolder folder;
    // The long folder name serves only to lengthen the path in the link to "small.txt": the
    // listing then claims more than 150 bytes for a file of three. The folder must really exist,
    // because the path goes through it and back out by "..".
    const QString deep(150, u'x');
    // The link "../far.bin" is listed with 10 bytes and leads to 300000; "../little.bin" is listed
    // with 13 and leads to 30. Relative targets are resolved from "served", where the links lie.
    In(folder, "mkdir -p served " + deep +
                   " && head -c 300000 /dev/urandom > far.bin &&"
                   " head -c 30 /dev/urandom > little.bin && printf abc > small.txt && ln -s ../far.bin served/far &&"
                   " ln -s ../little.bin served/little && ln -s \"$PWD/" +
                   deep + "/../small.txt\" served/small");
    // The listing holds the links as links.
    const auto listing =
        RunActions(Variable("Out"), SftpConnect(server),
                   Sftp("files.list",
                        {{"RemotePath", folder / "served"}, {"LongFileNames", true}, {"LogListingToVariable", "Out"}}));
    // Lines end in CR LF, so the split leaves an empty part after the last one, which is dropped.
    const QStringList lines = listing["Out"].split("\r\n", Qt::SkipEmptyParts);
    // The first letter of a long listing line is the file type, "l" for a link. This confirms the
    // premise of the test: were the links listed as the files they lead to, the sizes would agree
    // and the downloads would prove nothing.
    EXPECT_EQ(lines.filter(QRegularExpression("^l")).size(), 3) << listing["Out"].toStdString();
    // The kernel's own files are listed with no bytes at all.
    const auto run = RunActions(
        SftpConnect(server),
        Sftp("files.download",
             {{"LocalPath", folder / "back"}, {"RemotePath", folder / "served"}, {"RemoteMask", "*"}}),
        Sftp("files.download",
             {{"LocalPath", folder / "kernel"}, {"RemotePath", "/proc/sys/kernel"}, {"RemoteMask", "osrelease"}}));
    ASSERT_THAT(run, Succeeds());
    // A client that trusted the listed size would cut "far" and "little" short, and would wait for
    // or invent bytes in "small".
    EXPECT_EQ(In(folder, "cmp far.bin back/far && cmp little.bin back/little && cmp small.txt back/small && echo same"),
              "same");
    // Confirms that the kernel reports no size for this file, although reading it gives text.
    EXPECT_EQ(In(folder, "stat -c %s /proc/sys/kernel/osrelease"), "0");
    // `In` trims the line end that the file really has, so it is put back for the comparison.
    EXPECT_EQ(folder.Read("kernel/osrelease"), In(folder, "cat /proc/sys/kernel/osrelease").toStdString() + "\n");
}

// Progress is drawn only on a terminal, so the project is saved and run by the program as a
// process of its own, once on a pseudo-terminal and once on a pipe.
TEST(SftpTransfer, ShowsTheProgressOfUploadsAndDownloadsOnATerminalAtMostFourTimesASecond)
{
    // Four mebibytes take most of a second each way over this link.
    const TSshd server("/usr/bin/python3 " + ShellWord(SourcePath("Tests/PlugIns/Internet/Sftp/paced_sftp_server.py")) +
                       " 6000000 /usr/lib/openssh/sftp-server");
    const TScratchFolder folder;
    // 4194304 bytes are the 4096 KBytes that the pattern below expects as the total; at 6000000
    // bytes a second they take about 0.7 s each way.
    In(folder, "head -c 4194304 /dev/urandom > sent.bin");
    const QString project = folder / "transfer.ovp5";
    Prepare(SftpConnect(server),
            Sftp("file.upload", {{"SourceFile", folder / "sent.bin"}, {"DestinationFile", folder / "remote.bin"}}),
            Sftp("file.download", {{"RemoteFile", folder / "remote.bin"}, {"LocalFile", folder / "back.bin"}}))
        .SaveAs(project);
    const auto start = std::chrono::steady_clock::now();
    // `script` supplies the pseudo-terminal and passes on what is drawn there, while its own
    // record goes to /dev/null. `stty` fixes the width at 200 columns, whatever terminal the tests
    // run on. The inner command is quoted as a single word for `-c`.
    const QString onTerminal = ShellOutput("TERM=xterm script -qec " +
                                           ShellWord("stty cols 200; " + OrvantaCommand({project})) + " /dev/null");
    // Includes the start of the program and the connecting, so the limit derived from it is on the
    // generous side.
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const QRegularExpression drawn(R"(\[\d done\] (\d+)% (Upload|Download) speed : [\d.]+ KB/s : (\d+)/4096 KBytes)");
    std::map<QString, QList<int>> kilobytes;
    // Keeps the kilobytes done for each direction in the order drawn.
    for (const auto& match : drawn.globalMatch(onTerminal))
        kilobytes[match.captured(2)] << match.captured(3).toInt();
    for (const QString direction : {"Upload", "Download"}) {
        // If a direction was never drawn, the lookup adds an empty list and the check fails on
        // size 0.
        EXPECT_GE(kilobytes[direction].size(), 2) << direction << "\n" << onTerminal;
        // Equal neighbours are allowed; only a step backwards fails.
        EXPECT_TRUE(std::ranges::is_sorted(kilobytes[direction])) << onTerminal;
    }
    // One drawing at the start and four for each second, over both transfers together: a run of
    // 2.1 s allows 1 + 8 = 9.
    EXPECT_LE(kilobytes["Upload"].size() + kilobytes["Download"].size(), 1 + int(seconds * 4)) << onTerminal;
    EXPECT_EQ(In(folder, "cmp sent.bin back.bin && echo same"), "same");
    EXPECT_THAT(Orvanta({project}).Output, Not(HasText(" speed : "))) << "on a pipe";
}

TEST(SftpTransfer, UploadsOneFileWhereItsDestinationSays)
{
    const TSshd server;
    const TScratchFolder folder{{"report.txt", "numbers"}};
    // `more` goes behind the two paths, so each call names only the options it is about.
    const auto upload = [&](const QString& destination, TProperties more = {}) {
        TProperties properties{{"SourceFile", folder / "report.txt"}, {"DestinationFile", destination}};
        properties.insert(properties.end(), more.begin(), more.end());
        return RunActions(SftpConnect(server), Sftp("file.upload", properties));
    };
    // A slash at the end marks the destination as a folder: the missing folders are made and the
    // file keeps its name.
    EXPECT_THAT(upload(folder / "inbox/deeper/"), Succeeds());
    EXPECT_EQ(folder.Read("inbox/deeper/report.txt"), "numbers");
    // The case conversion applies to the file name and leaves the folder "inbox" as it is.
    EXPECT_THAT(upload(folder / "inbox/", {{"CaseConvert", "ccUpper"}}), Succeeds());
    EXPECT_EQ(folder.Read("inbox/REPORT.TXT"), "numbers");

    // Without overwriting, OpenSSH (version 3) refuses the exclusive open with a plain failure.
    folder.Write("inbox/kept.txt", "old");
    // The refusal has to be tried before the upload that overwrites, while "old" is still there to
    // be preserved. The call after it gives no `Overwrite` and replaces the file, so overwriting
    // is the default.
    EXPECT_THAT(upload(folder / "inbox/kept.txt", {{"Overwrite", false}}), FailsWith("Error uploading  ["));
    EXPECT_EQ(folder.Read("inbox/kept.txt"), "old");
    EXPECT_THAT(upload(folder / "inbox/kept.txt"), Succeeds());
    EXPECT_EQ(folder.Read("inbox/kept.txt"), "numbers");
}

TEST(SftpTransfer, DownloadsOneFileBesideItsTargetAndKeepsAnExistingOneWhenAsked)
{
    const TSshd server;
    const TScratchFolder folder{{"served/data.txt", "fresh"}, {"out/data.txt", "old"}, {"out/other.txt", "old"}};
    const auto download = [&](const QString& remote, const QString& local, bool overwrite = true) {
        return RunActions(SftpConnect(server), Sftp("file.download", {{"RemoteFile", folder / remote},
                                                                      {"LocalFile", folder / local},
                                                                      {"Overwrite", overwrite}}));
    };
    EXPECT_THAT(download("served/data.txt", "out/other.txt", false),
                FailsWith("Error downloading file : File exists and overwrite not set"));
    EXPECT_EQ(folder.Read("out/other.txt"), "old");
    // A local path without an extension is the folder.
    EXPECT_THAT(download("served/data.txt", "out"), Succeeds());
    EXPECT_EQ(folder.Read("out/data.txt"), "fresh");
    // This download may overwrite, yet the missing remote file must not cost the local one its
    // content.
    EXPECT_THAT(download("served/missing.txt", "out/other.txt"), FailsWith("Error downloading file : "));
    EXPECT_EQ(folder.Read("out/other.txt"), "old");
    // After one refused, one successful and one failed download, no partial or temporary file may
    // remain beside the targets.
    EXPECT_EQ(In(folder, "ls out"), "data.txt\nother.txt");
}

TEST(SftpTransfer, ListsFilesAndFoldersAsAsked)
{
    const TSshd server;
    const TScratchFolder folder{{"r/a.txt", ""}, {"r/b.log", ""}, {"r/sub/c.txt", ""}, {"r/noext", ""}};
    const QString root = folder / "r/";
    // Returns the listed paths relative to "r", joined by blanks. They are sorted first because a
    // server may return the entries of a folder in any order.
    const auto list = [&](TProperties more) {
        TProperties properties{{"RemotePath", folder / "r"}, {"LogListingToVariable", "Out"}};
        properties.insert(properties.end(), more.begin(), more.end());
        const auto run = RunActions(Variable("Out"), SftpConnect(server), Sftp("files.list", properties));
        EXPECT_THAT(run, Succeeds());
        QStringList lines = run["Out"].split("\r\n", Qt::SkipEmptyParts);
        lines.sort();
        return lines.join(u' ').replace(root, "");
    };
    EXPECT_EQ(list({}), "a.txt b.log noext sub/");
    EXPECT_EQ(list({{"Recursive", true}}), "a.txt b.log noext sub/ sub/c.txt");
    // Without folders nothing below the top is searched.
    EXPECT_EQ(list({{"Recursive", true}, {"IncludeDirectories", false}}), "a.txt b.log noext");
    // The mask selects files only: "sub/" does not match "*.txt", yet it is listed and searched.
    EXPECT_EQ(list({{"RemoteMask", "*.txt"}, {"Recursive", true}}), "a.txt sub/ sub/c.txt");
    EXPECT_EQ(list({{"IncludeFiles", false}}), "sub/");
    // A long line starts with the type and permissions, "d" for a folder, in front of the path.
    const QString longNames = list({{"LongFileNames", true}, {"IncludeFiles", false}});
    EXPECT_TRUE(longNames.startsWith("drwx")) << longNames.toStdString();

    const auto logged = RunActions(SftpConnect(server), Sftp("files.list", {{"RemotePath", folder / "r/sub"}}));
    // Without a variable to take it, the listing goes to the log, here directly after the line of
    // the connection.
    EXPECT_THAT(logged.Log(), HasText("Connected\n" + folder / "r/sub/c.txt"));
}

TEST(SftpTransfer, RemovesRenamesAndMakesFolders)
{
    const TScratchFolder folder{{"r/a.txt", "a"}, {"r/b.log", "b"}, {"r/sub/c.txt", "c"}, {"r/sub/d.log", "d"}};
    // The server deletes as root: inside a sandbox, a wrong path can reach nothing but the scratch folder.
    RunSandboxed(folder, [&] {
        // Started inside the sandbox, so that the server's own deletions are confined too. Login
        // there is by the client key.
        const TSshd server;
        EXPECT_THAT(RunActions(SftpConnectByKey(server),
                               Sftp("files.remove",
                                    {{"RemotePath", folder / "r"}, {"RemoteMask", "*.log"}, {"Recursive", true}})),
                    Succeeds());
        // The mask applies at every level, so both "r/b.log" and "r/sub/d.log" go, while the
        // folders stay.
        EXPECT_EQ(In(folder, "find r | sort | tr '\\n' ' '"), "r r/a.txt r/sub r/sub/c.txt");

        const auto remove = [&](const QString& file, bool fail) {
            return RunActions(SftpConnectByKey(server),
                              Sftp("file.remove", {{"RemoteFile", folder / file}, {"FailIfFileNotFound", fail}}));
        };
        // The order matters: the first call deletes the file, and the next two meet its absence,
        // once tolerated and once reported.
        EXPECT_THAT(remove("r/a.txt", true), Succeeds());
        EXPECT_THAT(remove("r/a.txt", false), Succeeds());
        EXPECT_THAT(remove("r/a.txt", true), FailsWith("Remove File failed : No such file"));

        folder.Write("r/new.txt", "n");
        // The new name belongs to an existing file. The refused attempt must come first, since a
        // successful rename moves "new.txt" away.
        const auto rename = [&](bool overwrite) {
            return RunActions(SftpConnectByKey(server), Sftp("file.rename", {{"OldRemoteFile", folder / "r/new.txt"},
                                                                             {"NewRemoteFile", folder / "r/sub/c.txt"},
                                                                             {"Overwrite", overwrite}}));
        };
        EXPECT_THAT(rename(false), FailsWith("Rename failed : "));
        EXPECT_THAT(rename(true), Succeeds());
        EXPECT_EQ(folder.Read("r/sub/c.txt"), "n");

        const auto mkdir = [&](const QString& path, TProperties more = {}) {
            TProperties properties{{"NewDirectoryName", folder / path}};
            properties.insert(properties.end(), more.begin(), more.end());
            return RunActions(SftpConnectByKey(server), Sftp("directory.create", properties));
        };
        EXPECT_THAT(mkdir("made", {{"GroupWritePermission", false}, {"OtherWritePermission", false}}), Succeeds());
        // 777 without group write (020) and other write (002) is 755.
        EXPECT_EQ(In(folder, "stat -c %a made"), "755");
        // OpenSSH reports an existing folder with status 4, which even without FailIfDirectoryExists fails.
        EXPECT_THAT(mkdir("made"), FailsWith("Error : Create Directory failed : "));
    });
}

TEST(SftpTransfer, PurgesATreeButNeverWhatItsLinksPointTo)
{
    const TScratchFolder folder{{"outside/keep.txt", "precious"}, {"tree/a/b.txt", "b"}, {"tree/c.txt", "c"}};
    // The server deletes as root: inside a sandbox, a wrong path can reach nothing but the scratch folder.
    RunSandboxed(folder, [&] {
        // Stops here, before a server is started or anything deleted, if the sandbox is not in
        // force.
        ASSERT_TRUE(IsSandboxed());
        const TSshd server;
        const auto link = [&](const QString& at, const QString& target, TProperties more = {}) {
            TProperties properties{{"LinkPath", folder / at}, {"TargetPath", target}};
            properties.insert(properties.end(), more.begin(), more.end());
            return RunActions(SftpConnectByKey(server), Sftp("symlink.create", properties));
        };
        // The trap for the purge below: a link inside the tree to a folder outside it.
        EXPECT_THAT(link("tree/a/out", folder / "outside"), Succeeds());
        EXPECT_EQ(In(folder, "readlink tree/a/out"), folder / "outside");
        EXPECT_THAT(link("tree/a/out", folder / "elsewhere"), FailsWith("Symlink creation failed"));
        // With `FailIfLinkExists` off, a link that is already there counts as success even though
        // it leads elsewhere than asked.
        EXPECT_THAT(link("tree/a/out", folder / "elsewhere", {{"FailIfLinkExists", false}}), Succeeds());
        // A refusal with nothing at the link path is no link made.
        EXPECT_THAT(link("tree/missing/out", folder / "x", {{"FailIfLinkExists", false}}),
                    FailsWith("Symlink creation failed"));

        const auto remove = [&](bool failIfNotEmpty) {
            return RunActions(SftpConnectByKey(server), Sftp("directory.remove", {{"Path", folder / "tree"},
                                                                                  {"FailIfNotEmpty", failIfNotEmpty}}));
        };
        // The refusal is tried first, because the purge leaves no tree to refuse.
        EXPECT_THAT(remove(true), FailsWith("Removed Directory failed : "));
        EXPECT_THAT(remove(false), Succeeds());
        EXPECT_FALSE(folder.Exists("tree"));
        // A purge that followed the link would have emptied "outside"; it has to delete the link
        // itself.
        EXPECT_EQ(folder.Read("outside/keep.txt"), "precious");
    });
}

// Against OpenSSH rather than ProFTPD, whose Debian build answers "home-directory" with a malformed packet, and a
// version-6 stat that names no attributes with the file type alone.
TEST(SftpTransfer, AnswersHomeDirectoryAttributesAndAbsentExtensions)
{
    const TSshd server;
    const TScratchFolder folder{{"f.txt", "12345"}};
    // `HomeDirPath` takes the name of the variable that receives the answer, not a path.
    const auto home = RunActions(Variable("Home"), SftpConnect(server, {{"VerboseLogging", true}}),
                                 Sftp("home.query", {{"UserName", "root"}, {"HomeDirPath", "Home"}}));
    EXPECT_THAT(home, Succeeds());
    EXPECT_EQ(home["Home"], "/root");
    EXPECT_THAT(home.Log(), HasText("Selected SFTP Protocol version : 3"));

    // One pair to a line, the attribute before the "=" and the variable after it. Version 3 has no
    // creation time, "nonsense" names no attribute and "Undefined" is no declared variable; none
    // of them may fail the action or keep the other pairs from being filled.
    const auto attributes = RunActions(
        Variable("Size"), Variable("Dir"), Variable("Made"), SftpConnect(server),
        Sftp("file.attributes", {{"RemoteFile", folder / "f.txt"},
                                 {"AttributeVariablePairs", "SIZE=Size\nis directory=Dir\ncreation time=Made\n"
                                                            "nonsense=\nuser read=Undefined"}}));
    EXPECT_THAT(attributes, Succeeds());
    EXPECT_EQ(attributes["Size"], "5");
    EXPECT_EQ(attributes["Dir"], "False");
    EXPECT_THAT(attributes.Log(), HasText("Attribute [creation time] is not available"));
    EXPECT_THAT(attributes.Warnings(), HasText("Variable [Undefined] not defined"));

    // OpenSSH has neither extension.
    EXPECT_THAT(RunActions(SftpConnect(server), Sftp("space.query", {{"Path", folder.Path()}})), Not(Succeeds()));
    // A copy that the server cannot make has to be reported as a failure.
    EXPECT_THAT(RunActions(SftpConnect(server),
                           Sftp("remotefile.copy", {{"Source", folder / "f.txt"}, {"Destination", folder / "g.txt"}})),
                FailsWith("Remote Copy failed : "));
}

} // namespace
} // namespace Quillax::Test
