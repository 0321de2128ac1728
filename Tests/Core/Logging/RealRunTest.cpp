/*
 * Runs whole projects through the application and checks the log that they leave, by SQL on the
 * log file or by reading an export. Projects are built from nodes, run, and then handed to
 * LogFileOf and ExpectCompleteLog, which rely on the run being over. The disk tests work in a
 * sandbox on a small mounted disk, where the run has to go on although its log cannot. The memory
 * tests start the program as a process of its own and weigh one export format against another, so
 * that no absolute size is fixed.
 */
#include "LogFixture.h"

#include "Core/ActionBase/Action.h"
#include "Core/Interfaces/ActionContext.h"
#include "Core/Logging/Receiver.h"
#include "Platform/Files/Copy.h"
#include "Support/Program.h"
#include "Support/Run.h"
#include "Support/Sandbox.h"

namespace Quillax::Test {

namespace {

/// Read after the run has finished, which waits for the log to be written.
QString LogFileOf(const TTestRun& run)
{
    return run.Application()->GetLogFile()->GetFileName();
}

/// Each start has its own row, and each row has its end.
void ExpectCompleteLog(const TTestRun& run)
{
    // The 1 stands for the row of the project itself, the rest for the start messages of actions
    // and lists. count(EndTime) skips NULLs, so a row without an end makes the second number
    // smaller than the first. Only the newest run in the history is counted, which lets a test
    // call this after each of several runs.
    EXPECT_EQ(Sql(LogFileOf(run), "SELECT count(*), count(EndTime) FROM JQLogItems WHERE BuildID = "
                                  "(SELECT BuildID FROM JQBuildHistory ORDER BY LogID DESC LIMIT 1)"),
              QString("%1|%1").arg(1 + run.Records<TCoreActionStartMessage>().size() +
                                   run.Records<TCoreActionListStartMessage>().size()));
}

} // namespace

TEST(RunLog, HoldsTheTreeTheMarkersAndTheCounters)
{
    const auto grouped = Do("Grouped", [](TJQAction& action) {
        action.StartMessageGroup("Output", TMessageGroupType::gtConsole);
        action.LogInfo("inside");
        action.EndMessageGroup(TStatusTag::Warning);
        // The quote in this title and the line break each come out as one blank in the row: "It s
        // new".
        action.GetActionContext()->SendSetActionLogTitleMessage(action, "It's\r\nnew");
        return true;
    });
    // Keys follow the order of the starts: 1 project, 2 Default, 3 Grouped, 4 First with its list
    // 5 and step 6, 7 Second with 8 and 9, 10 Group, 11 Soft, 12 Hard. The queries below use 3 and
    // 12 as fixed keys, so a node added or moved here changes them.
    const auto run =
        RunActions(grouped, Call("Sub").Named("First"), Call("Sub").Named("Second"),
                   Action("action.group", Failing("Soft").IgnoringFailure(), Failing("Hard")).Named("Group"),
                   List("Sub", Step("Inner")));
    const QString file = LogFileOf(run);
    EXPECT_TRUE(run.Application()->GetLogReceiver()->GetFinished());

    // First and Second are two actions and both have instance 1, while the list Sub and its step
    // Inner run twice and get instance 2 the second time. Group ends with result 1 although Hard
    // failed in it; only its HasChildErrors tells of that, and the failure shows again in the
    // result of Default.
    EXPECT_EQ(Sql(file, "SELECT ParentID, ItemName, Instance, Status, Result, HasChildErrors FROM JQLogItems "
                        "WHERE LogID > 1 AND EndTime >= StartTime"),
              "1|Default|1||0|1\n2|It s new|1|5|1|\n"
              "2|First|1|5|1|\n4|Sub|1||1|\n5|Inner|1|5|1|\n"
              "2|Second|1|5|1|\n7|Sub|2||1|\n8|Inner|2|5|1|\n"
              "2|Group|1|5|1|1\n10|Soft|1|7|1|\n10|Hard|1|6|0|");
    // The warning is known only when the group ends, yet the start marker has to carry the same
    // tag 2.
    EXPECT_EQ(Sql(file, "SELECT Message, Tag FROM JQMessages WHERE ParentID = 3"),
              "@STARTGROUP@1@Output|2\ninside|0\n@ENDGROUP|2");
    // Lists are not counted as actions: the 12 rows less the project and three list rows leave 8.
    // Six of them succeed, Soft is the ignored one and Hard the error.
    EXPECT_EQ(Sql(file, "SELECT Result, BuildStopped, TotalActions, SuccessfulActions, IgnoredActions, ErrorActions, "
                        "ErrorActionID = (SELECT ActionID FROM JQLogItems WHERE LogID = 12) FROM JQBuildHistory"),
              "0|0|8|6|1|1|1");
    EXPECT_THAT(Sql(file, "SELECT LastError FROM JQBuildHistory"), HasText("] failed.\r\nHard failed"));
}

TEST(RunLog, HoldsEveryActionOfBranchesRetriesAndRepeatedCalls)
{
    // One node stands in several places of the tree here, so the same actions run side by side and
    // again later, and each start still needs a row of its own.
    const auto branch = Action("action.group", Call("Sub"), Call("Sub"));
    const auto parallel = Action("action.group.parallel", branch, branch, Call("Sub"), Echo("alone"));
    // The pause of 0 keeps the retries from slowing the test, and the ignored failure lets the run
    // succeed in spite of them.
    const auto retried = Failing("Retried").Set("MaxRetryAttempts", 2).Set("RetryPauseInterval", 0).IgnoringFailure();
    auto run =
        Prepare(DependsOn("Sub"), Call("Parallel"), Call("Parallel"), retried, Call("Sub"), List("Parallel", parallel),
                List("Sub", DependsOn("Base"), Echo("sub")), List("Base", Echo("base")));
    for (int count = 0; count < 2; ++count) {
        EXPECT_THAT(run.Run(), Succeeds());
        ExpectCompleteLog(run);
    }
}

TEST(RunLog, HoldsEachPassOfAnIncludedProjectUnderItsOwnCaller)
{
    const TScratchFolder folder;
    const auto include = [&](const QString& name) {
        return Action("action.project.include", {{"ProjectFile", folder / name}}).Named(name);
    };
    const auto twice = [](const TNode& body) {
        return Action("action.forloop", {{"JQVariable", "I"}, {"FromValue", "1"}, {"ToValue", "2"}}, body);
    };
    // An export also keeps the IDs of its lists and their roots.
    Prepare(Echo("leaf")).SaveAs(folder / "Leaf.zqxml");
    Prepare(DependsOn("Sub"), Action("action.group.parallel", Call("Sub"), include("Leaf.zqxml")),
            List("Sub", Echo("sub")))
        .SaveAs(folder / "Middle.ovp5");
    const auto middle = include("Middle.ovp5");
    // Middle is passed 8 times: 2 in the first loop, 2 times 2 in the parallel group, and 2
    // through the list Again.
    auto run = RunActions(Variable("I"), twice(middle), twice(Action("action.group.parallel", middle, middle)),
                          twice(Call("Again")), List("Again", middle));
    EXPECT_THAT(run, Succeeds());
    ExpectCompleteLog(run);

    // Counts the rows with this name joined to their Default lists, then the distinct rows among
    // them. Equal numbers mean that no caller holds the lists of two passes, as would happen if
    // one pass were put under another's caller.
    const auto callers = [&](const QString& name) {
        return Sql(LogFileOf(run), "SELECT count(*), count(DISTINCT a.LogID) FROM JQLogItems a JOIN JQLogItems list "
                                   "ON list.ParentID = a.LogID WHERE list.ItemName = 'Default' AND a.ItemName = '" +
                                       name + "'");
    };
    EXPECT_EQ(callers("Middle.ovp5"), "8|8");
    EXPECT_EQ(callers("Leaf.zqxml"), "8|8");
    // Each pass of Middle runs Leaf once and Sub twice, as a dependency and as a call, which gives
    // 8 and 16 separate parents.
    EXPECT_EQ(Sql(LogFileOf(run), "SELECT Message, count(DISTINCT ParentID) FROM JQMessages "
                                  "WHERE Message IN ('leaf', 'sub') GROUP BY Message"),
              "leaf|8\nsub|16");
    // Only the outer project's own list may hang directly under the root; a list of an included
    // project that lost its caller would show up here.
    EXPECT_EQ(Sql(LogFileOf(run), "SELECT count(*) FROM JQLogItems WHERE ParentID = 1"), "1");
}

TEST(RunLog, AnExportInMidRunHoldsTheLineJustBeforeIt)
{
    const TScratchFolder folder;
    // The text holds "]]>", which would end a CDATA section, so the export must also stay
    // well-formed for xmllint to read it.
    auto run = Prepare(Do("Export", [&](TJQAction& action) {
        for (int count = 0; count < 500; ++count)
            action.LogInfo("]]]> line " + QString::number(count));
        const auto context = action.GetActionContext();
        context->SendExportLogMessage();
        const TLogExportRequest request{.FileName = folder / "log.xml",
                                        .Options = {eoIncludeXMLRoot, eoIncludeActionOutput},
                                        .SourceID = action.GetObjectID()};
        // The export's result becomes the action's, so a failed export fails the run as well.
        return context->GetApplicationInstance()->ExportCurrentLog(request, true);
    }));
    EXPECT_THAT(run.Run(), Succeeds());
    // XPath's string() takes the first node of a set, so the last of the 500 lines, number 499,
    // has to be in the first message element.
    EXPECT_THAT(ShellOutput("xmllint --xpath 'string(//message)' " + ShellWord(folder / "log.xml")),
                HasText("line 499"));

    const auto receiver = run.Application()->GetLogReceiver();
    // Waiting for an export that no message announced has to end in an error, not in a hang.
    EXPECT_THROW(receiver->WaitForExportReady("never posted"), EJQLogErrorException);
}

TEST(RunLog, ARunIsLeftOutWhileSavingIsDisabled)
{
    auto run = Prepare(Step("A"));
    run.Application()->SetDisableSaveLogtoArchive(true);
    run.Run();
    EXPECT_TRUE(run.Application()->GetLogReceiver()->GetFinished());
    run.Application()->SetDisableSaveLogtoArchive(false);
    // The first run saved nothing, so the one row in the history is that of the second.
    EXPECT_EQ(Sql(LogFileOf(run.Run()), "SELECT count(*) FROM JQBuildHistory"), "1");
}

TEST(RunLog, AFullDiskStopsNeitherTheRunNorTheNextOnesLog)
{
    const TScratchFolder folder;
    RunSandboxed(folder, [&] {
        MountSmallDisk(folder / "disk", 256 * 1024);
        int lines = 0;
        // The count is captured by reference, so the project is prepared once and each run floods
        // the log with the number set just before it.
        const auto flood = Do("Flood", [&](TJQAction& action) {
            for (int count = 0; count < lines; ++count)
                action.LogInfo(QString(100'000, u'x'));
            return true;
        });
        auto run = Prepare(flood, Step("After"));
        // The log has to be moved to the small disk before the first run. Ten lines of 100,000
        // characters are already about four times its 256 KiB, and the last round with 0 lines
        // shows that a log can be written again afterwards.
        ASSERT_TRUE(run.Application()->GetLogFile()->Open(folder / "disk/p.log5", false));
        // The disk fills at the commit, and in mid-run when the page cache overflows.
        for (const int count : {0, 10, 200, 0}) {
            lines = count;
            EXPECT_TRUE(run.Run().Succeeded());
            EXPECT_EQ(run.Steps(), "Flood After");
        }
        // Each run is in the history as it ended, also when its log filled the disk, and a later open keeps it so.
        const QString history = "PRAGMA integrity_check; SELECT count(*), sum(EndTime > 2.0 AND Result AND NOT "
                                "BuildStopped) FROM JQBuildHistory";
        EXPECT_EQ(Sql(LogFileOf(run), history), "ok\n4|4");
        ASSERT_TRUE(run.Application()->GetLogFile()->Open(folder / "disk/p.log5", false));
        EXPECT_EQ(Sql(LogFileOf(run), history), "ok\n4|4");
        EXPECT_FALSE(folder.Exists("disk/p.1.log5"));
    });
}

TEST(RunLog, ALogThatAFullDiskKeepsFromBeingMadeIsToldOnOneLineThatNamesIt)
{
    const TScratchFolder folder;
    RunSandboxed(folder, [&] {
        // A disk with no room at all, and one with room for less than a new log's tables.
        for (const bool isFilled : {true, false}) {
            const QString disk = folder / (isFilled ? "full" : "small");
            MountSmallDisk(disk, 24 * 1024);
            auto run = Prepare(Step("A"));
            run.SaveAs(folder / "New.ovp5");
            CopyFile(folder / "New.ovp5", disk + "/New.ovp5");
            // The filler comes after the copy, as the project file itself needs room on the disk.
            if (isFilled)
                FillDisk(disk + "/filler");
            // Loading the project is what creates the log, next to it and under its name: New.ovp5
            // leads to New.log5.
            const QString problem =
                RaisedBy<Exception>([&] { run.Application()->LoadProject(disk + "/New.ovp5", TProjectLogMode::Load); });
            EXPECT_EQ(problem, "The log file " + disk + "/New.log5 could not be created: the disk is full");
            EXPECT_FALSE(run.Application()->GetLogFile()->GetIsOpen());
        }
    });
}

/// The peak memory of a run of the actions that ends with an export in the format, in KiB, and the export's file.
std::pair<long, QString> ExportPeakKiB(const TScratchFolder& folder, const QString& format,
                                       const std::function<TTestRun(const TNode& exported)>& project)
{
    const QString file = folder / (format + ".ovp5");
    project(Action("action.log.export", {{"OutputFile", folder / format}, {"ExportFormat", format}})).SaveAs(file);
    // GNU time writes the peak resident size in KiB to a file of its own, apart from the program's
    // output, which is kept for the message of a failed check.
    const auto run = Shell("/usr/bin/time -f %M -o " + ShellWord(folder / "peak") + ' ' +
                           OrvantaCommand({file, "--quiet"}) + " 2>&1");
    EXPECT_EQ(run.ExitCode, 0) << run.Output.toStdString();
    return {std::stol(folder.Read("peak")), folder / format};
}

TEST(RunLog, AnHtmlExportOfALongRunNeedsNoMoreThanThriceTheMemoryOfATextExport)
{
    const TScratchFolder folder;
    const auto project = [](const TNode& exported) {
        const auto step = Action("action.variable.set", {{"VariableName", "V"}, {"NewValue", "value %I%"}});
        return Prepare(Variable("I"), Variable("V"),
                       Action("action.forloop", {{"JQVariable", "I"}, {"FromValue", "1"}, {"ToValue", "5000"}}, step),
                       exported);
    };
    const long text = ExportPeakKiB(folder, "efText", project).first;
    const auto [page, file] = ExportPeakKiB(folder, "efHTML", project);
    // The page must hold all 5000 passes, or a small peak could come from leaving some out. This
    // check runs even where memory is not measured.
    EXPECT_THAT(ShellOutput("xmllint --html --xpath 'count(//*[@class=\"name\"][starts-with(., \"Set Variable\")])' " +
                            ShellWord(file) + " 2>/dev/null"),
                HasText("5000"));
    if (MemoryIsMeasured) {
        EXPECT_LT(page, 3 * text) << "the page took " << page << " KiB, the text " << text << " KiB";
    }
}

TEST(RunLog, AnHtmlExportOfOneActionWithALargeOutputNeedsNoMoreThanThriceTheMemoryOfATextExport)
{
    // About 12 MB of lines in one message, enough for each copy of them to show in the peak.
    const TScratchFolder folder;
    const auto project = [](const TNode& exported) {
        // From 1000000 to 2500000 there are 1,500,001 lines of seven digits and a line break, 8
        // bytes each. Without the first and the last, 1,499,999 are left for grep to count.
        return Prepare(Action("action.command.execute", {{"Command", "seq 1000000 2500000"}}), exported);
    };
    const long text = ExportPeakKiB(folder, "efText", project).first;
    const auto [page, file] = ExportPeakKiB(folder, "efHTML", project);
    // Every line but the first and the last stands alone on the page.
    EXPECT_EQ(ShellOutput("grep -c '^[0-9]\\{7\\}$' " + ShellWord(file)), "1499999\n");
    if (MemoryIsMeasured) {
        EXPECT_LT(page, 3 * text) << "the page took " << page << " KiB, the text " << text << " KiB";
    }
}

} // namespace Quillax::Test
