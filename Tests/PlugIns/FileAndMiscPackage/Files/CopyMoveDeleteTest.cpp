/*
 * Checks the actions that copy, move and delete files, by a specification or by a file set,
 * against real files, links, modes and disks. Factories build the nodes, shell commands prepare a
 * tree, and the tests compare the log as well as the tree afterwards. One group deals with
 * interruption: TTerminator stops a copy from inside its own run, and TKilledCopy kills a whole
 * process in the middle of one and then inspects every target.
 */
#include "PlugIns/FileAndMiscPackage/FileTests.h"
#include "Support/Recorder.h"

#include <filesystem>
#include <random>

#include <csignal>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Quillax::Test {
namespace {

TNode Copy(const QString& source, const QString& target)
{
    return Action("action.file.copy", {{"FileSpec", source}, {"Target", target}});
}

TNode Move(const QString& source, const QString& target)
{
    return Action("action.file.move", {{"FileSpec", source}, {"Target", target}});
}

TNode CopyTree(const QString& source, const QString& target)
{
    // The mask "*.*" also takes names without a dot, such as "Makefile". Force lets the copy
    // create target folders that do not exist yet.
    return Copy(source + "/*.*", target).Set("Recurse", true).Set("Force", true);
}

TNode CopySet(const QString& destination)
{
    return Action("action.fileset.copymove", {{"FileSetName", "Set"}, {"DestinationFolder", destination}});
}

TEST(CopyFiles, ACopiedTreeEqualsItsSource)
{
    AsEitherUser([](const TScratchFolder& folder) {
        // Each file has something that a careless copy loses: a name without a dot, a hidden name,
        // a backslash in a name, a byte (octal 351) that is not valid UTF-8, an execute bit, a
        // read-only mode and a time with nanoseconds.
        In(folder, "mkdir -p src/sub/deep && cd src && seq 300000 > Makefile && echo a > .dot && echo b > 'sub/a\\b'"
                   " && echo c > \"sub/deep/$(printf '\\351')\" && chmod 751 Makefile && chmod 444 .dot"
                   " && touch -d '2001-02-03 04:05:06.123456789' Makefile");
        const auto run = RunActions(CopyTree(folder / "src", folder / "out"));

        EXPECT_THAT(run.Log(), HasText("4 files copied"));
        EXPECT_THAT(run.Groups(), ElementsAre("Files Copied"));
        EXPECT_EQ(In(folder, "diff -r src out"), "");
        // The diff above compares names and contents only, so this adds the mode and the
        // modification time with its fraction. Sorting in the C locale orders by bytes, which also
        // works for the name that is not UTF-8.
        const QString details = " -type f -printf '%P %m %T@\\n' | LC_ALL=C sort";
        EXPECT_EQ(In(folder, "find out" + details), In(folder, "find src" + details));
    });
}

TEST(CopyFiles, StaysOutOfItsOwnTargetAndOfHiddenAndLinkedFolders)
{
    const TScratchFolder folder{{"src/a", ""}, {"src/.git/b", ""}, {"src/sub/c", ""}, {"other/d", ""}};
    RunSandboxed(folder, [&] {
        // None of these three may be copied or followed. Opening the fifo to read it would block,
        // as nobody writes to it.
        In(folder, "ln -s ../other src/link && ln -s nowhere src/dangling && mkfifo src/fifo");
        // The target lies inside the source, so a walk that entered it would copy its own output
        // again. Only "a" and "sub/c" may arrive.
        EXPECT_THAT(RunActions(CopyTree(folder / "src", folder / "src/sub/out")), Succeeds());
        EXPECT_EQ(Listing(folder, "src/sub/out"), "a sub sub/c");
    });
}

TEST(CopyFiles, TreatsAnExistingTargetAsItIsTold)
{
    // Each case holds the settings, the mode of the existing target, a piece of the expected log
    // and the content expected in "b". A piece such as "1 files " stops before the verb, so that
    // it fits both Copy and Move.
    const struct {
        TProperties Settings;
        const char* TargetMode;
        const char* Logged;
        const char* Content;
    } cases[] = {
        {{}, "644", "1 files ", "new"},
        {{{"FailIfExists", true}}, "644", "File Already Exists!", "old"},
        {{{"Overwrite", false}}, "644", "Failing because zero files ", "old"},
        {{}, "444", "File Already Exists and is marked as Read Only", "old"},
        {{{"OverwriteReadOnly", true}}, "444", "1 files ", "new"},
    };
    AsEitherUser([&](const TScratchFolder& folder) {
        for (const auto make : {Copy, Move})
            for (const auto& test : cases) {
                // Both files are made anew for each case, because a successful Move takes "a" away
                // and a successful case changes "b".
                In(folder, u"rm -f a b && printf new > a && printf old > b && chmod %1 b"_s.arg(test.TargetMode));
                TNode action = make(folder / "a", folder / "b");
                for (const TProperty& setting : test.Settings)
                    action = action.Set(setting.Name, setting.Value);
                // Only the log is compared here, since some of the cases succeed and others fail.
                EXPECT_THAT(RunActions(action).Log(), HasText(test.Logged));
                EXPECT_EQ(folder.Read("b"), test.Content);
            }
    });
}

TEST(CopyFiles, LeavesAFileWholeWhenItIsItsOwnTarget)
{
    const TScratchFolder folder{{"a", "kept"}};
    RunSandboxed(folder, [&] {
        // Through the link the target is the source itself, so truncating it before reading would
        // lose the content. OverwriteReadOnly is set below so that the mode 444 is not what stops
        // the action.
        In(folder, "ln -s a link && chmod 444 a");
        for (const auto make : {Copy, Move})
            EXPECT_THAT(RunActions(make(folder / "a", folder / "link").Set("OverwriteReadOnly", true)),
                        FailsWith("Win32 Error : "));
        // A move onto the very same path is skipped with a message, whereas one through the link
        // is an error.
        EXPECT_THAT(RunActions(Move(folder / "a", folder / "a").Set("OverwriteReadOnly", true)).Log(),
                    HasText("Skipping same file "));
        // The mode must still be 444: OverwriteReadOnly may not have cleared it on the way to the
        // refusal.
        EXPECT_EQ(In(folder, "stat -c %a a && cat a"), "444\nkept");
    });
}

TEST(CopyFiles, ReportsWhatItCouldNotFindOrFinish)
{
    const TScratchFolder folder{{"src/a", ""}, {"src/sub/b", ""}, {"out/", ""}};
    const TNode none = Copy(folder / "*.none", folder / "out");
    EXPECT_THAT(RunActions(none),
                FailsWith("File not found \"" + folder / "*.none\"\nFailing because zero files copied"));
    EXPECT_THAT(RunActions(none.Set("FailIfZeroFiles", false)).Log(), HasText("0 files copied"));
    EXPECT_THAT(RunActions(Copy(folder / "src/a", " ")), FailsWith("Target File Spec is empty"));
    RunSandboxed(folder, [&] {
        // A blank specification is no bare mask: it must not walk the current folder.
        std::filesystem::current_path((folder / "src").toStdString());
        // "%Empty% " only turns into a blank when the variable is expanded, so blankness has to be
        // judged after that.
        for (const TNode& action : {Copy(" ", folder / "out").Set("Recurse", true), Move("%Empty% ", folder / "out")})
            EXPECT_THAT(RunActions(Variable("Empty", ""), action), FailsWith("Failing because zero files "));
        EXPECT_EQ(Listing(folder), "out src src/a src/sub src/sub/b");
    });
    // "out" exists and receives "a". "out/sub" does not and may not be created without Force, so
    // the copy stops at "sub/b" with one file done.
    EXPECT_THAT(RunActions(CopyTree(folder / "src", folder / "out").Set("Force", false)),
                FailsWith("Win32 Error : No such file or directory\n1 files copied before error occurred"));
}

/// Many files into a folder are copied several at a time: the log, and what is left after a failure, must be as if
/// they were copied one after another.
TEST(CopyFiles, LogsAndFailsInTurnThoughItCopiesAhead)
{
    // Numbers are padded to two digits, so that the order by name, f00 to f59, is also the order
    // by number.
    const auto name = [](int n) { return QString("f%1").arg(n, 2, 10, QChar('0')); };
    const TScratchFolder folder;
    // The expected log lines for the files from `from` up to but not including `to`.
    const auto copied = [&](int from, int to) {
        QStringList lines;
        for (int n = from; n < to; ++n)
            lines << "Copied " + folder / "src/" + name(n) + " to " + folder / "out/" + name(n);
        return lines;
    };
    // A run that fails at f30 logs the thirty files f00 to f29, then the failing pair, then the
    // reason, and nothing of f31 or later.
    const auto failure = [&](const char* reason) {
        return copied(0, 30) +
               QStringList{"Failed to copy File : " + folder / "src/f30 -> " + folder / "out/f30", reason};
    };
    // The unreadable file must be unreadable to its user.
    RunUnprivileged(folder, [&] {
        for (int n = 0; n < 60; ++n)
            folder.Write("src/" + name(n), name(n).toStdString());
        const TNode copy = Copy(folder / "src/*", folder / "out").Set("Force", true);
        const auto run = [&](const TNode& action, const QString& prepare) {
            // Every run starts with f30 as the only target, holding "old". The chmod undoes the
            // mode 0 of an earlier run, and `prepare` comes last so that it can change either
            // file.
            In(folder, "rm -rf out && mkdir out && echo old > out/f30 && chmod 644 src/f30 && " + prepare);
            const QStringList logged = RunActions(action).Lines();
            return logged.mid(1, logged.size() - 2); // Between the action's first line and its last.
        };

        EXPECT_EQ(run(copy.Set("Overwrite", false), "true"),
                  copied(0, 30) + QStringList{"Skipping existing file " + folder / "out/f30"} + copied(31, 60));
        // Fifty-nine copies and the file that was skipped make 60.
        EXPECT_EQ(In(folder, "cat out/f30 && ls out | wc -l"), "old\n60");
        EXPECT_EQ(run(copy, "true"), copied(0, 60));
        EXPECT_EQ(folder.Read("out/f30"), "f30");
        // Nothing after the failing file is left behind, though it may have been copied ahead.
        EXPECT_EQ(run(copy.Set("FailIfExists", true), "true"), failure("File Already Exists!"));
        // The thirty files before f30 and the untouched f30 itself make 31.
        EXPECT_EQ(In(folder, "cat out/f30 && ls out | wc -l"), "old\n31");
        EXPECT_EQ(run(copy, "rm out/f30 && chmod 0 src/f30"), failure("Win32 Error : Permission denied"));
        // Here the target f30 was removed beforehand, so 30 also shows that the failed copy did
        // not leave an empty or partial one.
        EXPECT_EQ(In(folder, "ls out | wc -l"), "30");
    });
}

/// Terminates an action, from the run's own thread, as soon as it announces its first file.
class TTerminator : public TRecorder {
public:
    // Keeps a reference, so the prepared run that owns the action must outlive this recorder.
    explicit TTerminator(TJQAction& action) : FAction(action) {}

    void PostMessage(const TMessageRef&) override
    {
        // An open message group is the sign that the files' turn has come; messages before it are
        // let pass. The second condition keeps later messages from terminating the action again.
        if (FAction.IsInMessageGroup() && !FAction.IsTerminated())
            FAction.TerminateAction();
    }

private:
    TJQAction& FAction;
};

TEST(CopyFiles, ATerminatedCopyLeavesNoPartialFile)
{
    const TScratchFolder folder{{"a", "new"}, {"b", "old"}};
    // The file "b" exists and must keep its content; "c" does not exist and must not appear.
    for (const char* target : {"b", "c"}) {
        auto run = Prepare(Copy(folder / "a", folder / target).Named("Copy"));
        // The action object exists only once the run is prepared, and the recorder must be on the
        // channel before Run starts posting.
        const auto terminator = Create<TTerminator>(run.Find("Copy"));
        terminator->SetChannel(run.Application()->GetActionMessageChannel());
        EXPECT_THAT(run.Run(), FailsWith("Operation canceled")) << target;
    }
    EXPECT_EQ(Listing(folder), "a b");
    EXPECT_EQ(folder.Read("b"), "old");
}

/// A tree to copy, of files that are each the target of one and, every other one, already there in an older form.
class TKilledCopy {
public:
    static constexpr int Folders = 10;

    TKilledCopy(const TScratchFolder& folder, int files) : FFolder(folder), FFiles(files)
    {
        // Sizes run from 1 byte to 64 KiB, apart from the 2 MiB of every fiftieth file. Number 1
        // has 1 + 997 = 998 bytes, and number 66 has 1 + 65802 % 65536 = 267. No file is empty, so
        // a target that was created but not filled differs from its source.
        for (int number = 0; number < FFiles; ++number) {
            // Now and then a file that takes a while, so that copies are under way whenever the kill comes.
            const std::size_t size = number % 50 == 0 ? (2 << 20) : 1 + number * 997 % (64 << 10);
            FFolder.Write(Source(number), std::string(size, char('a' + number % 26)));
        }
    }

    /// The targets as they were before the copy: every other one, with other content.
    void MakeOldTargets() const
    {
        std::filesystem::remove_all((FFolder / "out").toStdString());
        // The even numbers 0 to 18 already reach all ten folders, so every "out" subfolder exists
        // afterwards. KillAfter needs that, since it can only watch folders that are there.
        for (int number = 0; number < FFiles; number += 2)
            FFolder.Write(Target(number), "old " + std::to_string(number));
    }

    /// Starts the copy in a process of its own and kills it once `names` files have been given theirs.
    void KillAfter(int names) const
    {
        // The watches are set before the fork, so that not even the first name given by the copier
        // can be missed. A watch does not cover subfolders, hence one for each.
        const int events = inotify_init1(IN_CLOEXEC);
        ASSERT_GE(events, 0);
        for (int sub = 0; sub < Folders; ++sub)
            ASSERT_GE(inotify_add_watch(events, (FFolder / ("out/" + QString::number(sub))).toUtf8().constData(),
                                        IN_CREATE | IN_MOVED_TO),
                      0);
        const pid_t copier = fork();
        // The child leaves by _exit, so it neither returns into the test nor runs the destructors
        // and exit handlers that belong to the parent's copies of these objects.
        if (copier == 0) {
            RunActions(CopyTree(FFolder / "src", FFolder / "out"));
            _exit(0);
        }
        // The records are read in place through a cast, so the buffer needs their alignment.
        alignas(inotify_event) char buffer[4096];
        // The read blocks until something happens, so `names` must be lower than the number of
        // events that a full copy causes, or this would wait forever. One read can bring several
        // records, so the count may pass `names` a little.
        for (int seen = 0; seen < names;) {
            const ssize_t size = read(events, buffer, sizeof buffer);
            ASSERT_GT(size, 0);
            // A record is its fixed header followed by `len` bytes of name, padding included.
            for (ssize_t at = 0; at < size; ++seen)
                at += sizeof(inotify_event) + reinterpret_cast<const inotify_event*>(buffer + at)->len;
        }
        // SIGKILL cannot be caught, so the copier has no chance to tidy up. Waiting for it ensures
        // that nothing still writes when the targets are inspected.
        kill(copier, SIGKILL);
        waitpid(copier, nullptr, 0);
        close(events);
    }

    /// Every target is the old file or the whole new one with its time. Nothing else is there but, where a kill came
    /// just before an old file's replacement took its name, that replacement under a name of its own, which the next
    /// copy into the folder removes. Answers how many were new.
    int ExpectEachTargetOldOrWhole(bool mayHoldReplacements = true) const
    {
        int whole = 0;
        std::size_t names = 0;
        for (int number = 0; number < FFiles; ++number) {
            const std::string target = (FFolder / Target(number)).toStdString();
            if (!std::filesystem::exists(target)) {
                // Only an odd number may be missing, as it had no target before. An even one had
                // an old file, which must be there at every moment until the new one replaces it.
                EXPECT_TRUE(number % 2) << target << " is gone";
                continue;
            }
            ++names;
            const std::string content = FFolder.Read(Target(number)), old = "old " + std::to_string(number);
            // An untouched old file is fine and is not counted as new. Everything else must equal
            // its source in full.
            if (number % 2 == 0 && content == old)
                continue;
            const std::string source = (FFolder / Source(number)).toStdString();
            // Comparing inside EXPECT_TRUE keeps contents of up to 2 MiB out of the failure
            // message, which reports the length instead.
            EXPECT_TRUE(content == FFolder.Read(Source(number)))
                << target << " is cut short, at " << content.size() << " bytes";
            EXPECT_EQ(std::filesystem::last_write_time(target), std::filesystem::last_write_time(source)) << target;
            ++whole;
        }
        std::size_t entries = 0;
        // Counts the regular files below "out", each adding 0 or 1. With `mayHoldReplacements`
        // false, a leftover replacement is counted too and makes the total exceed the targets
        // found.
        for (const auto& entry : std::filesystem::recursive_directory_iterator((FFolder / "out").toStdString()))
            entries += entry.is_regular_file() &&
                       !(mayHoldReplacements && entry.path().filename().string().starts_with(".quillax-"));
        EXPECT_EQ(entries, names) << "files that are no target's";
        return whole;
    }

private:
    /// In the scratch folder.
    static QString Source(int number) { return "src/" + Name(number); }
    static QString Target(int number) { return "out/" + Name(number); }
    // Halving the number first puts an even file and its odd neighbour in the same folder: 2 and 3
    // both go to "1", and 20 and 21 to "0". So each folder receives replaced files as well as new
    // ones. With number % Folders, a folder would hold only one kind.
    static QString Name(int number) { return QString("%1/f%2").arg(number / 2 % Folders).arg(number); }

    const TScratchFolder& FFolder;
    const int FFiles;
};

TEST(CopyFiles, AKilledCopyLeavesEveryTargetOldOrWhole)
{
    constexpr int Files = 400, Kills = 12;
    const TScratchFolder folder;
    RunSandboxed(folder, [&] {
        const TKilledCopy copy(folder, Files);
        // The seed differs from run to run, so the trace below is what tells at which point a
        // failing round was killed.
        std::mt19937 random(std::random_device{}());
        for (int kill = 0; kill < Kills; ++kill) {
            // Without this the next round would start with targets that are already new and could
            // not show that an old one survives.
            copy.MakeOldTargets();
            // Every new file gets its name once, so so many come before the copy ends.
            const int names = std::uniform_int_distribution(1, Files / 2 - 1)(random);
            SCOPED_TRACE("killed after " + std::to_string(names) + " names");
            copy.KillAfter(names);
            copy.ExpectEachTargetOldOrWhole();
        }
        // The targets are not reset after the last kill, so this copy meets whatever it left
        // behind. It has to finish all 400 files and remove any stray replacement.
        EXPECT_THAT(RunActions(CopyTree(folder / "src", folder / "out")), Succeeds());
        EXPECT_EQ(copy.ExpectEachTargetOldOrWhole(false), Files);
    });
}

TEST(CopyFiles, KeepsPasswordsOutOfTheLog)
{
    const TScratchFolder folder{{"hunter2/a", ""}};
    // The password is part of the source path, which the log of a copied file names.
    const auto run = RunActions(Password("Secret", "hunter2"), Copy(folder / "%Secret%/*", folder.Path()));
    EXPECT_THAT(run, Succeeds());
    EXPECT_THAT(run.Transcript(), Not(HasText("hunter2")));
}

TEST(MoveFiles, NeverPutsOneMatchOverAnother)
{
    const TScratchFolder folder{{"a.txt", "a"}, {"b.txt", "b"}};
    RunSandboxed(folder, [&] {
        std::filesystem::current_path(folder.Path().toStdString());
        // The mask appears only when the variable is expanded. a.txt becomes "one", and b.txt
        // would then land on it: that is refused, although a target that was there before the
        // action may be replaced by default.
        EXPECT_THAT(RunActions(Variable("Mask", "*.txt"), Move("%Mask%", "one")),
                    FailsWith("File Already Exists!\n1 files moved before error occurred"));
        EXPECT_EQ(In(folder, "cat one b.txt"), "ab");
    });
}

TEST(MoveFiles, NeverReplacesALinkToAFolder)
{
    const TScratchFolder folder{{"a", ""}, {"real/b", ""}};
    RunSandboxed(folder, [&] {
        In(folder, "ln -s real link");
        // A plain rename would succeed here and put the file in the link's place, so the folder
        // behind the link has to be noticed first.
        EXPECT_THAT(RunActions(Move(folder / "a", folder / "link")), FailsWith("Is a directory"));
        EXPECT_EQ(Listing(folder, "link/"), "b");
    });
}

TEST(FileSpecs, ANameThatEndsInABlankIsNotTakenForItsNeighbour)
{
    const TScratchFolder folder{{"a", "plain"}, {"a ", "blank"}, {"b", "plain"}, {"b ", "old"}, {"c", ""}};
    RunSandboxed(folder, [&] {
        const auto remove = [&](const char* name) {
            return Action("action.file.delete", {{"FileSpec", folder / name}});
        };
        // An exact name comes first: "a " is copied and deleted while "a" stays. No file is called
        // "c ", so that one does fall back to "c" and deletes it.
        EXPECT_THAT(RunActions(Copy(folder / "a ", folder / "b "), remove("a "), remove("c ")), Succeeds());
        EXPECT_EQ(In(folder, "grep '' *"), "a:plain\nb:plain\nb :blank");
        // The grep prints nothing for an empty file, so its output cannot tell whether "c" is
        // gone.
        EXPECT_FALSE(folder.Exists("c"));
    });
}

TEST(MoveFiles, CrossesDevicesAndKeepsWhatDoesNotFit)
{
    const TScratchFolder folder{{"src/a", "small"}, {"src/big", std::string(1 << 20, 'x')}, {"outside", ""}};
    RunSandboxed(folder, [&] {
        ASSERT_TRUE(IsSandboxed());
        MountSmallDisk(folder / "disk", 1 << 16);
        // The link is relative and "src" and "disk" are siblings, so it leads to "outside" from
        // either one.
        In(folder, "chmod 555 src/a && chmod 444 outside && ln -s ../outside src/a-link");
        EXPECT_THAT(RunActions(Move(folder / "src/*", folder / "disk").Set("ClearAttributes", true)),
                    FailsWith("No space left on device\n2 files moved"));
        // The files go in the order a, a-link, big. The two that fit have moved, and the big one
        // stays whole in its source with no part of it on the disk.
        EXPECT_EQ(Listing(folder), "disk disk/a disk/a-link outside src src/big");
        // ClearAttributes turns 555 into 755 on the moved file, but must not reach through the
        // moved link to change "outside".
        EXPECT_EQ(In(folder, "stat -c %a disk/a outside"), "755\n444");
    });
}

TEST(DeleteFiles, DeletesMatchingFilesAndLinksOnly)
{
    AsEitherUser([](const TScratchFolder& folder) {
        // The mask must pass over the folder sub.c and, as case counts, x.C. It does take the
        // hidden .a.c and the link, whose read-only target is no obstacle.
        In(folder,
           "mkdir d d/sub.c && touch kept && cd d && touch .a.c b.c x.C z.c && chmod 444 z.c ../kept && ln -s ../kept link.c");
        const TNode remove = Action("action.file.delete", {{"FileSpec", folder / "d\\*.c"}});

        EXPECT_THAT(RunActions(remove),
                    FailsWith("Error deleting file : " + folder / "d/z.c\nError Reason: Permission denied"));
        // The failed run had already deleted .a.c, b.c and link.c before it came to z.c, so one
        // file is left to delete.
        EXPECT_THAT(RunActions(remove.Set("DeleteReadOnly", true)).Log(), HasText("1 file deleted."));
        EXPECT_THAT(RunActions(remove), FailsWith("Failing because 0 files deleted."));
        EXPECT_THAT(RunActions(remove.Set("FailIfNoFile", false)), Succeeds());
        EXPECT_EQ(Listing(folder, "d"), "sub.c x.C");
        EXPECT_EQ(In(folder, "stat -c %a kept"), "444");
    });
}

TEST(FileSetCopy, KeepsOrFlattensTheHierarchy)
{
    // The "*" and the backslash are ordinary characters of these names and must not be read as a
    // mask or a separator. "Src2" begins with the text "Src" without lying inside that folder.
    const TScratchFolder folder{{"Src/a/x*.txt", "1"}, {"Src/a/xy.log", ""}, {"Src/b\\c.txt", "2"}, {"Src2/y.txt", ""}};
    RunSandboxed(folder, [&] {
        const TNode set = FileSet(folder / "Src", "*.txt", true);
        // Both actions use the set as it was gathered once, so the copy has to leave the sources
        // in place for the move.
        const auto run = RunActions(set, CopySet(folder / "tree"),
                                    CopySet(folder / "flat").Set("RecreateHierarchy", false).Set("Move", true));
        EXPECT_THAT(run.Groups(), ElementsAre("Copying 2 files", "Moving 2 files"));
        EXPECT_EQ(Listing(folder, "tree"), "a a/x*.txt b\\c.txt");
        EXPECT_EQ(Listing(folder, "flat"), "b\\c.txt x*.txt");
        EXPECT_EQ(Listing(folder, "Src"), "a a/xy.log");

        // The pattern's path starts with the base folder's text but leads out of it. Such a file
        // has no place in the hierarchy, so it goes straight into the destination, with a warning.
        const auto outside = RunActions(FileSet(folder / "Src", "/../Src2/*"), CopySet(folder / "top"));
        EXPECT_THAT(outside.Warnings(), HasText("not contained within FileSet base directory"));
        EXPECT_EQ(Listing(folder, "top"), "y.txt");
    });
}

TEST(FileSetCopy, TreatsExistingAndMissingFilesAsItIsTold)
{
    const TScratchFolder folder{{"src/a", "new"}, {"out/a", "old"}};
    RunSandboxed(folder, [&] {
        In(folder, "chmod 444 out/a");
        const TNode set = FileSet(folder / "src", "*");
        const TNode copy = CopySet(folder / "out");
        EXPECT_THAT(RunActions(set, copy), FailsWith(" already exists."));
        EXPECT_THAT(RunActions(set, copy.Set("OverwriteMode", "owOverwrite")), FailsWith(" is read only."));
        EXPECT_THAT(RunActions(set, copy.Set("OverwriteMode", "owIgnore")), Succeeds());
        EXPECT_EQ(folder.Read("out/a"), "old");

        // The set's own folder as its destination: every file is its own target.
        const TNode ontoItself = CopySet(folder / "src").Set("OverwriteMode", "owOverwrite");
        // Neither action may replace a file by itself: truncating it first, or deleting the source
        // afterwards, would lose "new".
        for (const TNode& action : {ontoItself, ontoItself.Set("Move", true)})
            EXPECT_THAT(RunActions(set, action), FailsWith("Error : Unable to copy file. Received "));
        EXPECT_EQ(folder.Read("src/a"), "new");

        const TNode move = copy.Set("OverwriteMode", "owReadOnly").Set("Move", true);
        // The set is filled once and still lists "a" after the first move has taken it. The second
        // move therefore only warns, and the third, told to fail, ends the run.
        const auto run = RunActions(set, move, move, move.Set("FailIfFileNotFound", true));
        EXPECT_THAT(run.Warnings(), HasText("Skipping file not found : "));
        EXPECT_THAT(run, FailsWith("File not found : " + folder / "src/a"));
        EXPECT_EQ(folder.Read("out/a"), "new");
    });
}

} // namespace
} // namespace Quillax::Test
