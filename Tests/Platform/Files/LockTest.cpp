/*
 * Tests three locks: TFileLock for edits of a file, TMachineLock for a name across processes and
 * TLockFile for a file that marks its holder. Threads and forked children compete for them, and
 * the tests look at lost edits, waits that end by time, stop or cycle, and holders that die.
 * Children often stop themselves while they hold a lock, so the parent can rely on it being held
 * before it starts to wait. EntriesInUse shows that the file locks leave no bookkeeping behind.
 */
#include "Platform/Files/Descriptor.h"
#include "Platform/Files/FileLock.h"
#include "Platform/Files/KnownFolders.h"
#include "Platform/Files/LockFile.h"
#include "Platform/Files/MachineLock.h"
#include "Platform/Files/SafeReplace.h"
#include "Platform/Files/Stream.h"
#include "Platform/Threads/Event.h"
#include "Platform/Threads/ThreadStop.h"
#include "Support/Sandbox.h"
#include "Support/Test.h"

#include <filesystem>
#include <fstream>
#include <future>
#include <latch>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>

using namespace std::chrono_literals;

namespace Quillax::Test {

// Uses another thread because a lock that the calling thread holds would be granted to it again.
// get() blocks until the attempt is over, so the references stay valid.
static TLockResult AcquireElsewhere(const QString& name, TDeadline deadline, const TEvent* cancel = nullptr)
{
    return std::async(std::launch::async, [&] { return TMachineLock().Acquire(name, deadline, cancel); }).get();
}

/// The same file, reached from the current folder.
static QString Relative(const QString& path)
{
    // Climbs one level for each slash in the current folder, then goes down again: from /tmp/x,
    // the file /tmp/y/a becomes ../../tmp/y/a.
    return QString("../").repeated(CurrentFolder().count(u'/')) + path.mid(1);
}

TEST(FileLock, KeepsParallelEditsOfOneFileHoweverItsPathIsSpelt)
{
    // The file does not exist at first, and the link leads nowhere until one of the edits creates it.
    const TScratchFolder folder{{"sub/"}};
    ASSERT_EQ(symlink("count", (folder / "link").toUtf8()), 0);
    const QString spellings[] = {folder / "count", folder / "link", Relative(folder / "count"), folder / "sub/../link"};
    constexpr int Rounds = 100;
    std::vector<std::jthread> threads;
    for (int thread = 0; thread < 8; ++thread)
        threads.emplace_back([&, thread] {
            // Eight threads share four spellings, so each spelling is used by two threads and
            // competes with the other three.
            const TPath path = spellings[thread % std::size(spellings)];
            for (int round = 0; round < Rounds; ++round)
                EditFile(path, [](const std::optional<QByteArray>& old) {
                    // A missing file counts as 0. If two edits read the same number, one of them
                    // would be lost and the sum would stay below 800.
                    return QByteArray::number(old ? old->toInt() + 1 : 1);
                });
        });
    // Clearing the vector joins the threads, so the file is read after the last edit.
    threads.clear();
    EXPECT_EQ(folder.Read("count"), std::to_string(8 * Rounds));
    {
        // Its holder may take it again, through any spelling.
        const TFileLock held(spellings[1]);
        AppendAllBytes(spellings[2], "!");
        // Both holds, taken through different spellings, share a single entry.
        EXPECT_EQ(TFileLock::EntriesInUse(), 1);
    }
    EXPECT_EQ(TFileLock::EntriesInUse(), 0);
}

TEST(FileLock, AFileThatAnotherCreatesMeanwhileIsEditedAndNotReplaced)
{
    const TScratchFolder folder;
    const TPath path = folder / "a";
    QStringList seen;
    // The edit is called again when the file has changed under it. Its first result, "mine\n", is
    // dropped and the second builds on "theirs\n", so an edit passed here must bear being run more
    // than once.
    EditFile(path, [&](const std::optional<QByteArray>& old) {
        seen.append(old ? QString(*old) : QString("none"));
        if (!old)
            WriteAllBytes(path, "theirs\n");
        return old.value_or("") + "mine\n";
    });
    EXPECT_EQ(seen, QStringList({"none", "theirs\n"}));
    EXPECT_EQ(folder.Read("a"), "theirs\nmine\n");
    // An empty result means that the file stays as it is.
    EditFile(path, [](const std::optional<QByteArray>&) { return std::nullopt; });
    EXPECT_EQ(folder.Read("a"), "theirs\nmine\n");
}

TEST(FileLock, AnEditThatCallsOutRunsOnceAndYieldsToAWriteOfWhatItCalled)
{
    // What the edit calls may write the file itself, in this thread, which holds the lock already.
    const TScratchFolder folder{{"a", "old"}};
    const TPath path = folder / "a";
    int calls = 0;
    const auto edit = [&](const QByteArray& old) -> std::optional<QByteArray> {
        // Only the first call writes to the file, between the moment the edit was given its
        // content and the moment its result would be stored.
        if (++calls == 1)
            AppendAllBytes(path, " theirs");
        return old + " mine";
    };
    // The result "old mine" would wipe out " theirs", so it is dropped and the caller is told. The
    // edit is not repeated, since what it called out to may not bear a second run.
    EXPECT_THAT(RaisedBy([&] { EditFileCallingOut(path, edit); }), HasText("left as they wrote it"));
    EXPECT_EQ(folder.Read("a"), "old theirs");
    EditFileCallingOut(path, edit);
    EXPECT_EQ(folder.Read("a"), "old theirs mine");
    // One call for each EditFileCallingOut, the one that raised included.
    EXPECT_EQ(calls, 2);
}

TEST(FileLock, AWaitThatWouldNeverEndRaisesAndTheOtherGoesOn)
{
    // Each thread holds one file and then waits for the other's: whichever waits second would close the circle.
    const TScratchFolder folder;
    const TPath files[] = {folder / "a", folder / "b"};
    std::latch bothHold(2);
    std::atomic<int> raised = 0, finished = 0;
    std::vector<std::jthread> threads;
    for (int thread = 0; thread < 2; ++thread)
        threads.emplace_back([&, thread] {
            const TFileLock own(files[thread]);
            // Without this meeting point, one thread could finish before the other held anything,
            // and no circle would form.
            bothHold.arrive_and_wait();
            try {
                AppendAllBytes(files[1 - thread], "x");
                ++finished;
            } catch (const EFileLockCycle& error) {
                EXPECT_THAT(error.Message(), HasText("would wait for ever"));
                EXPECT_THAT(error.Message(), HasText("this one waits for " + files[1 - thread].Shown() +
                                                     ", held by another branch that "
                                                     "waits for " +
                                                     files[thread].Shown() + ", which this one holds"));
                // Leaving the thread's function releases `own`, which lets the other thread's wait
                // end.
                ++raised;
            }
        });
    threads.clear();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(finished, 1);
    // Only the thread that went on wrote a file; holding the lock on a missing file does not leave
    // one behind.
    EXPECT_NE(folder.Exists("a"), folder.Exists("b"));
    EXPECT_EQ(TFileLock::EntriesInUse(), 0);
}

TEST(FileLock, AWaitForAnotherBranchEndsOnAStop)
{
    const TScratchFolder folder;
    const TPath path = folder / "a";
    TEvent release;
    std::latch holds(1);
    std::jthread holder([&] {
        const TFileLock lock(path);
        holds.count_down();
        release.WaitFor();
    });
    holds.wait();
    {
        // The event is set from the start, so the wait ends without help from another thread.
        const TEvent stop(TEvent::TReset::Manual, true);
        // Makes the event this thread's stop for the length of the block; file locks taken in it
        // heed the stop without being passed it.
        const TThreadStop scope([&] { return &stop; });
        EXPECT_EQ(RaisedBy([&] { AppendAllBytes(path, "x"); }), "Stopped waiting for lock on file " + path.Shown());
    }
    // The entry left is the holder's; the wait that was given up has taken nothing with it.
    EXPECT_EQ(TFileLock::EntriesInUse(), 1);
    release.Set();
    // Joined first, so that the append below meets no holder.
    holder.join();
    AppendAllBytes(path, "x");
    EXPECT_EQ(TFileLock::EntriesInUse(), 0);
}

TEST(FileLock, KeepsOtherProcessesOutAndAWaitForThemEndsAtItsBoundOrOnAStop)
{
    const TScratchFolder folder{{"a", ""}};
    RunSandboxed(folder, [&] {
        const TPath path = folder / "a";
        const pid_t holder = fork();
        if (holder == 0) {
            // The child locks through another spelling of the path that the parent uses.
            const TFileLock lock(folder / "./a");
            // Stops with the lock held. The signal that ends this child later is one it cannot
            // catch, so it does not run on into the parent's part of the test.
            raise(SIGSTOP);
        }
        ASSERT_EQ(waitpid(holder, nullptr, WUNTRACED), holder);
        const auto add = [&] { EditFile(path, [](const auto& old) { return old.value_or("") + "x"; }); };
        // The bound given to the lock appears in the message as it was written.
        EXPECT_EQ(RaisedBy([&] { const TFileLock lock(path, 20ms); }),
                  "Timed out waiting 20ms for lock on file " + path.Shown());
        {
            const TEvent stop(TEvent::TReset::Manual, true);
            const TThreadStop scope([&] { return &stop; });
            EXPECT_EQ(RaisedBy(add), "Stopped waiting for lock on file " + path.Shown());
        }
        EXPECT_EQ(TFileLock::EntriesInUse(), 0);
        // The kernel lets go of a dead process's locks, so the edit below needs no help from the
        // holder.
        kill(holder, SIGKILL);
        add();
        // There is one "x" from two calls: the edit that was stopped wrote nothing.
        EXPECT_EQ(folder.Read("a"), "x");
    });
}

/// Runs `body` in a child process, which ends with its failures told by its exit code.
static pid_t Child(const std::function<void()>& body)
{
    const pid_t child = fork();
    if (child == 0) {
        body();
        // _exit skips the destructors and the test runner that the child inherited. ASSERT leaves
        // just the body, so its failures also arrive here.
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    return child;
}

static int ExitCodeOf(pid_t child)
{
    int status = 0;
    // Gives -1 for a child that was killed by a signal, which one of the tests below relies on.
    return waitpid(child, &status, 0) == child && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(FileLock, ProcessesInAnotherNetworkNamespaceOrThroughABindMountKeepEachOthersEdits)
{
    // One edit counts up, the other, which calls out, appends a mark: each must see all that the other wrote.
    const TScratchFolder folder{{"files/count", "0"}, {"mounted/"}};
    RunSandboxed(folder, [&] {
        // The same file now has a second path that no link reveals, so comparing resolved paths
        // would not show that the two are one.
        ASSERT_EQ(mount((folder / "files").toUtf8(), (folder / "mounted").toUtf8(), nullptr, MS_BIND, nullptr), 0);
        constexpr int Rounds = 200;
        // Raises the number in front and keeps the marks behind it: "5 x x" becomes "6 x x".
        // Without a space, the rest is empty.
        const auto count = [](const QByteArray& old) {
            return QByteArray::number(old.split(' ')[0].toInt() + 1) +
                   old.mid(old.indexOf(' ') < 0 ? old.size() : old.indexOf(' '));
        };
        const pid_t isolated = Child([&] {
            // Abstract socket names are not shared between network namespaces, so a lock resting
            // on them alone would not keep this child out.
            ASSERT_EQ(unshare(CLONE_NEWNET), 0);
            for (int round = 0; round < Rounds; ++round)
                EditFile(folder / "files/count", [&](const auto& old) { return count(old.value_or("0")); });
        });
        const pid_t mounted = Child([&] {
            for (int round = 0; round < Rounds; ++round)
                EditFileCallingOut(folder / "mounted/count", [](const QByteArray& old) { return old + " x"; });
        });
        EXPECT_EQ(ExitCodeOf(isolated), 0);
        EXPECT_EQ(ExitCodeOf(mounted), 0);
        const QByteArray result = ReadAllBytes(folder / "files/count");
        EXPECT_EQ(result.split(' ')[0], QByteArray::number(Rounds));
        // A number or a count of marks below 200 would mean that one process overwrote an edit of
        // the other.
        EXPECT_EQ(result.count(" x"), Rounds);
    });
}

TEST(FileLock, AUserWhoMayNotOpenTheFileCannotHoldItsLock)
{
    const TScratchFolder folder{{"secret", "root's"}};
    RunSandboxed(folder, [&] {
        ASSERT_EQ(getuid(), 0) << "the file must belong to another user than the one who tries to hold its lock";
        const TPath path = folder / "secret";
        ASSERT_EQ(chmod(path.Native(), 0600), 0);
        // The rival can reach the file by its path, so what keeps it out is the mode 0600 of the
        // file itself.
        ASSERT_EQ(chmod(folder.Path().toUtf8(), 0755), 0);
        // The rival writes a byte once its attempt is over, so the parent does not try too early.
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t rival = Child([&] {
            // The group goes first, because after giving up root the child could no longer change
            // it.
            ASSERT_EQ(setgid(65534), 0);
            ASSERT_EQ(setuid(65534), 0);
            try {
                const TFileLock lock(path);
                ASSERT_EQ(write(ready[1], "!", 1), 1);
                // Should the rival get the lock, it keeps it here, and the parent's bounded wait
                // runs out.
                pause();
            } catch (const std::exception&) {
                ASSERT_EQ(write(ready[1], "!", 1), 1);
                pause();
            }
        });
        char byte;
        ASSERT_EQ(read(ready[0], &byte, 1), 1);
        {
            const TFileLock lock(path, 1s);
            // The edit locks the file again, which this thread may do while it holds the lock.
            EditFile(path, [](const auto& old) { return old.value_or("") + " edited"; });
        }
        EXPECT_EQ(folder.Read("secret"), "root's edited");
        kill(rival, SIGKILL);
        ExitCodeOf(rival);
    });
}

TEST(FileLock, AWaiterGoesOnWhenItsHolderDiesAndLocksTheFileThatTookTheOldOnesPlace)
{
    const TScratchFolder folder{{"a", "old"}};
    RunSandboxed(folder, [&] {
        const TPath path = folder / "a";
        const pid_t holder = Child([&] {
            // The holder stops with the lock on the old file, so that the parent can start its
            // wait on that one.
            const TFileLock lock(path);
            raise(SIGSTOP);
            // A rewrite renames a new file over the one that the waiter waits for, and its writer dies holding it.
            WriteAllBytes(path, "new");
            // Dies without running destructors, so it is the kernel that releases both the old
            // file and the new one.
            kill(getpid(), SIGKILL);
        });
        ASSERT_EQ(waitpid(holder, nullptr, WUNTRACED), holder);
        // The holder may go on only once this thread sleeps in its wait, which only the kernel can tell.
        const QString state = QString("/proc/self/task/%1/stat").arg(gettid());
        std::atomic<bool> started = false;
        std::jthread releaser([&] {
            // Looks once a millisecond and wants 20 sleeping states in a row after `started`. A
            // shorter sleep on the way to the wait resets the count, so it is not taken for the
            // wait itself.
            for (int sleeps = 0; sleeps < 20; std::this_thread::sleep_for(1ms))
                sleeps = started && ReadAllBytes(state).contains(") S ") ? sleeps + 1 : 0;
            kill(holder, SIGCONT);
        });
        started = true;
        // The bound keeps a missed wake-up from hanging the test.
        const TFileLock lock(path, 30s);
        releaser.join();
        EXPECT_EQ(ReadAllBytes(path), "new");
        const pid_t rival = Child([&] {
            const TDescriptor file(open(path.Native(), O_RDONLY | O_CLOEXEC));
            // Asks the kernel directly. If the waiter had kept its lock on the old, replaced file,
            // this attempt on the new one would succeed.
            EXPECT_NE(flock(file.Get(), LOCK_EX | LOCK_NB), 0) << "the file that the path names now is not locked";
        });
        EXPECT_EQ(ExitCodeOf(rival), 0);
        // -1 confirms that the holder ended by its signal and not by returning.
        EXPECT_EQ(ExitCodeOf(holder), -1);
    });
}

/// The thread sanitizer's own thread keeps a forked child from entering a user namespace, where the number of inotify
/// instances can be bounded; its waits still share the one instance.
#if defined(__SANITIZE_THREAD__)
constexpr bool CanEnterAUserNamespace = false;
#else
constexpr bool CanEnterAUserNamespace = true;
#endif

TEST(FileLock, ParallelWaitsForFilesThatAnotherProcessHoldsShareOneInotifyInstance)
{
    // A user may have only so many inotify instances among all their processes: here, in a user namespace, one.
    constexpr int Files = 4;
    const TScratchFolder folder{{"0", ""}, {"1", ""}, {"2", ""}, {"3", ""}};
    RunSandboxed(folder, [&] {
        std::vector<TDescriptor> held;
        for (int file = 0; file < Files; ++file) {
            // Locked by bare descriptors and not by TFileLock, so the waiter has to rely on what
            // the kernel tells it.
            held.emplace_back(open((folder / QString::number(file)).toUtf8(), O_RDONLY | O_CLOEXEC));
            ASSERT_EQ(flock(held.back().Get(), LOCK_EX), 0);
        }
        const pid_t waiter = Child([&] {
            held.clear(); // Its copies: the locks stay with the parent's.
            if (CanEnterAUserNamespace) {
                // In a user namespace of its own, the child may lower the limit without touching
                // that of the machine.
                ASSERT_EQ(unshare(CLONE_NEWUSER), 0);
                // The kernel wants this before it accepts a group map from a process without
                // privileges over the parent namespace.
                ASSERT_NO_THROW(WriteAllBytes("/proc/self/setgroups", "deny"));
                ASSERT_NO_THROW(WriteAllBytes("/proc/self/uid_map", "0 0 1"));
                ASSERT_NO_THROW(WriteAllBytes("/proc/self/gid_map", "0 0 1"));
                ASSERT_NO_THROW(WriteAllBytes("/proc/sys/user/max_inotify_instances", "1"));
            }
            std::vector<std::future<void>> edits;
            // One thread for each file, so the waits run side by side and would need four
            // instances if they did not share one.
            for (int file = 0; file < Files; ++file)
                edits.push_back(std::async(std::launch::async, [&, file] {
                    EditFile(folder / QString::number(file), [](const auto&) { return QByteArray("edited"); });
                }));
            for (auto& edit : edits)
                EXPECT_NO_THROW(edit.get());
        });
        // The holder lets go once every wait watches its file, or the waiter has given up.
        const auto watches = [&] {
            int count = 0;
            std::error_code error;
            const std::string fdinfo = "/proc/" + std::to_string(waiter) + "/fdinfo";
            // With an error code, a waiter that has already ended yields no entries instead of an
            // exception.
            for (const auto& entry : std::filesystem::directory_iterator(fdinfo, error)) {
                std::ifstream file(entry.path()); // Gone where the descriptor was closed meanwhile.
                for (std::string line; std::getline(file, line);)
                    count += line.starts_with("inotify wd:");
            }
            return count;
        };
        int status = 0;
        pid_t ended = 0;
        // The wait with WNOHANG returns 0 while the child runs, so the loop also ends when the
        // child gives up early.
        while ((ended = waitpid(waiter, &status, WNOHANG)) == 0 && watches() < Files)
            std::this_thread::sleep_for(1ms);
        // Closing the parent's descriptors releases the locks, since the waiter has closed its
        // copies of them.
        held.clear();
        // A child that the loop has already collected cannot be waited for again; its status is in
        // place.
        if (ended == 0)
            ended = waitpid(waiter, &status, 0);
        ASSERT_EQ(ended, waiter);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the waiter failed";
        for (int file = 0; file < Files; ++file)
            EXPECT_EQ(folder.Read(QString::number(file)), "edited");
    });
}

TEST(MachineLock, IsReentrantForItsThreadAndClosedToOthers)
{
    // The folder serves for its path alone, a name that no other test uses at the same time.
    const TScratchFolder unique;
    TMachineLock outer, inner;
    EXPECT_FALSE(TMachineLock::Exists(unique.Path()));
    EXPECT_EQ(outer.Acquire(unique.Path()), TLockResult::Acquired);
    // With a bound of 0ms, the lock must be granted at once, through a second object of the same
    // thread.
    EXPECT_EQ(inner.Acquire(unique.Path(), 0ms), TLockResult::Acquired);
    inner.Release();
    // The inner release gives back one of two holds, so the name stays taken.
    EXPECT_TRUE(TMachineLock::Exists(unique.Path()));
    EXPECT_EQ(AcquireElsewhere(unique.Path(), 10ms), TLockResult::TimedOut);
    const TEvent stop(TEvent::TReset::Manual, true);
    // There is no deadline here, so the event, which is set already, is what ends the wait.
    EXPECT_EQ(AcquireElsewhere(unique.Path(), {}, &stop), TLockResult::Cancelled);

    // The lock may be released by another thread than the one that acquired it.
    std::jthread([&] { outer.Release(); }).join();
    EXPECT_EQ(AcquireElsewhere(unique.Path(), 0ms), TLockResult::Acquired);
}

TEST(MachineLock, ExcludesUnderContentionAndNeverCallsAReleaseAbandoned)
{
    const TScratchFolder unique;
    std::atomic<int> holders = 0;
    std::vector<std::jthread> threads;
    for (int thread = 0; thread < 4; ++thread)
        threads.emplace_back([&] {
            for (int round = 0; round < 300; ++round) {
                TMachineLock lock;
                // Demands Acquired and not Abandoned, so a lock that simply went out of scope in
                // another thread must not look like one whose holder died.
                ASSERT_EQ(lock.Acquire(unique.Path()), TLockResult::Acquired);
                // Counts up inside the lock: a second holder at the same time would see 2.
                EXPECT_EQ(++holders, 1);
                // Gives the other threads a chance to run while the lock is held, which makes a
                // lack of exclusion easier to notice.
                std::this_thread::yield();
                --holders;
            }
        });
    threads.clear();
}

TEST(MachineLock, AWaiterHearsThatTheHolderWasKilled)
{
    const TScratchFolder folder;
    RunSandboxed(folder, [&] {
        const pid_t holder = fork();
        if (holder == 0) {
            TMachineLock lock;
            lock.Acquire(folder.Path());
            // Once the parent sees this stop, the lock is taken.
            raise(SIGSTOP);
        }
        ASSERT_EQ(waitpid(holder, nullptr, WUNTRACED), holder);
        // The kill has to wait until this thread sleeps in its wait, which only the kernel can tell.
        const QString state = QString("/proc/self/task/%1/stat").arg(gettid());
        std::atomic<bool> started = false;
        const std::jthread killer([&] {
            // Asks for 20 sleeping samples in a row, so that the kill comes during the wait and
            // not before it. A kill before it would test a lock left behind, not a waiter that
            // hears of the death.
            for (int sleeps = 0; sleeps < 20; std::this_thread::sleep_for(1ms))
                sleeps = started && ReadAllBytes(state).contains(") S ") ? sleeps + 1 : 0;
            kill(holder, SIGKILL);
        });
        started = true;
        // The waiter is told that the holder died, which differs from the plain Acquired after a
        // release.
        EXPECT_EQ(TMachineLock().Acquire(folder.Path()), TLockResult::Abandoned);
    });
}

TEST(LockFile, AgreesWithFlockAndIsDeletedOnlyByItsHolder)
{
    const TScratchFolder folder;
    const QString path = folder / "lock";
    TLockFile holder, rival;
    // Without Create, a missing file is an error and is not made.
    EXPECT_THAT(RaisedBy([&] { holder.TryAcquire(path, {.Create = false}); }), HasText("No such file"));
    ASSERT_TRUE(holder.TryAcquire(path, {.DeleteOnRelease = true}));
    EXPECT_FALSE(rival.TryAcquire(path, {.DeleteOnRelease = true}));
    // The rival asked for deletion too but holds nothing, so its release must leave the file
    // alone.
    rival.Release();
    // The flock tool ends with 1 when the lock is taken, which shows that the file is still held
    // after the rival's release.
    EXPECT_EQ(Shell("flock -n " + ShellWord(path) + " true").ExitCode, 1);
    holder.Release();
    EXPECT_FALSE(folder.Exists("lock"));
}

} // namespace Quillax::Test
