/*
 * Runs an action that holds a lock around its child actions, and lets several runs and processes
 * contend for that lock. The fixture builds the action from the suite parameter, so each
 * parameterised test states a rule that the file lock and the global mutex both have to keep. The
 * last test covers the global mutex alone: it kills a holder and expects the waiter to take over.
 */
#include "Core/Process/Child.h"
#include "Platform/Threads/ManualClock.h"
#include "PlugIns/FileAndMiscPackage/FileTests.h"
#include "Support/Program.h"

namespace Quillax::Test {
namespace {

using namespace std::chrono_literals;

/// Both kinds of lock go by the name of a file in the scratch folder.
class Mutex : public testing::TestWithParam<const char*> {
protected:
    // Both names are set to the same path, so a test need not care which of the two the mode under
    // test reads.
    TNode Lock(const auto&... children) const
    {
        const QString name = Folder / "lock";
        return Action("action.mutex", {{"Mode", GetParam()}, {"FileName", name}, {"MutexName", name}}, children...);
    }

    TNode TryLock() const { return Lock().Set("EnableTimeout", true); }

    QString Saved(const TNodes& actions, const QString& name) const
    {
        Prepare(actions).SaveAs(Folder / name);
        return Folder / name;
    }

    const TScratchFolder Folder;
};

INSTANTIATE_TEST_SUITE_P(Each, Mutex, testing::Values("mmFileLock", "mmGlobalMutex"));

TEST_P(Mutex, ProcessesThatCountUnderItLoseNoUpdate)
{
    Folder.Write("count", "0");
    // The sleep widens the gap between reading and writing the number. If two holders were inside
    // at once, both would read the same n, and one of the increments would vanish.
    const TNode count = Action("action.command.execute", {{"Command", "read n <count; sleep 0.01; expr $n + 1 >count"},
                                                          {"StartInDir", Folder.Path()}});
    QString commands;
    // Each saved project repeats the locked count 8 times and the three projects run side by side,
    // so a lock that works leaves 3 * 8 = 24.
    for (const char* name : {"A.ovp5", "B.ovp5", "C.ovp5"})
        commands += OrvantaCommand({Saved(TNodes(8, Lock(count).Set("DeleteOnUnlock", true)), name)}) + " & ";
    // The holders delete their lock file.
    RunSandboxed(Folder, [&] {
        // The closing "wait" keeps the shell until the background projects have ended; without it
        // the count could be read too early.
        ShellOutput(commands + "wait");
        EXPECT_EQ(Folder.Read("count"), "24\n");
        EXPECT_FALSE(Folder.Exists("lock"));
    });
}

TEST_P(Mutex, IsHeldOnlyWhileItsChildrenRun)
{
    auto holder = Prepare(Lock(Hang("Inside")));
    // The contenders below prove something only if the lock is already held, so the test first
    // waits for a line that the child prints from inside it.
    holder.Start().AwaitLine("Inside is waiting");
    // This contender would delete the lock file on unlocking, but it never gets the lock. The next
    // line tries again, to show that the failed attempt did not free the lock for others.
    EXPECT_THAT(RunActions(TryLock().Set("DeleteOnUnlock", true)).Errors().toLower(), HasText("timed out"));
    EXPECT_THAT(RunActions(TryLock()).Errors().toLower(), HasText("timed out"));
    // Without EnableTimeout the run is still waiting when the test stops it, and the error
    // expected for that is worded as a timeout as well.
    EXPECT_THAT(Prepare(Lock()).Start().AwaitLine("lock").Stop().Errors(), HasText("Action Timed out."));
    holder.Stop();
    EXPECT_THAT(RunActions(TryLock()), Succeeds());

    // The second Lock() would block if the first had kept the lock after its child. The hanging
    // last step keeps the process alive, so the release cannot come merely from its exit.
    auto passed = Prepare(Lock(Step("A")), Lock(), Hang("After"));
    passed.Start().AwaitLine("After is waiting");
    EXPECT_THAT(RunActions(TryLock()), Succeeds());
}

TEST_P(Mutex, CanRefuseToCreateItsLock)
{
    EXPECT_THAT(RunActions(Lock().Set("CreateNewFile", false).Set("CreateNewMutex", false)), FailsWith("not found"));
}

TEST(GlobalMutex, IsAbandonedByAHolderThatIsKilled)
{
    const TScratchFolder folder;
    RunSandboxed(folder, [&] {
        const TProperties mutex = {{"Mode", "mmGlobalMutex"}, {"MutexName", folder.Path()}};
        // Opening a named pipe for writing blocks until a reader opens it. The "cat held" below
        // therefore returns only once this command runs, which means that the mutex is held.
        const TNode stay = Action("action.command.execute",
                                  {{"Command", "echo > held; exec sleep 600"}, {"StartInDir", folder.Path()}});
        Prepare(Action("action.mutex", mutex, stay)).SaveAs(folder / "Holder.ovp5");
        In(folder, "mkfifo held");
        // With exec the shell turns into the program itself, so holder.ID() is the process that
        // owns the mutex and the kill does not hit just a wrapper.
        TChild holder(
            {.Program = "sh", .Arguments = {"-c", "exec " + OrvantaCommand({folder / "Holder.ovp5"}) + " >/dev/null"}});
        In(folder, "cat held");

        const TManualClock clock;
        auto waiter = Prepare(Action("action.mutex", mutex).Set("EnableTimeout", true).Set("TimeoutLength", 600));
        waiter.Start().AwaitLine("Acquiring mutex lock...");
        // The holder is killed only after the waiter has begun to wait, so that the mutex is
        // abandoned under a waiter and not before it arrives.
        clock.AwaitWaiters(1, 9h);
        ShellOutput("kill -9 " + QString::number(holder.ID()));
        EXPECT_THAT(waiter.Finish(), Succeeds());
        EXPECT_THAT(waiter.Log(), HasText("was abandoned by previous owner."));
    });
}

} // namespace
} // namespace Quillax::Test
