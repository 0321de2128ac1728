/*
 * Feeds the log archive the messages of a run by hand and compares the tables it leaves with what
 * writing each message at once would have given. The archive holds rows and lines back and writes
 * them in batches, partly on another thread, so the tests place reads, ends, stops and refused
 * rows at the points where that could show. A test opens a run with StartRun, sends starts, lines
 * and ends by action name, closes it with EndRun and then queries the file. The tests of failures
 * send their messages through AsTheReceiverDoes and look at the collected Reports.
 */
#include "LogFixture.h"

namespace Quillax::Test {

namespace {

/// Each row of the run's tree, without times: key, parent, action, original, instance, type, whether it has ended,
/// result, title, status, child errors.
constexpr const char* TreeQuery =
    "SELECT LogID, ParentID, ActionID, OriginalActionID, Instance, LogType, EndTime IS NOT NULL, Result, ItemName, "
    "Status, HasChildErrors FROM JQLogItems ORDER BY LogID";
constexpr const char* LinesQuery = "SELECT MessageID, ParentID, Message, Tag FROM JQMessages ORDER BY MessageID";

} // namespace

class LogWriter : public TLogFixture {
protected:
    // Fits only the first instance of an action that stands in the first pass of the list Main, as
    // these values are fixed.
    void ChildrenFailed(const QString& action)
    {
        Log->Receiver_ActionChildrenDone({.ActionID = action,
                                          .ActionInstance = 1,
                                          .TargetCurrentID = "Main",
                                          .ActionListInstance = 1,
                                          .HasChildErrors = true});
    }
    // An instance of -1 names no particular start: the row of D, which has instance 1, still gets
    // the title.
    void Retitle(const QString& action, const QString& title, int instance = 1)
    {
        Log->Receiver_SetActionLogTitle({.ActionID = action, .ActionInstance = instance, .LogTitle = title});
    }
    /// Hands a failure to the archive's recovery, as the receiver does.
    void AsTheReceiverDoes(const std::function<void()>& write)
    {
        try {
            write();
        } catch (const std::exception& error) {
            // The exception ends here. What followed the failing call inside write is skipped, and
            // the test goes on to EndRun with the recovered archive, just as further messages of a
            // real run would reach it.
            Log->RecoverFromBrokenLogFile(error);
        }
    }
    /// What may come first after a row was refused: each writes what was held back before it.
    auto NextUsesOfTheLog(const QString& action)
    {
        // The action is captured by copy, since the loops go on calling these entries when the
        // string made for the argument is gone. The reader has no recovery around it; the callers
        // run each entry inside AsTheReceiverDoes, which covers it.
        return std::to_array<std::pair<const char*, std::function<void()>>>({
            {"the next statement", [this, action] { AsTheReceiverDoes([&] { Retitle(action, "new title"); }); }},
            {"a reader", [this] { Log->GetLogItems(Latest(), 1, true); }},
            {"the commit", [this] { AsTheReceiverDoes([this] { Log->Receiver_CommitLog(); }); }},
        });
    }
    void ActWithLine(const QString& action, const QString& line)
    {
        Start(action);
        Line(action, line);
        End(action);
    }
    /// What a refused row leaves: the table's sequence no further than its largest key, and the run with the end that
    /// it reached all the same, which is no killed run's.
    void ExpectTheRunEndedAndNoKeyUsedUp()
    {
        // The sequence table keeps the highest key handed out, so the two are equal only if the
        // rows dropped with the refused one used up no numbers.
        EXPECT_EQ(Ask("SELECT seq = (SELECT max(LogID) FROM JQLogItems) FROM sqlite_sequence "
                      "WHERE name = 'JQLogItems'"),
                  "1");
        EXPECT_EQ(Ask("SELECT EndTime = StartTime, Result, BuildStopped FROM JQBuildHistory WHERE NOT Deleted"),
                  "1|1|0");
    }
    /// The running action's row, as a reader of the archive finds it.
    TJQLogItem RowOf(const QString& action)
    {
        // Works for an action started once in the latest run; a second row for it, such as one
        // added for its end, fails the count.
        const auto items = Log->GetLogsForAction(Latest(), action);
        EXPECT_EQ(items->GetCount(), 1);
        return items->GetLogItem(0);
    }
};

TEST_F(LogWriter, KeepsTheTreeThatEachMessageWouldHaveWrittenAtOnce)
{
    // Keys are given in the order of the starts: 1 project, 2 Main, 3 P, 4 C1, 5 C2, 6 D, 7 e.
    // Everything that comes later for an action, be it a title, an end or child errors, has to
    // change that row and add none.
    StartRun();
    Start("P");
    Line("P", "p1");
    Start("C1", "P");
    Line("C1", "c1");
    OpenGroup("C1", "g");
    Line("C1", "in group");
    CloseGroup("C1", TStatusTag::Warning);
    End("C1");
    Start("C2", "P");
    Retitle("C2", "second child");
    End("C2", bsError);
    ChildrenFailed("P");
    Retitle("P", "parent");
    End("P", bsErrorIgnored);
    Act("D");
    Retitle("D", "all of D", -1);
    // Sent without an original ID, which leaves that column empty in row 7, where the other
    // actions have theirs. IDs are stored in capitals, so "e" is found as "E".
    Log->Receiver_StartAction(
        {.ActionID = "e", .ActionInstance = 1, .ActionLogTitle = "E", .TargetCurrentID = "Main", .TargetInstance = 1});
    // This action gets two ends. The line between them must still land under row 7, and the second
    // end must leave the row as one completed action.
    Log->Receiver_EndAction({{Time}, "e", 1, true, bsCompleted, false, {}, "Main", {}, 1}, true);
    Line("e", "after its group ended");
    End("e");
    EndRun(false);

    EXPECT_EQ(Ask(TreeQuery), "1|||||1|1|0|Project||\n"
                              "2|1|MAIN||1|2|1|0|Main||1\n"
                              "3|2|P|P|1|3|1|1|parent|7|1\n"
                              "4|3|C1|C1|1|3|1|1|C1|5|\n"
                              "5|3|C2|C2|1|3|1|0|second child|6|\n"
                              "6|2|D|D|1|3|1|1|all of D|5|\n"
                              "7|2|E||1|3|1|1|E|5|");
    EXPECT_EQ(Ask(LinesQuery), "1|3|p1|0\n"
                               "2|4|c1|0\n"
                               "3|4|@STARTGROUP@0@g|2\n"
                               "4|4|in group|0\n"
                               "5|4|@ENDGROUP|2\n"
                               "6|7|after its group ended|0");
    // Holding rows back must not reserve keys: seven rows, so the sequence stands at 7.
    EXPECT_EQ(Ask("SELECT seq FROM sqlite_sequence WHERE name = 'JQLogItems'"), "7");
}

TEST_F(LogWriter, KeepsTheRowsAndLinesOfBranchesThatRunSideBySide)
{
    StartRun();
    Start("Group");
    Start("A", "Group");
    Start("B", "Group");
    Line("A", "a1");
    Line("B", "b1");
    End("A");
    // C starts when A has ended and B is still running. The next line, b2, belongs to row 5
    // although row 6 is the newest, so lines have to find their row by action and not by the
    // latest start.
    Start("C", "Group");
    Line("B", "b2");
    End("B", bsError);
    Line("C", "c1");
    End("C");
    End("Group");
    EndRun();

    // B fails, yet Group keeps result 1 and an empty child error column, because no message said
    // otherwise. The archive stores what it is told and works nothing out from the children.
    EXPECT_EQ(Ask(TreeQuery), "1|||||1|1|1|Project||\n"
                              "2|1|MAIN||1|2|1|1|Main||\n"
                              "3|2|GROUP|GROUP|1|3|1|1|Group|5|\n"
                              "4|3|A|A|1|3|1|1|A|5|\n"
                              "5|3|B|B|1|3|1|0|B|6|\n"
                              "6|3|C|C|1|3|1|1|C|5|");
    EXPECT_EQ(Ask(LinesQuery), "1|4|a1|0\n2|5|b1|0\n3|5|b2|0\n4|6|c1|0");
}

TEST_F(LogWriter, ActionsBeyondWhatOneStatementTakesAreAllWrittenWithTheirEnds)
{
    StartRun();
    // With 32 rows to a batch, 70 actions fill two and leave a rest for the end of the run. The
    // project and its list take keys 1 and 2, so the actions have 3 to 72.
    for (int action = 0; action < 70; ++action)
        Act(QString::number(action));
    EndRun();
    EXPECT_EQ(Ask("SELECT count(*), min(LogID), max(LogID), sum(EndTime IS NOT NULL), sum(Status = 5) FROM JQLogItems "
                  "WHERE LogType = 3"),
              "70|3|72|70|70");
}

TEST_F(LogWriter, AGroupStartTakesTheTagOfItsEndWhetherItsLinesAreWrittenByThenOrNot)
{
    StartRun();
    Start("A");
    OpenGroup("A", "outer");
    OpenGroup("A", "inner");
    Line("A", "short");
    CloseGroup("A", TStatusTag::Warning);
    // The inner group ends while its start, message 2, is still held back. These 70 lines bring
    // the count to 74, beyond the 64 of a batch, so the outer start is in the file by the time its
    // end arrives and has to be changed there.
    for (int line = 0; line < 70; ++line)
        Line("A", "long");
    CloseGroup("A", TStatusTag::Error);
    // A group that is never closed keeps the tag 0 of its start.
    OpenGroup("A", "left open");
    End("A");
    EndRun();
    EXPECT_EQ(Ask("SELECT MessageID, Message, Tag FROM JQMessages WHERE Message LIKE '@%' ORDER BY MessageID"),
              "1|@STARTGROUP@0@outer|3\n"
              "2|@STARTGROUP@0@inner|2\n"
              "4|@ENDGROUP|2\n"
              "75|@ENDGROUP|3\n"
              "76|@STARTGROUP@0@left open|0");
}

TEST_F(LogWriter, ALineOfMillionsOfCharactersIsWrittenAtOnceAndEndsUpAsAShortOneWould)
{
    // It goes to the file before its action, group and run end, which then change the rows written already.
    const QString list = u"/base/folder/file.txt, Size:0\r\n"_s.repeated(40'000) + u"last"_s;
    StartRun();
    Start("P");
    Start("A", "P");
    OpenGroup("A", "Found 40001 files");
    Line("A", list);
    CloseGroup("A", TStatusTag::Warning);
    Line("A", "after");
    End("A", bsError);
    End("P");
    EndRun(false);

    EXPECT_EQ(Ask(TreeQuery), "1|||||1|1|0|Project||\n"
                              "2|1|MAIN||1|2|1|0|Main||\n"
                              "3|2|P|P|1|3|1|1|P|5|\n"
                              "4|3|A|A|1|3|1|0|A|6|");
    // The difference in length counts the characters of the line breaks: 40,000 pairs make 80,000,
    // so none was lost or changed. The 31 in the first row is the 14 characters of the marker and
    // the 17 of the group's title.
    EXPECT_EQ(Ask("SELECT MessageID, ParentID, length(Message), substr(Message, 1, 14), Tag, "
                  "length(Message) - length(replace(Message, char(13, 10), '')) FROM JQMessages ORDER BY MessageID"),
              QString("1|4|31|@STARTGROUP@0@|2|0\n2|4|%1|/base/folder/f|0|80000\n3|4|9|@ENDGROUP|2|0\n4|4|5|after|0|0")
                  .arg(list.size()));
}

TEST_F(LogWriter, AReaderSeesTheRunningActionAndItsEndOnceItComes)
{
    StartRun();
    Start("A");
    Line("A", "one");
    // This read comes in the middle of the action, so row and line must be visible while they may
    // still be held back. The same LogID after the end shows that the end went into the row
    // already read.
    const TJQLogItem running = RowOf("A");
    EXPECT_TRUE(running.EndTime.IsZero());
    EXPECT_EQ(running.Status, bsRunning);
    EXPECT_EQ(Log->GetMessagesForLogItem(Latest(), running.LogID)->GetLogMessageItem(0).Text, "one");

    End("A", bsError);
    const TJQLogItem ended = RowOf("A");
    EXPECT_EQ(ended.LogID, running.LogID);
    EXPECT_EQ(ended.EndTime, Time);
    EXPECT_EQ(ended.Status, bsError);
    EXPECT_FALSE(ended.Result);
    EndRun();
}

TEST_F(LogWriter, KeysAreNeverGivenTwiceEvenWhenTheNewestRowsAreGone)
{
    StartRun();
    Act("A");
    // Deletes the running run's rows, 1 to 3, while it goes on. B must then get 4, not a key that
    // a reader may still hold for a deleted row, and the next run goes on with 5 to 7.
    Log->DeleteBuildLog(Latest());
    Act("B");
    EndRun();
    EXPECT_EQ(Ask("SELECT LogID, ActionID FROM JQLogItems"), "4|B");
    SmallRun();
    EXPECT_EQ(Ask("SELECT group_concat(LogID) FROM (SELECT LogID FROM JQLogItems ORDER BY LogID)"), "4,5,6,7");
}

TEST_F(LogWriter, ARunThatStopsInMidActionKeepsWhatWasWritten)
{
    const auto stops = std::to_array<std::pair<const char*, std::function<void(TJQLogArchive&)>>>({
        {"closed", [](TJQLogArchive& log) { log.Close(); }},
        {"killed", [](TJQLogArchive& log) { log.Receiver_TerminateBuildNOW(); }},
    });
    for (const auto& [name, stop] : stops) {
        SCOPED_TRACE(name);
        Log->Clear();
        StartRun();
        Act("A");
        Start("B");
        Line("B", "half");
        stop(*Log);
        // Closing needs the file opened again before the check, so there the rows must have
        // reached it by the time of Close.
        if (!Log->GetIsOpen()) {
            ASSERT_TRUE(Log->Open(File, false));
        }
        // B keeps no end and the status of a running action, which tells it from A, completed
        // before the stop.
        EXPECT_EQ(Ask("SELECT ActionID, EndTime IS NOT NULL, Status FROM JQLogItems WHERE LogType = 3"),
                  "A|1|5\nB|0|3");
        EXPECT_EQ(Ask("SELECT Message FROM JQMessages"), "half");
    }
}

TEST_F(LogWriter, ARefusedRowFailsItsRunJustAsItWouldHaveAlone)
{
    const auto readers = NextUsesOfTheLog("B");
    for (const auto& [name, reader] : readers) {
        SCOPED_TRACE(name);
        Log->Clear();
        Reports.clear();
        StartRun();
        Act("A");
        Line("A", "kept");
        Start("B");
        Line("B", "kept too");
        // The second start of A may be taken without an error and be refused only when it is
        // written, at the latest by the entry called last. What was sent before it stays; what was
        // sent after it goes, also the start of C, which is valid in itself.
        AsTheReceiverDoes([&] {
            Start("A"); // Its second start with the same instance
            Line("A", "lost");
            Act("C");
            Line("C", "lost too");
            reader();
        });
        EndRun();

        ASSERT_EQ(Reports.size(), 1);
        EXPECT_THAT(Reports[0], HasText("UNIQUE constraint failed"));
        // The report gives the reason but not the statement that failed.
        EXPECT_THAT(Reports[0], Not(HasText("SQL")));
        EXPECT_EQ(Ask("SELECT ActionID FROM JQLogItems WHERE LogType = 3"), "A\nB");
        EXPECT_EQ(Ask("SELECT Message FROM JQMessages"), "kept\nkept too");
        ExpectTheRunEndedAndNoKeyUsedUp();
    }
}

// A batch of 32 rows or 64 lines is written on another thread while the next gathers.

TEST_F(LogWriter, AReaderSeesTheRowsAndLinesOfBatchesBeingWrittenAhead)
{
    StartRun();
    for (int action = 0; action < 100; ++action)
        ActWithLine(QString::number(action), "line " + QString::number(action));
    // Actions 31 and 63 lie about the ends of the first two batches of 32, and 99 is in the rest
    // that is still gathering.
    for (const QString& action : {u"31"_s, u"63"_s, u"99"_s}) {
        SCOPED_TRACE(action.toStdString());
        const TJQLogItem row = RowOf(action);
        EXPECT_EQ(row.Status, bsCompleted);
        EXPECT_EQ(Log->GetMessagesForLogItem(Latest(), row.LogID)->GetLogMessageItem(0).Text, "line " + action);
    }
    EndRun();
    EXPECT_EQ(Ask("SELECT count(*), sum(EndTime IS NOT NULL) FROM JQLogItems WHERE LogType = 3"), "100|100");
    // Compares each line with the ID of the action it hangs under, so a line written with the key
    // of a neighbouring row is noticed even when all counts are right.
    EXPECT_EQ(Ask("SELECT count(*), sum(Message = 'line ' || (SELECT ActionID FROM JQLogItems WHERE LogID = "
                  "JQMessages.ParentID)) FROM JQMessages"),
              "100|100");
}

TEST_F(LogWriter, ARefusedRowInABatchWrittenAheadFailsItsRunJustAsItWouldHaveAlone)
{
    for (const auto& [name, next] : NextUsesOfTheLog("50")) {
        SCOPED_TRACE(name);
        Log->Clear();
        Reports.clear();
        StartRun();
        // Forty actions fill one batch and begin the next, so the refused row shares its batch
        // with rows that must be kept. The batch can neither be kept nor dropped as a whole.
        for (int action = 0; action < 40; ++action)
            ActWithLine(QString::number(action), "kept");
        AsTheReceiverDoes([&] {
            ActWithLine("7", "lost"); // Its second start with the same instance
            for (int action = 40; action < 80; ++action)
                ActWithLine(QString::number(action), "lost too");
            next();
        });
        EndRun();

        ASSERT_EQ(Reports.size(), 1);
        EXPECT_THAT(Reports[0], HasText("UNIQUE constraint failed"));
        // Actions 0 to 39 remain, all ended, and 7 is there once with its first start.
        EXPECT_EQ(Ask("SELECT count(DISTINCT ActionID), max(CAST(ActionID AS INTEGER)), sum(EndTime IS NOT NULL) "
                      "FROM JQLogItems WHERE LogType = 3"),
                  "40|39|40");
        EXPECT_EQ(Ask("SELECT count(*), min(Message = 'kept') FROM JQMessages"), "40|1");
        ExpectTheRunEndedAndNoKeyUsedUp();
    }
}

TEST_F(LogWriter, ARefusedRowAfterLinesOfAnEarlierRowTakesItsOwnLinesAlongWrittenAheadOrNot)
{
    for (const auto& [name, next] : NextUsesOfTheLog("B")) {
        SCOPED_TRACE(name);
        Log->Clear();
        Reports.clear();
        StartRun();
        Start("A");
        for (int line = 0; line < 40; ++line)
            Line("A", "kept");
        ChildrenFailed("A"); // Writes the row of A, and leaves its lines held back
        End("A");
        AsTheReceiverDoes([&] {
            Start("A"); // Its second start with the same instance
            // The 40 lines held back and the first 24 of these make up one batch of 64, which is
            // then written ahead. Both starts of A have the same ID and instance, so only the key
            // of the row tells the kept lines from the lost.
            for (int line = 0; line < 64; ++line)
                Line("A", "lost");
            next();
        });
        EndRun();

        ASSERT_EQ(Reports.size(), 1);
        EXPECT_THAT(Reports[0], HasText("UNIQUE constraint failed"));
        EXPECT_EQ(Ask("SELECT count(*), min(Message = 'kept') FROM JQMessages"), "40|1");
    }
}

TEST_F(LogWriter, ARefusedLineInABatchWrittenAheadLeavesTheRowsThatWereStartedByThen)
{
    // What an outside tool may have added to the file.
    Sql(File, "CREATE TRIGGER Refuse BEFORE INSERT ON JQMessages WHEN NEW.Message = 'refused' "
              "BEGIN SELECT RAISE(ABORT, 'refused by the trigger'); END");
    // C is never started here; its title serves only as a further statement that makes the archive
    // write what it holds.
    for (const auto& [name, next] : NextUsesOfTheLog("C")) {
        SCOPED_TRACE(name);
        Log->Clear();
        Reports.clear();
        StartRun();
        Start("A");
        Line("A", "refused");
        for (int line = 1; line < 40; ++line)
            Line("A", "lost");
        End("A");
        Start("B");
        AsTheReceiverDoes([&] {
            // With the 40 lines of A these 24 fill the batch of 64. The end of B is sent after
            // that and is lost, while the rows of A and B and the end of A, sent earlier, stay.
            for (int line = 0; line < 24; ++line)
                Line("B", "lost too");
            End("B");
            next();
        });
        EndRun();

        ASSERT_EQ(Reports.size(), 1);
        EXPECT_THAT(Reports[0], HasText("refused by the trigger"));
        EXPECT_EQ(Ask("SELECT ActionID, EndTime IS NOT NULL FROM JQLogItems WHERE LogType = 3"), "A|1\nB|0");
        EXPECT_EQ(Ask("SELECT count(*) FROM JQMessages"), "0");
    }
}

} // namespace Quillax::Test
