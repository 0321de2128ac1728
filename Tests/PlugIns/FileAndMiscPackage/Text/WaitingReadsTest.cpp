#include "../FileTests.h"
#include "Platform/Files/Descriptor.h"
#include "Platform/Threads/Event.h"
#include "Platform/Threads/Wait.h"

#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>

namespace Quillax::Test {
namespace {

using namespace std::chrono_literals;

/// A FIFO that nobody writes. Where a read of it is still waiting after a generous while, it is written after all, so
/// that a read which no stop ends makes its test fail rather than hang.
class TUnwrittenFifo {
public:
    explicit TUnwrittenFifo(const QString& path) : FPath(path)
    {
        if (mkfifo(path.toUtf8().constData(), 0600) != 0 || !FOpenings ||
            inotify_add_watch(FOpenings.Get(), path.toUtf8().constData(), IN_OPEN) < 0)
            throw std::runtime_error("No FIFO");
        FWriter = std::jthread([this] {
            if (!FDone.WaitFor(20s))
                Shell("echo late >" + ShellWord(FPath));
        });
    }
    ~TUnwrittenFifo() { FDone.Set(); }

    /// Until a reader has opened it: a stop that came before would end its action before the read began.
    void AwaitReader() const
    {
        pollfd opened[] = {{FOpenings.Get(), POLLIN, 0}};
        if (!WaitForDescriptors(opened, TDeadline(20s)))
            throw std::runtime_error("Nobody opened the FIFO");
    }

private:
    QString FPath;
    TDescriptor FOpenings{inotify_init1(IN_CLOEXEC)};
    TEvent FDone;
    std::jthread FWriter;
};

TTestRun& AwaitStart(TTestRun& run)
{
    return run.Await([&] { return !run.Trace().isEmpty(); });
}

TEST(WaitingReads, AStopEndsTheReadOfAFifoThatNobodyWrites)
{
    const TScratchFolder folder;
    const auto fifo = folder / "fifo";
    const std::pair<const char*, TNode> readers[] = {
        {"Read Text File", Action("action.text.read", {{"FileName", fifo}})},
        {"Text Find / Replace", Action("action.text.find", {{"SourcePath", fifo},
                                                            {"SearchString", "x"},
                                                            {"ReplacementText", "y"},
                                                            {"ReplacementMode", "trOriginalFile"}})},
        {"an include", Step("A").Script("BeforeAction", "//USEUNIT " + fifo + "\n")},
    };
    for (const auto& [name, reader] : readers) {
        const TUnwrittenFifo unwritten(fifo);
        auto run = Prepare(reader);
        run.Start();
        unwritten.AwaitReader();
        run.Stop();
        EXPECT_THAT(run.Log(), HasText("The read of " + fifo + " was stopped")) << name;
        In(folder, "rm fifo");
    }
}

TEST(WaitingReads, AFifoWhoseWriterComesLaterIsRead)
{
    const TScratchFolder folder;
    const QString fifo = folder / "fifo";
    const TUnwrittenFifo unwritten(fifo);
    auto run =
        Prepare(Variable("Out"),
                Action("action.text.read", {{"FileName", fifo}, {"JQVariable", "Out"}, {"PutContentsInVar", true}}));
    AwaitStart(run.Start());
    Shell("printf 'came later' >" + ShellWord(fifo));
    ASSERT_THAT(run.Finish(), Succeeds());
    EXPECT_EQ(run["Out"], "came later");
}

TEST(WaitingReads, ACircleOfEditsIsReportedWithItsFiles)
{
    // Each edit holds its file while its script meets the other's, then writes the other's file: the second to wait
    // would close the circle. The FIFOs make the scripts meet, whichever branch comes first.
    const TScratchFolder folder{{"a.txt", "x\n"}, {"b.txt", "x\n"}};
    In(folder, "mkfifo ab ba");
    const auto edit = [&](const char* own, const char* other, const QString& meet) {
        const QString script = "RunProcess('sh', '-c \"" + meet + "\"', true, true, '" + folder.Path() +
                               "');\nSetValueInIniFile('" + folder / other + "', 's', 'k', 'v');";
        return Action("action.text.find", {{"SourcePath", folder / own},
                                           {"SearchString", "x"},
                                           {"ReplacementText", "y"},
                                           {"ReplacementMode", "trOriginalFile"}})
            .Script("OnFindText", script);
    };
    const auto run = RunActions(Action("action.group.parallel", {}, edit("a.txt", "b.txt", "echo >ab; cat ba"),
                                       edit("b.txt", "a.txt", "cat ab; echo >ba")));
    const QString a = folder / "a.txt", b = folder / "b.txt";
    EXPECT_THAT(run.Errors(), testing::AnyOf(HasText("this one waits for " + a +
                                                     ", held by another branch that waits "
                                                     "for " +
                                                     b + ", which this one holds"),
                                             HasText("this one waits for " + b +
                                                     ", held by another branch that waits "
                                                     "for " +
                                                     a + ", which this one holds")));
    EXPECT_THAT(run.Errors(), Not(HasText("parsing the input string")));
}

} // namespace
} // namespace Quillax::Test
