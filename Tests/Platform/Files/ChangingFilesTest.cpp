/*
 * Tests the operations that change files: deleting trees, copying, moving, replacing content,
 * editing text and making temporary entries. Most tests lay out a scratch folder, run one
 * operation and then let shell tools list what is on disk, so that leftovers show up as well as
 * wrong content. Small mounted disks provide a lack of room, children that kill themselves provide
 * a crash, and a run without privileges makes permission bits count. SystemCallsOf measures what a
 * copy costs.
 */
#include "Platform/Files/Attributes.h"
#include "Platform/Files/Copy.h"
#include "Platform/Files/Temporary.h"
#include "Platform/Files/TextFile.h"
#include "Platform/Files/TreeDeletion.h"
#include "Support/Sandbox.h"
#include "Support/Test.h"

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <map>
#include <thread>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace std::string_literals;

namespace Quillax::Test {

// The output is trimmed, so expected texts need no final line break. Commands of the form `echo
// $(...)` also join several lines into one with single spaces.
static QString In(const TScratchFolder& folder, const QString& command)
{
    return ShellOutput("cd " + ShellWord(folder.Path()) + " && " + command).trimmed();
}

TEST(TreeDeletion, RemovesLinksAndLeavesWhatTheyLeadTo)
{
    // Permission bits do not hold root back, so the unprivileged run is the one that has to get
    // past the modes set below.
    for (const auto run : {RunSandboxed, RunUnprivileged}) {
        TScratchFolder folder{{"outside/kept", "kept"}, {"tree/.dot", ""}, {"tree/fixed/f", ""}, {"tree/shut/f", ""}};
        run(folder, [&] {
            // The links lead to a folder, to a file, to their own folder and nowhere. The chmod
            // comes last, since nothing could be added to `tree` once it has mode 500.
            In(folder, "ln -s outside top && cd tree && ln -s ../outside out && ln -s ../outside/kept file && "
                       "ln -s . loop && ln -s nowhere broken && mkfifo pipe && "
                       "chmod 500 fixed/f fixed . ../outside/kept ../outside && chmod 0 shut");
            // To the system, a trailing slash means the folder behind the link; here the link must
            // go and `outside` must stay.
            DeleteTree(folder / "top/");
            EmptyFolder(folder / "tree");
            // `ls` prints nothing, so the whole output is the mode: the emptied folder has the
            // same 500 as before.
            EXPECT_EQ(In(folder, "ls -A tree; stat -c %a tree"), "500");
            DeleteTree(folder / "tree");
            // The tree is gone by now, and deleting a missing one must not raise.
            DeleteTree(folder / "tree");
            // Mode 500 on both entries shows that no permission was changed through a link on the
            // way.
            EXPECT_EQ(In(folder, "find * -printf '%p %m,'"), "outside 500,outside/kept 500,");
        });
    }
}

TEST(TreeDeletion, RefusesTheRootAndWhatIsReadOnly)
{
    TScratchFolder folder{{"tree/a", ""}, {"tree/b", ""}};
    RunSandboxed(folder, [&] {
        // Stops the test before anything tries to empty the root folder outside a sandbox.
        ASSERT_TRUE(IsSandboxed());
        In(folder, "ln -s / root && chmod a-w tree/b");
        for (const QString& root : QStringList{"/", "/usr/..", folder / "root"})
            EXPECT_THAT(RaisedBy([&] { EmptyFolder(root); }), HasText("not permitted")) << root;
        // The system refuses to remove a folder by a name that ends in a dot.
        EXPECT_THAT(RaisedBy([&] { DeleteTree(folder / "tree/."); }), HasText("Invalid"));
        // Unlinking depends on the folder's mode and not the file's, so this refusal is
        // DeleteFile's own.
        EXPECT_THAT(RaisedBy([&] { DeleteFile(folder / "tree/b"); }), HasText("denied"));
        EXPECT_THAT(RaisedBy([&] { DeleteTree(folder / "tree", {TReadOnly::Refuse}); }), HasText("tree/b"));
        // `a` is gone although `b` was refused: a deletion that fails part way does not bring back
        // what it removed.
        EXPECT_EQ(In(folder, "ls tree"), "b");
    });
}

TEST(TreeDeletion, RetriesAFolderThatStaysAndThenFails)
{
    TScratchFolder folder;
    RunSandboxed(folder, [&] {
        // A mount point cannot be removed while its disk is mounted, so each attempt meets the
        // same error.
        MountSmallDisk(folder / "busy", 4096);
        int attempts = 0;
        // Grants another try while the attempt number is below 2. The last number seen is
        // therefore 2, and after that the error must come out.
        const TTreeDeletion how{.ShouldRetry = [&](auto&, int, int attempt) { return (attempts = attempt) < 2; }};
        EXPECT_THAT(RaisedBy<ETreeDeletionError>([&] { EmptyFolder(folder.Path(), how); }), HasText("busy"));
        EXPECT_EQ(attempts, 2);
    });
}

TEST(Copy, KeepsContentModeAndTime)
{
    TScratchFolder folder{{"empty", ""}};
    // 9,000,000 bytes are more than 8 MiB, the first block that a copy writes, so progress has to
    // go on past one block. The odd fraction of a second shows whether nanoseconds are kept.
    In(folder, "head -c 9000000 /dev/urandom > a && chmod 551 a && touch -d '2001-02-03 04:05:06.123456789' a");
    std::int64_t reported = 0;
    // The condition holds for any count from zero up, so the copy goes on, and `reported` ends
    // with the last count.
    CopyFile(folder / "a", folder / "b", TExisting::Refuse, [&](auto done, auto) { return (reported = done) >= 0; });
    EXPECT_EQ(In(folder, "cmp a b && stat -c '%a %y' b"), In(folder, "stat -c '%a %y' a"));
    EXPECT_EQ(reported, 9000000);
    // Bits that a new file cannot be made with, and that others would have to write to it.
    In(folder, "chmod 4766 empty");
    CopyFile(folder / "empty", folder / "d");
    // A umask of 022 would turn 4766 into 4744 when the file is made, so the mode has to be set
    // afterwards.
    EXPECT_EQ(In(folder, "stat -c %a d"), "4766");

    CopyFile(folder / "empty", folder / "c");
    // Files under /proc report a size of 0 but have content, so the copy must read to the end and
    // not go by the size.
    CopyFile("/proc/version", folder / "c", TExisting::Replace);
    EXPECT_THAT(folder.Read("c"), testing::StartsWith("Linux"));
}

TEST(Copy, KeepsTheFlagsOfAReadOnlyFileForAnyUser)
{
    TScratchFolder folder{{"a", "flagged"}};
    RunUnprivileged(folder, [&] {
        // Read-only bars a plain user from writing to the file, yet the copy must still end up
        // with the other flags too.
        const TFileAttributes flags{TFileAttribute::ReadOnly, TFileAttribute::System, TFileAttribute::Archive};
        SetFileAttributes(folder / "a", flags);
        CopyFile(folder / "a", folder / "b");
        EXPECT_EQ(GetFileAttributes(folder / "b"), flags);
    });
}

TEST(Copy, LeavesEverythingAsItWasWhenRefusedOrCancelled)
{
    TScratchFolder folder{{"a", "source"}, {"b", "target"}, {"fixed", "fixed"}};
    In(folder, "ln -s a link && ln a hard && mkfifo pipe && chmod a-w fixed");
    for (const auto transfer : {CopyFile, MoveFile}) {
        // The functions are called through a pointer, which carries no default arguments, so all
        // four are passed.
        const auto refusal = [&](const char* from, const char* to, TExisting existing = TExisting::Replace) {
            return RaisedBy([&] { transfer(folder / from, folder / to, existing, {}); });
        };
        EXPECT_THAT(refusal("a", "b", TExisting::Refuse), HasText("exists"));
        EXPECT_THAT(refusal("a", "fixed"), HasText("denied"));
        // `hard` is a second name of the same file, so there is nothing to copy, and emptying the
        // target first would destroy the source.
        EXPECT_THAT(refusal("a", "hard"), HasText("busy"));
        // Renaming the link over the file it leads to would leave a link to itself and lose the
        // content.
        EXPECT_THAT(refusal("link", "a"), HasText("busy"));
    }
    EXPECT_THROW(CopyFile(folder / "pipe", folder / "c"), EOSError);
    // Lets the copy go on at 0 bytes and cancels it at the first report of anything written.
    const TCopyProgress cancel = [](auto done, auto) { return done == 0; };
    for (const char* target : {"b", "new"})
        EXPECT_THAT(RaisedBy([&] { CopyFile(folder / "a", folder / target, TExisting::Replace, cancel); }),
                    HasText("cancel"));
    // There is no `c` and no `new`, and `b` still reads "target": neither the refusals nor the
    // cancelled copies left a trace.
    EXPECT_EQ(In(folder, "echo $(ls -A) $(cat a b fixed)"), "a b fixed hard link pipe sourcetargetfixed");
}

TEST(Copy, FailsAndLeavesTheOtherFileWhenOneTakesTheNewTargetsPlace)
{
    TScratchFolder folder{{"a", "source"}, {"other", "other"}};
    for (const auto existing : {TExisting::Refuse, TExisting::Replace}) {
        // The round before left other's file under the name `new`, so both are put back to where
        // they started.
        In(folder, "rm -f new; echo -n other >other");
        bool hasIntruded = false;
        const TCopyProgress intrude = [&](auto done, auto) {
            // Waits until bytes have been written, when the copy has already found its target's
            // name free. The exchange makes the rename happen once, as later reports find the flag
            // set.
            if (done > 0 && !std::exchange(hasIntruded, true))
                std::rename(qPrintable(folder / "other"), qPrintable(folder / "new"));
            return true;
        };
        // Even Replace must raise here: it may replace a file that was there at the start, not one
        // that appeared during the copy.
        EXPECT_THAT(RaisedBy([&] { CopyFile(folder / "a", folder / "new", existing, intrude); }), HasText("exists"));
        EXPECT_TRUE(hasIntruded);
        EXPECT_EQ(In(folder, "echo $(ls -A) $(cat new)"), "a new other");
    }
}

TEST(Copy, AKilledCopyLeavesNoPartOfItUnderTheTargetsName)
{
    TScratchFolder folder{{"old", "old"}};
    // 9 MiB exceed the first block of 8 MiB, so the copy is unfinished when its process is killed.
    In(folder, "truncate -s 9M large");
    RunSandboxed(folder, [&] {
        for (const char* target : {"new", "old"}) {
            const pid_t copier = fork();
            if (copier == 0) {
                // After its first block, which is written in the kernel, of 8 MiB.
                CopyFile(folder / "large", folder / target, TExisting::Replace, [](auto done, auto) {
                    if (done > 0)
                        kill(getpid(), SIGKILL);
                    return true;
                });
                // Reached if the copy ran to its end; the parent's check for a signal then fails.
                // _exit keeps the child from going on with the test or cleaning up the parent's
                // folder.
                _exit(0);
            }
            int status = 0;
            ASSERT_EQ(waitpid(copier, &status, 0), copier);
            ASSERT_TRUE(WIFSIGNALED(status)) << target;
        }
        EXPECT_EQ(In(folder, "echo $(ls -A) $(cat old)"), "large old old");
    });
}

/// The system calls that `work` makes in a child process, by name, and their total under "total", as `strace -c`
/// counts them.
static std::map<QString, int> SystemCallsOf(const TScratchFolder& folder, const std::function<void()>& work)
{
    const pid_t worker = fork();
    if (worker == 0) {
        // The child stops itself, so that none of its work is done before the tracer counts.
        raise(SIGSTOP);
        work();
        _exit(0);
    }
    // WUNTRACED makes the wait return when the child stops, not just when it ends.
    EXPECT_EQ(waitpid(worker, nullptr, WUNTRACED), worker);
    const QString counts = folder / "calls";
    const pid_t tracer = fork();
    if (tracer == 0) {
        const QByteArray pid = QByteArray::number(worker), out = counts.toUtf8();
        execlp("strace", "strace", "-f", "-c", "-o", out.constData(), "-p", pid.constData(), nullptr);
        // Reached only when strace could not be started; the check of the tracer's exit code
        // reports it.
        _exit(127);
    }
    // The work may start only once the tracer has taken hold of it.
    const std::string status = "/proc/" + std::to_string(worker) + "/status";
    // The kernel gives the tracer's process number in this line, and 0 while there is none.
    const auto isTraced = [&] {
        std::ifstream file(status);
        return std::string(std::istreambuf_iterator<char>(file), {}).find("TracerPid:\t0\n") == std::string::npos;
    };
    while (!isTraced())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    kill(worker, SIGCONT);
    int exit = -1;
    EXPECT_EQ(waitpid(worker, &exit, 0), worker);
    // The tracer ends after the process it follows, and its table is complete only then.
    EXPECT_EQ(waitpid(tracer, &exit, 0), tracer);
    EXPECT_EQ(exit, 0) << "strace must be installed";
    std::map<QString, int> calls;
    // "% time seconds usecs/call calls errors syscall", with the errors column left empty where there are none.
    for (const QString& line : QString(ReadAllBytes(counts)).split('\n')) {
        const QStringList columns = line.split(' ', Qt::SkipEmptyParts);
        // Rows of numbers begin with a digit, unlike the heading and the dashed lines. A row such
        // as "12.50 0.000100 2 50 openat" gives 50 for openat; an errors column would come after
        // the calls, so index 3 holds either way.
        if (columns.size() >= 5 && columns[0].front().isDigit())
            calls[columns.last()] = columns[3].toInt();
    }
    return calls;
}

TEST(Copy, TheLockOfAFileCostsACopyOfManySmallFilesAtMostACallOrTwoAFile)
{
    constexpr int Files = 500;
    const TScratchFolder folder{{"from/"}, {"to/"}};
    In(folder, "for i in $(seq " + QString::number(Files) + "); do head -c 4096 /dev/urandom > from/$i; done");
    const auto copyAll = [&](const QString& into) {
        return SystemCallsOf(folder, [&] {
            for (int file = 1; file <= Files; ++file)
                CopyFile(folder / "from/" + QString::number(file), folder / into + "/" + QString::number(file),
                         TExisting::Replace);
        });
    };
    // Takes the map by value, because the index operator adds a zero for a call that was not made.
    const auto lockCalls = [](std::map<QString, int> calls) {
        return calls["socket"] + calls["bind"] + calls["listen"] + calls["accept4"] + calls["shutdown"] +
               calls["flock"] + calls["readlink"] + calls["inotify_init1"];
    };
    // Into an empty folder, where a new file that takes its name by a link needs no lock: the copy's own work is
    // 14 calls a file, its lock none.
    const std::map<QString, int> intoEmpty = copyAll("to");
    EXPECT_LE(lockCalls(intoEmpty), 2 * Files);
    // 14 calls for each of 500 files are 7000; the bound of 8000 leaves two more a file, which
    // also have to cover what the process does once.
    EXPECT_LE(intoEmpty.at("total"), 16 * Files);
    // Over what the first copy made, each replaced file is locked once, by the kernel alone, and let go before it is
    // closed.
    std::map<QString, int> over = copyAll("to");
    // One call takes the lock and one lets it go, which makes 1000 for 500 files.
    EXPECT_EQ(over["flock"], 2 * Files);
    EXPECT_EQ(over["socket"], 0);
    EXPECT_EQ(In(folder, "diff -r from to && echo same"), "same");
}

TEST(Copy, LeavesNoPartialFileWhenTheDiskFillsUp)
{
    TScratchFolder folder{{"large", std::string(100000, 'x')}};
    RunSandboxed(folder, [&] {
        MountSmallDisk(folder / "disk", 65536);
        folder.Write("disk/old", "old");
        // 100,000 bytes do not fit on a disk of 65,536, whether the target is there already or
        // not.
        for (const char* target : {"disk/old", "disk/new"})
            EXPECT_THAT(RaisedBy([&] { CopyFile(folder / "large", folder / target, TExisting::Replace); }),
                        HasText("No space"));
        // The disk holds `old` with its content and nothing else, so no part of either copy is
        // left.
        EXPECT_EQ(In(folder, "echo $(ls -A disk) $(cat disk/old)"), "old old");
    });
}

TEST(Move, CrossesDevicesAndKeepsTheSourceWhenThereIsNoRoom)
{
    TScratchFolder folder{{"small", "bytes"}, {"large", std::string(100000, 'x')}, {"dir/", ""}, {"other/", ""}};
    RunSandboxed(folder, [&] {
        MountSmallDisk(folder / "disk", 65536);
        // The link leads nowhere, so a move that followed it would find no file; it has to be made
        // anew on the other disk.
        In(folder, "ln -s nowhere link");
        MoveFile(folder / "small", folder / "disk/small");
        MoveFile(folder / "link", folder / "disk/link");
        EXPECT_THAT(RaisedBy([&] { MoveFile(folder / "large", folder / "disk/large"); }), HasText("No space"));
        // The system's rename would replace an empty folder without a word; RenameEntry must not.
        EXPECT_THAT(RaisedBy([&] { RenameEntry(folder / "dir", folder / "other"); }), HasText("exists"));
        // The first four names are the scratch folder's, where `large` is still present and
        // `small` and `link` are gone; "link small" is the disk's listing.
        EXPECT_EQ(In(folder, "echo * $(ls -A disk) $(cat disk/small) $(readlink disk/link)"),
                  "dir disk large other link small bytes nowhere");
    });
}

TEST(SafeReplace, WritesThroughLinksAndKeepsTheMode)
{
    TScratchFolder folder{{"script", "old"}, {"fixed", "fixed"}};
    In(folder, "chmod 750 script && chmod a-w fixed && ln -s script link && ln -s future broken");
    WriteAllBytes(folder / "link", "new", {.Sync = true});
    // The link stays, and the file it names, `future`, is created.
    WriteAllBytes(folder / "broken", "made");
    // A device has to be written in place, as a rename would put a plain file where it was.
    WriteAllBytes("/dev/null", "gone");
    // The folder would allow a new file to be renamed over this one, so the file's own mode has to
    // be respected separately.
    EXPECT_THROW(WriteAllBytes(folder / "fixed", "x"), EFCreateError);
    EXPECT_THROW(TFileStream(folder / "fixed", TOpenMode::Create), EFCreateError);
    EXPECT_EQ(In(folder, "echo $(readlink link broken) $(stat -c %a script) $(cat script future fixed)"),
              "script future 750 newmadefixed");
}

TEST(SafeReplace, KeepsTheOldContentOnAFullDisk)
{
    TScratchFolder folder;
    RunSandboxed(folder, [&] {
        MountSmallDisk(folder / "disk", 65536);
        folder.Write("disk/a", "old");
        EXPECT_THROW(WriteAllBytes(folder / "disk/a", QByteArray(100000, 'x')), EWriteError);
        // An append that runs out of room must not leave its first part behind the old content.
        EXPECT_THROW(AppendAllBytes(folder / "disk/a", QByteArray(100000, 'x')), EWriteError);
        EXPECT_EQ(In(folder, "echo $(ls -A disk) $(cat disk/a)"), "a old");
    });
}

TEST(SafeReplace, WritesAndAppendsToAFifoThatIsReadAndRefusesOneThatIsNot)
{
    TScratchFolder folder;
    In(folder, "mkfifo pipe");
    const struct {
        const char* Name;
        // WriteAllBytes takes options as a further parameter, so it needs a lambda to fit this
        // signature; AppendAllBytes fits as it is.
        std::function<void(const TPath&, QByteArrayView)> Write;
    } writers[] = {{"write", [](const TPath& path, QByteArrayView bytes) { WriteAllBytes(path, bytes); }},
                   {"append", AppendAllBytes}};
    for (const auto& writer : writers) {
        // Without a reader the write fails at once rather than waiting for one that may never come.
        EXPECT_THAT(RaisedBy([&] { writer.Write(folder / "pipe", "lost"); }), HasText("No such device or address"))
            << writer.Name;
        // Opened without blocking, as a plain open for reading would wait for a writer, and the
        // writer is this same thread.
        const TDescriptor reader(open(TPath(folder / "pipe").Native(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
        ASSERT_TRUE(reader);
        writer.Write(folder / "pipe", writer.Name);
        char got[16] = {};
        // A failed read returns -1, which becomes an empty text and a failed comparison instead of
        // a huge length.
        EXPECT_EQ(std::string(got, std::max<ssize_t>(0, read(reader.Get(), got, sizeof got))), writer.Name);
        writer.Write(TPath("/dev/null"), "gone");
    }
    // The pipe's name is the only one, so no writer left a temporary file beside it.
    EXPECT_EQ(In(folder, "echo $(ls -A)"), "pipe");
}

TEST(SafeReplace, WritesInPlaceWhereTheFolderTakesNoNewFile)
{
    TScratchFolder folder{{"fixed/a", "the old text"}};
    RunUnprivileged(folder, [&] {
        // With the folder closed to new files, no replacement can be prepared beside the target.
        In(folder, "chmod a-w fixed");
        TFileReplacement replacement(folder / "fixed/a");
        replacement.Stream().WriteBytes("new");
        // Nothing reaches the target before Commit, even where it is written in place.
        EXPECT_EQ(folder.Read("fixed/a"), "the old text");
        replacement.Commit();
        // The new text is shorter: without cutting the file to length, "the old text" would become
        // "new old text".
        EXPECT_EQ(folder.Read("fixed/a"), "new");
    });
}

TEST(SafeReplace, AKilledWriterLeavesNothingThatOutlivesIt)
{
    TScratchFolder folder{{"a", "old"}};
    const pid_t writer = fork();
    if (writer == 0) {
        TFileReplacement replacement(folder / "a");
        replacement.Stream().WriteBytes(QByteArray(1 << 20, 'x'));
        // The replacement is killed with 1 MiB written and no Commit, so no destructor gets to
        // tidy up.
        kill(getpid(), SIGKILL);
    }
    ASSERT_GT(writer, 0);
    waitpid(writer, nullptr, 0);
    EXPECT_EQ(In(folder, "echo $(ls -A) $(cat a)"), "a old");

    // Where the file system has no unnamed files, the writer's own name is left behind: the next writer there removes
    // it once its process is gone. No process can have a number beyond the largest that the kernel allows.
    // Names of another form, such as a writer's of another program might give, stay.
    const QString gone = QString(".quillax-%1-0123abcd.tmp").arg(1 << 23);
    // The parent outlives this test, so a file under its number counts as still in use and must
    // stay.
    const QString alive = QString(".quillax-%1-0123abcd.tmp").arg(getppid());
    // Each name misses the form in one point: no process number, capital letters, seven digits, a
    // longer ending, an empty number, or a letter in place of the second dash.
    const QString others[] = {".quillax-0123abcd.tmp",        ".quillax-8388608-0123ABCD.tmp",
                              ".quillax-8388608-0123abc.tmp", ".quillax-8388608-0123abcd.tmpx",
                              ".quillax--0123abcd.tmp",       ".quillax-8388608x0123abcd.tmp"};
    for (const QString& name : {gone, alive})
        folder.Write(name, "left");
    for (const QString& name : others)
        folder.Write(name, "left");
    // Writing any file in this folder is what sets off the removal of the dead writer's file.
    WriteAllBytes(folder / "b", "new");
    QStringList kept{alive, "a", "b"};
    for (const QString& name : others)
        kept.append(name);
    // Sorted by character code, to match the order that `ls` uses under LC_ALL=C.
    std::ranges::sort(kept);
    EXPECT_EQ(In(folder, "LC_ALL=C ls -A | tr '\\n' ' '"), kept.join(u' '));
}

TEST(TextFile, EditingChangesNothingElse)
{
    // Each case has the content before and after and the line break to be found. The first one
    // mixes two kinds, and the first in the text counts; the UTF-16 cases have none and give "\n".
    // The literals are split because the letter after \xFE would be read as another hex digit, and
    // the s suffix keeps the zero bytes.
    const std::string cases[][3] = {{"a\n\xC3\xA9\r\n", "b\n\xC3\xA9\r\n", "\n"},
                                    {"\xEF\xBB\xBF\r\na\0"s, "\xEF\xBB\xBF\r\nb\0"s, "\r\n"},
                                    {"a\xE9\x81\r", "b\xE9\x81\r", "\r"},
                                    {"\xFF\xFE"
                                     "a\0"s,
                                     "\xFF\xFE"
                                     "b\0"s,
                                     "\n"},
                                    {"\xFE\xFF\0a"s, "\xFE\xFF\0b"s, "\n"}};
    for (const auto& [before, after, lineBreak] : cases) {
        TScratchFolder folder{{"f", before}};
        TTextFile file = TTextFile::Load(folder / "f");
        file.Text.replace('a', 'b');
        file.Save(folder / "f");
        EXPECT_EQ(folder.Read("f"), after);
        EXPECT_EQ(file.LineBreak().toStdString(), lineBreak);
    }
    // Windows-1252 has no byte for this letter, and saving must raise instead of putting something
    // else in its place.
    EXPECT_THROW((TTextFile{"\u0141", TEncoding::Windows1252}.ToBytes()), EConvertError);
}

TEST(Temporary, FilesAndFoldersArePrivateAndGoWithTheirOwner)
{
    QStringList paths;
    {
        const TTemporaryFile file("test", ".txt", "content");
        const TTemporaryFolder folder("test");
        paths = {file.Path(), folder.Path()};
        CopyFile(file.Path(), folder.Path() + "/copy");
        EXPECT_EQ(ReadAllText(folder.Path() + "/copy"), "content");
        // The two modes are joined, so a single bit for the group or for others on either entry
        // fails the check.
        EXPECT_EQ((StatusOf(file.Path()).Mode | StatusOf(folder.Path()).Mode) & 077, 0u);
    }
    // The folder still held a copy when its owner went, so its removal takes the content too.
    EXPECT_FALSE(EntryExists(paths[0]) || EntryExists(paths[1]));
}

} // namespace Quillax::Test
