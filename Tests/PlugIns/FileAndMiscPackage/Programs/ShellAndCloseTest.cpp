/*
 * Checks that a file is opened by the program its verb calls for and that a process is closed by
 * its id, using real child processes and signals. The tests of verbs read the call that a
 * recording script left behind. The tests of closing start a sleeping child, run the action on its
 * id and then ask for the exit code: none means that the child still runs, and 128 plus a number
 * names the signal that ended it.
 */
#include "Core/Process/Child.h"
#include "Platform/Threads/ManualClock.h"
#include "PlugIns/FileAndMiscPackage/Programs/Tools.h"

#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>

#include <csignal>
#include <cstddef>

namespace Quillax::Test {
namespace {

using namespace std::chrono_literals;

// Waiting is on, so the opened program has finished, and its call is recorded, by the time the run
// returns.
TNode ShellExecute(const QString& verb, const QString& file)
{
    return Action("action.shell.execute", {{"Action", verb}, {"FileSpec", file}, {"WaitForCompletion", true}});
}

TNode Close(const QString& id)
{
    return Action("action.process.close", {{"ProcessID", id}});
}

/// From now on this process and the threads it starts are refused every signal that they send through a process
/// descriptor, as the system refuses a process of another user.
void RefuseSignalsByDescriptor()
{
    // The first rule loads the number of the system call. If it is the one for descriptor signals,
    // the jump goes on to the next rule, which returns EPERM; otherwise it skips that rule and the
    // call is allowed.
    sock_filter rules[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_pidfd_send_signal, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EPERM),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog filter{.len = std::size(rules), .filter = rules};
    // Without this an unprivileged process may not install a filter. The filter cannot be removed
    // again, so call this function only in a process that ends with its test.
    ASSERT_EQ(prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0), 0);
    ASSERT_EQ(prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter), 0);
}

TEST(ShellExecute, ChoosesTheProgramByTheVerb)
{
    const TToolFolder tools;
    tools.Add("xdg-open");
    tools.Add("lp");
    tools.Add("tool", "exit 3");
    tools.Write("a b.txt", "");
    const auto call = [&](const char* verb, const char* name) {
        EXPECT_THAT(RunActions(ShellExecute(verb, tools / name).Set("Parameters", "-n 2")), Succeeds());
        return tools.LastCall();
    };
    // The verb "open" drops the parameters, "print" puts them before the file, and an empty verb
    // runs the file itself. "edit" goes to xdg-open even for a file that could be run.
    EXPECT_EQ(call("open", "a b.txt"), "xdg-open|" + tools / "a b.txt");
    EXPECT_EQ(call("print", "a b.txt"), "lp|-n|2|" + tools / "a b.txt");
    EXPECT_EQ(call("", "tool"), "tool|-n|2");
    EXPECT_EQ(call("edit", "tool"), "xdg-open|" + tools / "tool");

    EXPECT_THAT(RunActions(ShellExecute("find", tools / "tool")), FailsWith("ShellExecute Failed with error: "));
    EXPECT_THAT(RunActions(ShellExecute("open", tools / "none")), FailsWith("File does not exist: "));
    // Adding a tool again overwrites its script, so lp fails from here on.
    tools.Add("lp", "exit 1");
    EXPECT_THAT(RunActions(ShellExecute("print", tools / "tool")), FailsWith("lp returned 1"));
}

TEST(ShellExecute, GivesUpAfterAMinute)
{
    const TScratchFolder folder;
    RunSandboxed(folder, [&] {
        TManualClock clock;
        auto run = Prepare(ShellExecute("open", "/bin/sleep").Set("Parameters", "30"));
        // The clock must not move before the action waits on it, or the minute would pass before
        // its time-out began. So the thread looks for one waiter first and then advances by the
        // full 60 seconds.
        const std::jthread timekeeper([&] {
            clock.AwaitWaiters(1, 60s);
            clock.Advance(60s);
        });
        EXPECT_THAT(run.Run(), FailsWith("Timed Out waiting to open /bin/sleep"));
    });
}

TEST(CloseProcess, AsksFirstAndKillsOnlyAfterItsTimeOut)
{
    AsEitherUser([](const TScratchFolder& folder) {
        TChild willing({.Program = "sleep", .Arguments = {"600"}});
        EXPECT_THAT(RunActions(Close(QString::number(willing.ID())).Set("Timeout", true).Set("TimeoutLimit", 600)),
                    Succeeds());
        EXPECT_EQ(willing.ExitCode(), 128 + SIGTERM);

        In(folder, "mkfifo ready");
        // A signal ignored by the shell stays ignored after exec, so sleep does not end on
        // SIGTERM. Writing to the fifo comes after the trap, and reading it below holds the test
        // until the trap is set; a signal sent earlier would end the child.
        TChild stubborn({.Program = "sh",
                         .Arguments = {"-c", "trap '' TERM; echo > ready; exec sleep 600"},
                         .Folder = folder.Path()});
        In(folder, "cat ready");
        const TNode close = Close(QString::number(stubborn.ID())).Set("TimeoutLimit", 0);
        EXPECT_THAT(RunActions(close), Succeeds());
        // The time-out is far off, so the action is stopped after it has asked the process to quit
        // and before it would kill it.
        EXPECT_THAT(
            Prepare(close.Set("Timeout", true).Set("TimeoutLimit", 600)).Start().AwaitLine("WM_QUIT").Stop().Log(),
            Not(HasText("Terminating process")));
        EXPECT_EQ(stubborn.ExitCode(), std::nullopt);
        // With the time-out on and a limit of 0 the kill follows at once, and the exit code is 128
        // + 9 = 137.
        EXPECT_THAT(RunActions(close.Set("Timeout", true)).Log(), HasText("Terminating process."));
        EXPECT_EQ(stubborn.ExitCode(), 128 + SIGKILL);
    });
}

TEST(CloseProcess, FailsWhenTheSignalIsRefused)
{
    AsEitherUser([](const TScratchFolder&) {
        ASSERT_TRUE(IsSandboxed());
        TChild bystander({.Program = "sleep", .Arguments = {"600"}});
        RefuseSignalsByDescriptor();
        const auto run = RunActions(Close(QString::number(bystander.ID())));
        EXPECT_THAT(run, FailsWith("Failed to close process : Operation not permitted"));
        EXPECT_THAT(run.Log(), Not(HasText("Success")));
        EXPECT_EQ(bystander.ExitCode(), std::nullopt);
    });
}

TEST(CloseProcess, SignalsNothingForAnIdThatIsNoProcess)
{
    AsEitherUser([](const TScratchFolder&) {
        ASSERT_TRUE(IsSandboxed());
        TChild bystander({.Program = "sleep", .Arguments = {"600"}});
        // To the system call kill, 0 means the caller's own group, -1 every process it may signal,
        // and any other negative id a process group. Such an id must be refused before a signal is
        // sent.
        for (const int id : {0, 1, -1, -bystander.ID(), 4000000})
            EXPECT_THAT(RunActions(Close(QString::number(id))), FailsWith("A window handle")) << id;
        // Text that is no number is reported as 99999999; its leading digits are not taken as the
        // id 12.
        EXPECT_THAT(RunActions(Close("12a")), FailsWith("Invalid Process ID : 99999999"));
        EXPECT_EQ(bystander.ExitCode(), std::nullopt);
    });
}

} // namespace
} // namespace Quillax::Test
