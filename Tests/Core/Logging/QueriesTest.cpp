/*
 * Feeds runs to the archive through the fixture and checks what its queries make of them:
 * trimming, clearing, packing, restarts, statistics, item lookup and search. Most checks go
 * through the archive or a history item taken from it; Ask looks at the tables themselves where
 * the stored rows matter. The fixture's Time stamps each message, so tests move it before a run to
 * place that run in the past.
 */
#include "LogFixture.h"

#include "Core/Logging/History.h"
#include "Platform/Files/FileStatus.h"

namespace Quillax::Test {

namespace {

QString Titles(const TRef<IJQLogItemCollection>& items)
{
    // Keeps a missing collection apart from an empty one, which gives an empty string.
    if (!items)
        return "(null)";
    QStringList titles;
    for (const TJQLogItem& item : *items)
        titles.append(item.LogTitle);
    return titles.join(u' ');
}

/// The number of buckets, and "label=successes/failures" for those that are not empty.
QString Chart(const TStatsList& stats)
{
    QString text = QString::number(stats.Count());
    for (const TStatsObj& bucket : stats)
        if (bucket.Success + bucket.Fail > 0)
            text += QString(" %1=%2/%3").arg(bucket.Item).arg(bucket.Success).arg(bucket.Fail);
    return text;
}

} // namespace

using LogQueries = TLogFixture;

TEST_F(LogQueries, Run26TrimsRun1EvenWhenTheClockWentBack)
{
    const QString first = SmallRun("first");
    for (int run = 2; run <= 26; ++run) {
        // Each run starts a minute before the last, so run 1 has the latest start time although it
        // is the oldest; trimming by time would remove the wrong one.
        Time = IncMinute(Time, -1);
        SmallRun();
    }
    EXPECT_EQ(Log->GetLogCount(), 25);
    // The trimmed run keeps its history row, marked as deleted and with LogID 0, so the success
    // ratio below still counts 26 runs.
    EXPECT_EQ(Ask("SELECT BuildID, LogID FROM JQBuildHistory WHERE Deleted"), first + "|0");
    EXPECT_EQ(Ask("SELECT count(*), sum(Message = 'first') FROM JQMessages"), "25|0");
    EXPECT_EQ(Log->GetBuildSuccessRatio(), (TBuildSuccessRatio{26, 0}));
    EXPECT_EQ(Log->GetBuildHistoryIDs(true, true).first(), first);
    EXPECT_FALSE(Log->GetBuildHistoryIDs(false, true).contains(first));
    // Even with a limit of 0, one log remains after the next run.
    Log->SetMaxEntries(0);
    SmallRun();
    EXPECT_EQ(Log->GetLogCount(), 1);
}

TEST_F(LogQueries, ClearingKeepsTheHistoryAndPackingShrinksTheFile)
{
    const QString run = SmallRun(QString(1'000'000, u'x'));
    const auto history = Create<TJQBuildHistoryCollection>();
    history->SetLogArchive(Log);
    // The lookup by ID ignores case.
    EXPECT_EQ(history->GetBuildHistoryItemByID(run.toLower()), Log->GetLatestBuildHistoryItem());
    history->ClearHistory();
    EXPECT_EQ(history->GetCount(), 0);
    EXPECT_TRUE(history->GetBuildHistoryItemByID(run)->GetDeleted());

    // The run is open while the file is packed, and must still take an action and its end
    // afterwards.
    StartRun();
    QStringList progress;
    Log->PackLogfile([&](const QString& text, int percent, bool) { progress.append(text + QString::number(percent)); });
    Act("A");
    EndRun();
    EXPECT_THAT(progress, ElementsAre("Packing Log File...0", "100"));
    EXPECT_LT(StatusOf(File).Size, 200'000);
    // A run with one action takes three rows: the run, its list and the action. The cleared run
    // had 1 to 3, so the second starts at 4, and packing does not renumber it.
    EXPECT_EQ(Ask("SELECT min(LogID), count(*) FROM JQLogItems"), "4|3");
}

TEST_F(LogQueries, ARestartContinuesItsRunAndDeletingThatSparesTheOneBetween)
{
    // The archive is still empty, so there is no run to continue.
    EXPECT_EQ(RaisedBy([&] { Log->Receiver_StartBuild({.IsRestart = true}); }),
              "Unable to find LogID of inserted record in StartBuild");
    StartRun("server");
    EndRun(false);
    const QString restarted = Latest();
    SmallRun("between");
    // The server project ID leads back to the failed run, past the newer one that has none. No
    // list is started again; the action goes to the "Main" of the first attempt.
    Log->Receiver_StartBuild({.ServerProjectID = "server", .IsRestart = true});
    Start("Again");
    Line("Again", "restarted");
    EndRun();
    EXPECT_EQ(Latest(), restarted);
    EXPECT_TRUE(Log->GetLatestBuildHistoryItem()->GetResult());

    Log->DeleteBuildLog(restarted);
    EXPECT_EQ(Ask("SELECT Message FROM JQMessages"), "between");
}

TEST_F(LogQueries, StatisticsCountFinishedRunsByBucket)
{
    using enum TBuildStatsType;
    // The dates sit on bucket edges: 3 January 2021 is a Sunday in ISO week 53 of 2020, and 1
    // January 2024 is a Monday in week 1.
    for (const auto& [time, result] : {std::pair{EncodeDateTime(2021, 1, 3, 0, 5, 0), true},
                                       {EncodeDateTime(2024, 1, 1, 23, 0, 0), false},
                                       {EncodeDateTime(2024, 3, 31, 23, 59, 0), true}}) {
        Time = time;
        SmallRun("line", result);
    }
    // Left unfinished, so it must not appear in the counts below.
    StartRun();

    EXPECT_EQ(Chart(Log->GetBuildHistoryStats(bsTimeOfDay, true, true)), "24 0:00=1/0 23:00=1/1");
    // With both flags false, successes and failures are both counted, as with both true.
    EXPECT_EQ(Chart(Log->GetBuildHistoryStats(bsDayOfWeek, false, false)), "7 Monday=0/1 Sunday=2/0");
    EXPECT_EQ(Chart(Log->GetBuildHistoryStats(bsByWeek, true, true)), "53 1=0/1 13=1/0 53=1/0");
    EXPECT_EQ(Chart(Log->GetBuildHistoryStats(bsByMonth, true, false)), "12 January=1/0 March=1/0");
    EXPECT_EQ(Chart(Log->GetBuildHistoryStats(bsByDay, false, true)),
              "1 " + DateToStr(EncodeDate(2024, 1, 1)) + "=0/1");
    // The end date covers its whole day: the run at 23:59 on 31 March counts here, and drops out
    // below where the range ends on 30 March.
    EXPECT_EQ(Log->GetBuildSuccessRatio(EncodeDate(2024, 1, 1), EncodeDate(2024, 3, 31)), (TBuildSuccessRatio{1, 1}));
    EXPECT_EQ(Log->GetBuildSuccessRatio(TDateTime(1), EncodeDate(2024, 3, 30)), (TBuildSuccessRatio{1, 1}));
    EXPECT_EQ(Log->GetActionCountOfLastGoodBuild(), 1);
}

TEST_F(LogQueries, ItemsAreFoundByParentAndByOutcome)
{
    SmallRun();
    // An item without an end is timed up to now, so the open run and "Busy" should both show about
    // one hour.
    Time = IncHour(Now(), -1);
    StartRun();
    const auto run = Log->GetLatestBuildHistoryItem();
    EXPECT_EQ(Titles(run->GetActionsInError(0)), "(null)");
    Act("Hidden", bsCompleted, {}, true);
    // Hidden like the one before, but its ignored error keeps it in the list even when hidden
    // items are left out.
    Act("Ignored", bsErrorIgnored, {}, true);
    for (const char* name : {"F1", "F2", "F3"})
        Act(name, bsError);
    Start("Busy");
    OpenGroup("Busy", "G");
    Line("Busy", "a\r\nb\nc", TStatusTag::Warning);

    const TJQLogItem list = run->GetLogItems(run->GetLogID(), false)->GetLogItem(0);
    EXPECT_EQ(list.LogItemType, TLogItemType::liActionList);
    // The list has not ended, yet its failed actions already show in its result.
    EXPECT_FALSE(list.Result);
    EXPECT_EQ(Titles(run->GetLogItems(list.LogID, false)), "Ignored F1 F2 F3 Busy");
    EXPECT_EQ(Titles(run->GetLogItems(list.LogID, true)), "Hidden Ignored F1 F2 F3 Busy");
    // A limit of 0 returns all failed actions, while 2 returns the first two.
    EXPECT_EQ(Titles(run->GetActionsInError(0)), "F1 F2 F3");
    EXPECT_EQ(Titles(run->GetActionsInError(2)), "F1 F2");
    EXPECT_EQ(Titles(run->GetLastErrorAction()), "F3");
    EXPECT_EQ(Titles(run->GetIgnoredActionsInError()), "Ignored");
    // "A" ran only in the earlier run, and the lookup stays within this one.
    EXPECT_EQ(Titles(run->GetLogsForAction("A")), "(null)");

    const TJQLogItem busy = run->GetLogsForAction("busy")->GetLogItem(0);
    EXPECT_EQ(run->GetLogItem(busy.LogID)->ParentLogID, list.LogID);
    EXPECT_NEAR(busy.GetRunTime().Days * 24, 1, 0.1);
    EXPECT_NEAR(run->GetRunTime().Days * 24, 1, 0.1);
    QStringList lines;
    const auto messages = run->GetMessagesForLogItem(busy.LogID);
    for (const TJQLogMessageItem& line : *messages)
        lines.append(line.Text + QString::number(int(line.StatusTag)));
    // The group start is stored as a line of its own, and the text is split at both "\r\n" and
    // "\n", each part keeping the warning status.
    EXPECT_THAT(lines, ElementsAre("@STARTGROUP@0@G0", "a2", "b2", "c2"));

    // The history item outlives the archive and then finds nothing, where it listed F1 to F3
    // before.
    Log.reset();
    EXPECT_EQ(Titles(run->GetActionsInError(0)), "(null)");
}

TEST_F(LogQueries, SearchIsLiteralAndBlindToCase)
{
    SmallRun("copy of another run");
    StartRun();
    for (const char* name : {"Copy", "100%", "1000", "Zip"})
        Act(name);
    Line("Zip", "it's a COPY of ÄRGER");
    // As wildcards, "%" would also find "1000" and "_" would let "1_0" match "100%". A prefix
    // limits the search to names or messages, and "message:" alone finds actions that have a
    // message.
    const std::pair<const char*, const char*> cases[] = {
        {"copy", "Copy Zip"}, {"ACTION:copy", "Copy"}, {"message:copy", "Zip"}, {"message:", "Zip"}, {"100%", "100%"},
        {"1_0", "(null)"},    {"ärger", "Zip"},        {"it's", "Zip"},         {"Main", "(null)"}};
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(Titles(Log->FindActionsWithDescription(Latest(), text)), expected) << text;
}

} // namespace Quillax::Test
