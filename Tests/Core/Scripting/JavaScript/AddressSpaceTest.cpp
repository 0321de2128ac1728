// JavaScript under a limit on the process's address space (`ulimit -v`), whose engine reserves far more than it uses.
//
// Every build checks, in processes of their own that set a limit on themselves before the engine starts, that the
// engine starts with its reservations sized, and with the values that the user set in its `JSC_` variables left
// alone; and that under a limit that leaves too little, a JavaScript action fails with the clear text, other languages
// run, and the engine starts once the limit leaves it room. Builds without a sanitizer also run `orvanta` under real
// limits. A sanitizer's shadow memory takes terabytes of address space, so that no process of such a build can start
// under a limit of a few GiB: there, that last test is not built at all.

#include "Support/OwnProcess.h"
#include "Support/Program.h"
#include "Support/Run.h"
#include "Support/Test.h"

#include "Platform/System/SystemFacts.h"

#include <jsc/jsc.h>
#include <sys/resource.h>

namespace Quillax::Test {
namespace {

constexpr quint64 MiB = 1024 * 1024;

/// Four memories, each of which would otherwise reserve 4 GiB, and enough objects to wake the collector's threads.
const QString ScriptOfMemories = uR"(var memories = [];
for (var i = 0; i < 4; i++) {
    memories.push(new WebAssembly.Memory({initial: 2}));
    new Uint8Array(memories[i].buffer)[100] = i;
}
var list = [];
for (var i = 0; i < 100000; i++)
    list.push({n: i});
Action.SendLogMessage("Ran with " + memories.length + " memories and " + list.length + " objects", stInformation);)"_s;

void SetSoftLimit(rlim_t bytes)
{
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &limit), 0);
    limit.rlim_cur = bytes;
    ASSERT_EQ(setrlimit(RLIMIT_AS, &limit), 0);
}

} // namespace

TEST(JavaScriptUnderALimit, FailsWithAClearTextWhileTheLimitLeavesTooLittleAndStartsOnceItLeavesRoom)
{
    if (!InOwnProcess())
        return;
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &before), 0);
    // 1 GiB besides what the process holds, a sanitizer's shadow memory among it: far too little for the engine.
    SetSoftLimit(AddressSpaceInUse() + 1024 * MiB);
    for (int attempt = 1; attempt <= 2; ++attempt)
        EXPECT_THAT(RunActions(Step("A").Script("BeforeAction", "var x = 1")),
                    FailsWith("The script engine could not reserve its memory : JavaScript needs "))
            << "Attempt " << attempt;
    auto other = RunActions(Variable("X", 0), Step("B").Script("BeforeAction", "X = 6 * 7", "VBScript"));
    EXPECT_EQ(other["X"], "42");

    SetSoftLimit(before.rlim_cur);
    auto run = RunActions(Variable("X", 0), Step("C").Script("BeforeAction", "X = 6 * 7"));
    EXPECT_EQ(run["X"], "42");
}

TEST(JavaScriptUnderALimit, StartsWithItsReservationsSizedAndTheUsersOwnOptions)
{
    if (!InOwnProcess("JSC_jitMemoryReservationSize=16777216"))
        return;
    // A limit that no reservation reaches, which even a sanitizer's shadow memory leaves alone.
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &limit), 0);
    limit.rlim_cur = limit.rlim_max == RLIM_INFINITY ? RLIM_INFINITY - 1 : limit.rlim_max;
    ASSERT_EQ(setrlimit(RLIMIT_AS, &limit), 0);

    auto run = RunActions(Variable("X", 0), Step("A").Script("BeforeAction", "X = 6 * 7"));
    EXPECT_EQ(run["X"], "42");
    // The room for compiled code is the user's: ours would read 32 MiB, and the engine's own default 0. WebAssembly
    // memories are ours: the engine's default would give each 4 GiB.
    guint compiledCode = 0;
    ASSERT_TRUE(jsc_options_get_uint("jitMemoryReservationSize", &compiledCode));
    EXPECT_EQ(compiledCode, 16 * MiB);
    gboolean fastMemory = true;
    ASSERT_TRUE(jsc_options_get_boolean("useWasmFastMemory", &fastMemory));
    EXPECT_FALSE(fastMemory);
}

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)

TEST(JavaScriptUnderALimit, RunsOrFailsWithAClearTextAndTheRunEnds)
{
    const TScratchFolder folder;
    Prepare(Action("action.script.run").Script("OnExecute", ScriptOfMemories)).SaveAs(folder / "Limited.ovp5");
    const QString ran = "Ran with 4 memories and 100000 objects\n\nRun succeeded after";
    const QString failed = "The script engine could not reserve its memory : JavaScript needs ";
    // Within 5 GiB the engine starts only with its room for compiled code sized; 5.25 GiB would leave enough for the
    // first WebAssembly memory to take 4 GiB, and for the next reservation to fail. Within 4.875 GiB it starts only
    // while the program holds little address space of its own.
    const std::pair<quint64, QString> cases[] = {{5120, ran}, {5376, ran}, {4992, ran}, {4096, failed}, {1024, failed}};
    for (const auto& [mebibytes, expected] : cases) {
        const TShellResult run = Shell(QString("prlimit --as=%1 ").arg(mebibytes * MiB) +
                                       OrvantaCommand({folder / "Limited.ovp5"}) + " 2>&1");
        EXPECT_EQ(run.ExitCode, expected == ran ? 0 : 1) << mebibytes << " MiB\n" << run.Output;
        EXPECT_THAT(run.Output, HasText(expected)) << mebibytes << " MiB";
        EXPECT_THAT(run.Output,
                    HasText(expected == ran ? "(1 action: 1 succeeded)\n" : "(1 action: 0 succeeded, 1 failed)\n"))
            << mebibytes << " MiB";
    }
}

#endif

} // namespace Quillax::Test
