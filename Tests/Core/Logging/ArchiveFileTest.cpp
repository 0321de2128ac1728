/*
 * Takes a log archive through the life of its file: creation, refused names and locks, a killed
 * process, corruption, upgrade, SaveAs, read-only use and commits. The tests write through `Log`
 * and the run helpers, then look at the file from outside with SQL, shell commands or its raw
 * bytes. Those that break or rewrite the file close the log first, reopen it, and compare the file
 * and the notices gathered in `Reports`. Child processes are used where a lock, a signal or a
 * process ID matters. `LogWithRuns` adds logs with enough pages of messages for one in the middle
 * to be damaged.
 */
#include "LogFixture.h"

#include "Core/Logging/ArchiveDB.h"
#include "Core/Logging/LogErrors.h"
#include "Core/Logging/LogUtils.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Storage/Sqlite.h"
#include "Platform/System/Settings.h"
#include "Platform/Threads/ManualClock.h"
#include "Support/ChangedSettings.h"
#include "Support/Sandbox.h"

#include <sqlite3.h>

#include <csignal>
#include <functional>
#include <optional>

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Quillax::Test {

using LogFile = TLogFixture;

TEST_F(LogFile, ANewOneHasTheTablesAndItsVersion)
{
    EXPECT_EQ(Ask("SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE 'JQ%' ORDER BY 1"),
              "JQAdmin\nJQBuildHistory\nJQLogItems\nJQMessages");
    // The rows of both statements come back as one text, columns parted by a bar and rows by a
    // line break. Journal mode `delete` means a rollback journal, so there are no write-ahead
    // files that could outlive a closed log.
    EXPECT_EQ(Ask("SELECT * FROM JQAdmin; PRAGMA journal_mode"), "Version|109\ndelete");
    EXPECT_TRUE(Folder.Exists("p.ov5lck"));
    Log->Close();
    // Closing removes the lock file too, so the log is alone in its folder. The queries after it
    // show that a closed log answers with nought and null instead of raising.
    EXPECT_EQ(ShellOutput("ls " + ShellWord(Folder.Path())).trimmed(), "p.log5");
    EXPECT_EQ(Log->GetLogCount(), 0);
    EXPECT_EQ(Log->GetLatestBuildHistoryItem(), nullptr);
}

/// What a new log file is made of.
QString MakeUp(const QString& file)
{
    // The `sql` column holds the text of each CREATE statement, so even a changed column order
    // shows when two results are compared. Sorting by name keeps the order in which the tables
    // were made out of the comparison.
    return Sql(file, "PRAGMA page_size; SELECT * FROM JQAdmin; SELECT type, name, tbl_name, sql FROM sqlite_master "
                     "ORDER BY name; PRAGMA journal_mode; PRAGMA integrity_check");
}

TEST_F(LogFile, OneMadeFromTablesPreparedAsideIsTheSameAndTakesRuns)
{
    const QString prepared = Folder / "prepared.log5";
    const QString built = MakeUp(File);
    PrepareLogTables();
    Log->Close();
    ASSERT_TRUE(Log->Open(prepared, false));
    EXPECT_EQ(MakeUp(prepared), built);
    // Two equally wrong files would also compare equal, so the beginning of the text is pinned as
    // well: pages of 8192 bytes and version 109.
    EXPECT_THAT(built, HasText("8192\nVersion|109\n"));

    // Each preparation serves one file, and the next new file makes its tables itself.
    SmallRun("from the prepared tables");
    EXPECT_EQ(Sql(prepared, "SELECT Message FROM JQMessages"), "from the prepared tables");
    Log->Close();
    ASSERT_TRUE(Log->Open(Folder / "next.log5", false));
    EXPECT_EQ(MakeUp(Folder / "next.log5"), built);
}

TEST_F(LogFile, AForkedChildMakesTheTablesItselfWhileItsParentPreparesSome)
{
    PrepareLogTables();
    // A fork copies the calling thread alone, so work that another thread of the parent has begun
    // goes no further in the child, and waiting for it there would hang. The child leaves by
    // `_exit`, which skips the exit handlers and static destructors it shares with the test
    // program.
    const pid_t child = fork();
    if (child == 0)
        _exit(Create<TJQLogArchive>()->Open(Folder / "child.log5", false) ? 0 : 1);
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(MakeUp(Folder / "child.log5"), MakeUp(File));
    Log->Close();
    ASSERT_TRUE(Log->Open(Folder / "parent.log5", false));
    EXPECT_EQ(MakeUp(Folder / "parent.log5"), MakeUp(File));
}

/// Runs `body` in a child that is the first process of a process namespace of its own, and gives its exit code, or
/// -1 where it has not ended within 30 s.
int InOwnProcessNamespace(const std::function<int()>& body)
{
    // Two forks are needed, since `unshare(CLONE_NEWPID)` leaves its caller where it is and puts
    // the children forked afterwards into the new namespace. The first of those is its process 1.
    const pid_t forker = fork();
    if (forker == 0) {
        if (unshare(CLONE_NEWPID) != 0)
            _exit(126);
        const pid_t first = fork();
        if (first == 0)
            _exit(body());
        int status = -1;
        // `waitpid` gives 0 while the child still runs, so 3000 waits of 10 ms make the 30 s.
        // Until it ends, `status` stays -1, which WIFEXITED does not take for an exit.
        for (int tries = 0; tries < 3000 && waitpid(first, &status, WNOHANG) == 0; ++tries)
            usleep(10'000);
        if (!WIFEXITED(status)) {
            kill(first, SIGKILL);
            _exit(255);
        }
        _exit(WEXITSTATUS(status));
    }
    int status = -1;
    waitpid(forker, &status, 0);
    // Exit code 255 is kept for a child that did not end. Nested calls agree on it: an inner -1
    // passed to `_exit` becomes 255, which the outer call turns into -1 again.
    return WIFEXITED(status) && WEXITSTATUS(status) != 255 ? WEXITSTATUS(status) : -1;
}

// Both are process 1 of their namespaces, so their process IDs cannot tell the child from the parent.
TEST_F(LogFile, AChildInANewProcessNamespaceMakesTheTablesItselfWhileItsParentPreparesSome)
{
    const QString file = Folder / "nested.log5";
    const QString parents = Folder / "parent.log5";
    EXPECT_EQ(InOwnProcessNamespace([&] {
                  PrepareLogTables();
                  const int child =
                      InOwnProcessNamespace([&] { return Create<TJQLogArchive>()->Open(file, false) ? 0 : 1; });
                  // The parent's are still there for it, and taking them ends their thread before the process ends.
                  return child != 0 ? child : Create<TJQLogArchive>()->Open(parents, false) ? 0 : 1;
              }),
              0);
    // A failed expectation inside a child would not reach this process, so the children answer by
    // exit code alone and their files are compared here.
    EXPECT_EQ(MakeUp(file), MakeUp(File));
    EXPECT_EQ(MakeUp(parents), MakeUp(File));
}

TEST_F(LogFile, NamesAreCheckedAndSanitised)
{
    Folder.Write("x.txt", "kept");
    // The extension is checked before the file is touched, so a stranger's text file keeps its
    // content.
    EXPECT_FALSE(Log->Open(Folder / "x.txt", false));
    EXPECT_EQ(Log->GetErrorMessage(), "Log files must have extension : .log5");
    EXPECT_EQ(Folder.Read("x.txt"), "kept");
    EXPECT_FALSE(Log->Open(Folder / "missing/p.log5", false));
    EXPECT_THAT(Log->GetErrorMessage(), HasText("Unable to open log file p\r\n"));

    // The older extension is taken in any case of letters, and `#` becomes an underscore. The file
    // opened is thus not the one asked for, and a caller learns its name from `GetFileName`.
    EXPECT_TRUE(Log->Open(Folder / "run #1.LOG4", false));
    EXPECT_EQ(Log->GetFileName(), Folder / "run _1.LOG4");
    // The folder keeps its space and dot. In the name the extension goes, and each of `-`, space,
    // `é` and `.` becomes one underscore: `a-b é.c` gives `a_b___c`.
    EXPECT_EQ(SanitiseTextOld("/My Logs.d/a-b é.c.log5"), "/My Logs.d/a_b___c");
}

TEST_F(LogFile, OneThatIsInUseIsRefusedAndLeftAlone)
{
    SmallRun();
    Folder.Read("p.log5"); // Closing a descriptor loses SQLite's own lock.
    // With SQLite's lock gone, what keeps others out is the lock on the separate file. `flock -n`
    // fails at once when another process holds it.
    EXPECT_NE(Shell("flock -n " + ShellWord(Folder / "p.ov5lck") + " true").ExitCode, 0);

    const auto second = Create<TJQLogArchive>();
    EXPECT_FALSE(second->Open(File, false));
    EXPECT_EQ(second->GetErrorMessage(), "Log file is locked by another Orvanta instance");
    EXPECT_EQ(RaisedBy([&] { CheckLogFileIsNotLocked(File); }), second->GetErrorMessage());
    // A log found broken would be moved to this name, so its absence shows that a locked log is
    // not mistaken for a corrupt one.
    EXPECT_FALSE(Folder.Exists("p.1.log5"));

    ASSERT_TRUE(second->Open(Folder / "q.log5", false));
    // Leave to overwrite does not extend to a log that is in use, and the count below shows that
    // its run is still there.
    EXPECT_THAT(RaisedBy([&] { second->SaveAs(File, true); }), HasText("locked by another"));
    EXPECT_EQ(Log->GetLogCount(), 1);
}

TEST_F(LogFile, AKilledProcessLeavesItsEarlierRuns)
{
    Log->Close();
    const auto dieInMidRun = [&] {
        Log->Open(File, false);
        SmallRun();
        // The clock stands still, so the commit that falls due after two seconds does not come and
        // the whole second run stays in one transaction.
        const TManualClock neverCommits;
        StartRun();
        Start("A");
        // 200 lines of 100,000 characters make some 20 MB. SQLite has to write part of it into the
        // database file before any commit, which is what makes the journal necessary for undoing
        // it.
        for (int count = 0; count < 200; ++count) // More than the page cache holds.
            Line("A", QString(100'000, u'x'));
        raise(SIGKILL);
    };
    EXPECT_EXIT(dieInMidRun(), testing::KilledBySignal(SIGKILL), "");
    // A journal left behind proves that the process died in the middle of writing. Without it the
    // rest of the test would show nothing.
    ASSERT_TRUE(Folder.Exists("p.log5-journal"));

    // SQLite rolls the unfinished transaction back from the journal when the file is next read.
    // The message of the committed run stays, and no notice is raised, since this is not
    // corruption.
    ASSERT_TRUE(Log->Open(File, false));
    EXPECT_EQ(Ask("PRAGMA integrity_check; SELECT Message FROM JQMessages"), "ok\nline");
    EXPECT_THAT(Reports, ElementsAre());
}

TEST_F(LogFile, ABrokenOneIsMovedAsideAndReported)
{
    // Five ways to be broken: no database at all, a missing table, a missing column, no version
    // row, and a file that claims version 6 but lacks a column of its item table.
    const std::vector<std::function<void()>> breakers = {
        [&] { Folder.Write("p.log5", "rubbish, and enough of it to be more than a header"); },
        [&] { Ask("DROP TABLE JQLogItems"); }, [&] { Ask("ALTER TABLE JQMessages DROP COLUMN Tag"); },
        [&] { Ask("DELETE FROM JQAdmin"); },
        [&] { Ask("UPDATE JQAdmin SET IntValue = 6; ALTER TABLE JQLogItems RENAME COLUMN LogID TO Other"); }};
    for (const auto& breakFile : breakers) {
        Log->Close();
        breakFile();
        const std::string broken = Folder.Read("p.log5");
        // Each round adds one notice, so their number gives the next free name: `p.1.log5` in the
        // first round, `p.2.log5` in the second. Earlier files are not overwritten.
        const QString newName = "p." + QString::number(Reports.size() + 1) + ".log5";
        ASSERT_TRUE(Log->Open(File, false));
        EXPECT_TRUE(Folder.Read(newName) == broken);
        EXPECT_THAT(Reports.last(), HasText("The log file p.log5 is corrupt."));
        EXPECT_THAT(Reports.last(), HasText("will be renamed to " + Folder / newName));
        SmallRun();
        EXPECT_EQ(Log->GetLogCount(), 1);
    }
}

TEST_F(LogFile, TheNoticeOfABrokenOneAsksToWriteOnlyWhereThereIsAnAddress)
{
    const auto noticeOfBreaking = [&] {
        Log->Close();
        Folder.Write("p.log5", "rubbish, and enough of it to be more than a header");
        EXPECT_TRUE(Log->Open(File, false));
        return Reports.last();
    };
    EXPECT_EQ(
        noticeOfBreaking(),
        "An error occurred while running : Unable to open log file p file is not a database\r\nThe log file p.log5 is corrupt.\r\n"
        "The corrupt log file will be renamed to " +
            Folder / "p.1.log5");
    // Set after the first notice was checked, so that one is made without an address and ends with
    // the new file name.
    const TChangedSettings address([](TSettings& settings) { settings.SupportAddress = "help@quillax.test"; });
    EXPECT_THAT(noticeOfBreaking().split(CRLF).last(),
                "Please send the renamed file, with a description of the error, to help@quillax.test");
}

TEST_F(LogFile, AFailureToWriteIsToldOnOneLineThatSaysWhyWithoutTheStatement)
{
    // The reasons come by different ways: the first is worded for its error code and not taken
    // from the message, the second is the error's third argument, without the statement, and the
    // third is the message with its line break turned into a space.
    const std::pair<std::function<void()>, QString> failures[] = {
        {[] {
             throw ESqlError(SQLITE_FULL, "Exception class : ESqlError\r\ndatabase or disk is full\r\nSQL : INSERT "
                                          "INTO JQLogItems (BuildID, ActionID) VALUES (?, ?), (?, ?)");
         },
         "the disk is full"},
        {[] { throw ESqlError(SQLITE_IOERR, "disk I/O error : UPDATE JQLogItems SET EndTime = ?", "disk I/O error"); },
         "disk I/O error"},
        {[] { throw EJQLogErrorException("Unable to find parent id of action.\r\nActionID: a"); },
         "Unable to find parent id of action. ActionID: a"},
    };
    for (const auto& [fail, reason] : failures) {
        try {
            fail();
        } catch (const std::exception& error) {
            // False means that the file was not replaced. The failure is reported all the same,
            // once for each error.
            EXPECT_FALSE(Log->RecoverFromBrokenLogFile(error));
        }
        EXPECT_EQ(Reports.last(), "The log file p.log5 could not be written, and may be incomplete: " + reason);
    }
    EXPECT_EQ(Reports.size(), std::size(failures));
}

/// Writes bytes that no page holds over a page of the messages in the middle of the closed file, which opening the
/// file does not read, and gives what the file then holds.
std::string DamageAMessagePage(TScratchFolder& folder, const QString& name)
{
    // `dbstat` lists the pages of each table. Skipping half of the leaf pages picks one in the
    // middle: of ten, the offset is 5 and the sixth is taken.
    const QString pages = "FROM dbstat WHERE name = 'JQMessages' AND pagetype = 'leaf'";
    const int page = Sql(folder / name, "SELECT pageno " + pages +
                                            " ORDER BY pageno LIMIT 1 OFFSET (SELECT count(*) / 2 " + pages + ")")
                         .toInt();
    const int pageSize = Sql(folder / name, "PRAGMA page_size").toInt();
    // Page 1 holds the file header and the schema, where damage would show at once. An answer
    // without a row would read as 0 and fail here too.
    EXPECT_GT(page, 1);
    std::string bytes = folder.Read(name);
    std::uint32_t noise = 12345;
    // Pages count from 1, so page 5 of 8192 bytes begins at byte 32,768. The 4096 bytes of noise
    // cover the page's own header, and the fixed seed makes them the same in each run.
    const std::size_t start = std::size_t(page - 1) * std::size_t(pageSize);
    for (std::size_t at = start; at < start + 4096; ++at)
        bytes[at] = char((noise = noise * 1103515245 + 12345) >> 24);
    folder.Write(name, bytes);
    return bytes;
}

class LogWithRuns : public TLogFixture {
protected:
    /// Runs whose lines fill some pages of messages.
    void FillIt()
    {
        // 40 messages of 300 characters are 12,000 bytes, more than one page of 8192 can hold, so
        // there is more than one leaf to choose from.
        for (int run = 0; run < 40; ++run)
            SmallRun(QString(300, QChar(u'a' + run % 26)));
    }

    /// How a log of some size was last used before a page of it was damaged.
    struct TUse {
        const char* Case;
        int Filler;                   ///< Rows of a kilobyte added after the runs: 5,000 make 5 MB.
        std::int64_t CheckedEachTime; ///< The setting `LogSizeCheckedEachTime`.
        bool OpenedToday;             ///< Written into already today, so that a large log counts as checked.
    };
    static constexpr std::int64_t ByDefault = std::int64_t(64) << 20;
    // The 5 MB of filler lie above the 1 MiB limit of the second case and below the default 64 MiB
    // of the third. A log above its limit that was already opened today is left to the export
    // test.
    static constexpr TUse Uses[] = {
        {"small", 0, ByDefault, false},
        {"large, on its first use of the day", 5000, 1 << 20, false},
        {"of some megabytes, checked today", 5000, ByDefault, true},
    };

    /// Fills the log as `use` says, damages a page in the middle of it and gives what the file then holds.
    std::string DamagedAfter(const TUse& use)
    {
        CheckLimit.reset();
        CheckLimit.emplace([&](TSettings& settings) { settings.LogSizeCheckedEachTime = use.CheckedEachTime; });
        Log->Close();
        // Messages and every admin row but the version go, so that nothing noted by an earlier use
        // bears on this one.
        Ask("DELETE FROM JQMessages; DELETE FROM JQAdmin WHERE Property != 'Version'");
        Log->Open(File, false);
        FillIt();
        Log->Close();
        // The rows are written while the log is closed, so adding them does not count as using it.
        // Counting starts at 1 even for a filler of 0, hence the last condition, which then drops
        // that row.
        Ask("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + QString::number(use.Filler) +
            ") INSERT INTO JQMessages (ParentID, Message) SELECT 0, hex(randomblob(500)) FROM n WHERE " +
            QString::number(use.Filler) + " > 0");
        if (use.OpenedToday) {
            Log->Open(File, false);
            Log->Close();
        }
        std::string damaged = DamageAMessagePage(Folder, "p.log5");
        // Makes sure that SQLite itself sees the damage, as noise that went unnoticed would leave
        // the callers testing a whole file.
        EXPECT_NE(Ask("PRAGMA quick_check(1)"), "ok");
        return damaged;
    }

    void TearDown() override
    {
        // The member would otherwise live until the destructor, and the base class would tear down
        // under the changed setting.
        CheckLimit.reset();
        TLogFixture::TearDown();
    }

    /// The setting `LogSizeCheckedEachTime` of the last use, until the next.
    std::optional<TChangedSettings> CheckLimit;
};

TEST_F(LogWithRuns, OneDamagedInItsMiddleIsMovedAsideBeforeARunWritesIntoIt)
{
    EXPECT_EQ(Settings().LogSizeCheckedEachTime, ByDefault);
    // The moved files stay in the folder, so the number runs on over the rounds from `p.1.log5` to
    // `p.3.log5`.
    for (int number = 1; const TUse& use : Uses) {
        SCOPED_TRACE(use.Case);
        const std::string damaged = DamagedAfter(use);
        const qsizetype reports = Reports.size();
        ASSERT_TRUE(Log->Open(File, false));
        ASSERT_EQ(Reports.size(), reports + 1);
        EXPECT_THAT(Reports.last(), HasText("The log file p.log5 is corrupt."));
        EXPECT_THAT(Reports.last(), HasText("database disk image is malformed"));
        const QString newName = "p." + QString::number(number++) + ".log5";
        EXPECT_THAT(Reports.last(), HasText("will be renamed to " + Folder / newName));
        EXPECT_TRUE(Folder.Read(newName) == damaged);
        SmallRun();
        EXPECT_EQ(Log->GetLogCount(), 1);
        EXPECT_EQ(Ask("PRAGMA quick_check"), "ok");
    }
}

TEST_F(LogWithRuns, AnOldOneDamagedInItsMiddleIsMovedAsideAsItWasWithoutAnUpgrade)
{
    FillIt();
    Log->Close();
    Ask("DROP TABLE JQBuildHistory; ALTER TABLE JQLogItems DROP COLUMN HasChildErrors; UPDATE JQAdmin SET IntValue = 6");
    const std::string damaged = DamageAMessagePage(Folder, "p.log5");

    QStringList progress;
    ASSERT_TRUE(Log->Open(File, false, [&](const QString& text, int, bool) { progress.append(text); }));
    // An upgrade would report its progress here. Silence, and the unchanged bytes checked below,
    // show that the damage was found before the upgrade altered anything.
    EXPECT_TRUE(progress.isEmpty()) << progress.join(u'\n').toStdString();
    EXPECT_THAT(Reports.last(), HasText("will be renamed to " + Folder / "p.1.log5"));
    EXPECT_TRUE(Folder.Read("p.1.log5") == damaged);
}

TEST_F(LogWithRuns, AnExportOfADamagedOneFailsAndSaysSo)
{
    // An export reads the log anyway, and looks at it whole whatever its size and however lately it was looked at.
    for (const TUse& use : {Uses[0], Uses[2], TUse{"large, checked today", 5000, 1 << 20, true}}) {
        SCOPED_TRACE(use.Case);
        DamagedAfter(use);
        // A reader does not look at the file as it opens it.
        ASSERT_TRUE(Log->Open(File, true));
        const QString latest = Latest();
        QString out = Folder / "out.xml";
        EXPECT_THAT(RaisedBy([&] { Log->ExportBuildLog(TExportFormat::efXML, latest, {}, "p.ovp5", out, {}); }),
                    HasText("The run's log cannot be exported: the log file p.log5 is corrupt (database disk image "
                            "is malformed"));
        EXPECT_FALSE(Folder.Exists("out.xml"));
        Log->Close();
        // SQLite takes a file of no bytes for a new database, so opening it makes fresh tables.
        // The next round begins with a DELETE that would otherwise run into the damaged page.
        Folder.Write("p.log5", "");
        ASSERT_TRUE(Log->Open(File, false));
    }
}

TEST_F(LogFile, OnlyCorruptionReplacesItInMidRun)
{
    SmallRun();
    StartRun();
    EXPECT_FALSE(Log->RecoverFromBrokenLogFile(Exception("no parent")));
    EXPECT_EQ(Log->GetLogCount(), 2);

    constexpr int corrupt = 11;
    EXPECT_TRUE(Log->RecoverFromBrokenLogFile(ESqlError(corrupt, "malformed")));
    // The new file does not know the run that was going on, so what still arrives for it is
    // dropped. Otherwise a line for an unknown action would raise, and the end of the run would
    // add a row.
    Line("unknown", "raises nothing");
    EndRun();
    EXPECT_EQ(Log->GetLogCount(), 0);
    EXPECT_EQ(Reports.size(), 2);
    // The file moved aside keeps both runs, the finished one and the one that was cut off.
    EXPECT_EQ(Sql(Folder / "p.1.log5", "SELECT count(*) FROM JQBuildHistory"), "2");
    SmallRun();
    EXPECT_EQ(Log->GetLogCount(), 1);
}

TEST_F(LogFile, AnOldOneIsUpgradedAndGetsItsHistory)
{
    StartRun();
    Act("A");
    Act("S", bsSkipped);
    Start("B");
    Line("B", "why");
    End("B", bsError);
    EndRun(false);
    Log->Close();
    // Takes the file back to the shape of version 6. The history has to be worked out again from
    // the rows of actions and messages.
    Ask("DROP TABLE JQBuildHistory; ALTER TABLE JQLogItems DROP COLUMN HasChildErrors; UPDATE JQAdmin SET IntValue = 6");

    QStringList progress;
    ASSERT_TRUE(Log->Open(File, false, [&](const QString& text, int percent, bool) {
        progress.append(text + QString::number(percent));
    }));
    EXPECT_THAT(progress, ElementsAre("Upgrading Log File...0", "Upgrading Log File...100"));
    // Both tables hold one row, so the join gives one. The three actions are A completed, S
    // skipped and B failed, and the last error is put together from B and its message.
    EXPECT_EQ(Ask("SELECT IntValue, BuildTitle, Result, TotalActions, SuccessfulActions, SkippedActions, ErrorActions, "
                  "ErrorActionID, LastError FROM JQAdmin, JQBuildHistory"),
              "109|Project|0|3|1|1|1|B|Action Type: Probe, Action Name: B\r\nError Details:\r\nwhy");
}

TEST_F(LogFile, SaveAsKeepsTheHistoryAndAFailureKeepsTheOldFileOpen)
{
    const QString first = SmallRun();
    Folder.Write("taken.log5", "kept");
    EXPECT_THAT(RaisedBy([&] { Log->SaveAs(Folder / "taken.log5", false); }), HasText("Error saving log file as : "));
    EXPECT_EQ(Folder.Read("taken.log5"), "kept");
    EXPECT_EQ(Log->GetFileName(), File);

    StartRun();
    EXPECT_EQ(RaisedBy([&] { Log->SaveAs(Folder / "taken.log5", true); }), "Can't close log file while running");
    Log->Receiver_TerminateBuildNOW();
    Log->WaitForBuildFinish();
    EXPECT_TRUE(Log->SaveAs(Folder / "taken.log5", true));
    EXPECT_EQ(Log->GetFileName(), Folder / "taken.log5");
    EXPECT_EQ(Log->GetBuildHistoryIDs(false, false).value(0), first);
    // A terminated run gets the fixed end time 2.0 seen below, and its run time reads as zero
    // instead of a difference from its start.
    EXPECT_EQ(Log->GetLatestBuildHistoryItem()->GetRunTime(), TDateTime());
    EXPECT_EQ(Ask("SELECT EndTime, Result, BuildStopped FROM JQBuildHistory WHERE LastError = 'BUILD TERMINATED'"),
              "2.0|0|1");

    EXPECT_TRUE(Log->SaveAs(Folder / "taken.log5", true));
    EXPECT_FALSE(Log->GetIsOpen());
}

TEST_F(LogFile, AReadOnlyOneIsReadButNeverWritten)
{
    const QString first = SmallRun();
    SetFileMode(File, 0444);
    // `SmallRun` gives the latest run, so getting the first one again means that none was added.
    // That `Clear` did nothing either shows in the count further down.
    EXPECT_EQ(SmallRun(), first);
    Log->Clear();
    Log->Close();
    // Root is not held back by permission bits, so the check of a folder closed to writing has to
    // run without its rights.
    RunUnprivileged(Folder, [&] {
        SetFileMode(Folder.Path(), 0555);
        EXPECT_TRUE(Log->Open(File, true));
        EXPECT_EQ(SmallRun(), first);
        EXPECT_EQ(Log->GetLogCount(), 1);
        SetFileMode(Folder.Path(), 0755);
    });
}

TEST_F(LogFile, ARunIsCommittedEveryTwoSeconds)
{
    TManualClock clock;
    StartRun();
    Start("A");
    Line("A", "one");
    EXPECT_EQ(Ask("SELECT count(*) FROM JQMessages"), "0");
    clock.Advance(TMilliseconds(2001));
    // `Ask` sees committed rows alone. The first line to arrive after 2001 ms commits itself with
    // what was waiting, which gives two rows, and the third line waits again.
    Line("A", "two");
    Line("A", "three");
    EXPECT_EQ(Ask("SELECT count(*) FROM JQMessages"), "2");
}

TEST_F(LogFile, AFailedWriteSilencesItsRunAndAFailedQueryDoesNot)
{
    StartRun();
    // The quotes are taken as part of an ID that matches nothing. A query that raises does not
    // disturb the run, whose next lines are still written.
    EXPECT_THAT(RaisedBy([&] { Log->GetActionsInError("' OR 1 --", 0); }), HasText("RecordCount: 0"));
    End("never started");
    Start("A");
    Line("A", "kept");
    // After a failed write the run takes nothing more, so the next line is dropped without an
    // error. What came before it is kept, and the following run logs normally.
    EXPECT_THAT(RaisedBy([&] { Line("B", "orphan"); }),
                HasText("Unable to find parent id of action. ActionID: B Instance: 1 Message: orphan"));
    Line("A", "lost");
    EndRun();
    SmallRun("again");
    EXPECT_EQ(Ask("SELECT Message FROM JQMessages"), "kept\nagain");
}

} // namespace Quillax::Test
