#include "LogFixture.h"

#include "Core/Logging/ArchiveDB.h"
#include "Support/Sandbox.h"

#include <QRegularExpression>

#include <filesystem>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace Quillax::Test {

namespace {

constexpr const char* HistoryQuery =
    "SELECT EndTime, Result, BuildStopped, LastError FROM JQBuildHistory ORDER BY StartTime, rowid";
constexpr const char* RowsQuery = "SELECT LogID, EndTime IS NULL, Result, Status FROM JQLogItems ORDER BY LogID";

} // namespace

class InterruptedRun : public TLogFixture {
protected:
    /// Forks a process that writes a run up to an action in progress, commits it, and then does `then`. Returns once
    /// the commit is in the file.
    pid_t ForkedRun(const std::function<void()>& then, const QString& file = {})
    {
        int ready[2];
        EXPECT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        if (child == 0) {
            close(ready[0]);
            if (!Log->Open(file.isEmpty() ? File : file, false))
                _exit(1);
            StartRun();
            Start("A");
            Line("A", "half");
            Log->Receiver_CommitLog();
            (void)!write(ready[1], "r", 1);
            then();
            _exit(0);
        }
        close(ready[1]);
        char signal = 0;
        EXPECT_EQ(read(ready[0], &signal, 1), 1) << "the run's process gave up";
        close(ready[0]);
        return child;
    }

    static void Kill(pid_t process)
    {
        kill(process, SIGKILL);
        waitpid(process, nullptr, 0);
    }

    static void ExpectKilled(pid_t process)
    {
        int status = 0;
        ASSERT_EQ(waitpid(process, &status, 0), process);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the run ended otherwise";
    }

    /// Writes lines to action A until the log fails on its full disk, then fills what the failure gave back.
    void FillTheDiskWithTheLog(const QString& disk)
    {
        bool failed = false;
        for (int count = 0; count < 400 && !failed; ++count) {
            try {
                Line("A", QString(100'000, u'x'));
            } catch (const std::exception& error) {
                EXPECT_THAT(MessageOf(error), HasText("database or disk is full"));
                failed = true;
            }
        }
        ASSERT_TRUE(failed) << "the log never filled the disk";
        FillDisk(disk + "/filler");
    }

    QString Export(TJQLogArchive& log, TExportFormat format, const QString& name)
    {
        QString file = Folder / name;
        const QString run = log.GetLatestBuildHistoryItem()->GetBuildID();
        EXPECT_TRUE(log.ExportBuildLog(format, run, {}, "p.ovp5", file, {eoIncludeXMLRoot}));
        return QString::fromStdString(Folder.Read(name));
    }
};

TEST_F(InterruptedRun, AKilledRunReadsAsFailedAndTheNextWriterMarksItAlone)
{
    SmallRun();
    Log->Close();
    RunSandboxed(Folder, [&] { Kill(ForkedRun([] { raise(SIGKILL); })); });
    const QString killedHistory = Ask(HistoryQuery), killedRows = Ask(RowsQuery);
    ASSERT_EQ(Ask("SELECT EndTime IS NULL, Result FROM JQBuildHistory ORDER BY StartTime, rowid"), "0|1\n1|1");

    const auto reader = Create<TJQLogArchive>();
    ASSERT_TRUE(reader->Open(File, true));
    const auto run = reader->GetLatestBuildHistoryItem();
    EXPECT_FALSE(run->GetResult());
    EXPECT_EQ(run->GetEndTime(), EncodeDate(1900, 1, 1));
    EXPECT_FALSE(reader->GetLogEntry(run->GetBuildID(), run->GetLogID())->Result);
    EXPECT_EQ(reader->GetLogItems(run->GetBuildID(), run->GetLogID(), true)->GetLogItem(0).Result, true);
    EXPECT_EQ(reader->GetBuildSuccessRatio(), (TBuildSuccessRatio{1, 1}));
    EXPECT_THAT(Export(*reader, TExportFormat::efXML, "run.xml"), HasText(R"(result="0" filename)"));
    EXPECT_EQ(Ask(HistoryQuery), killedHistory) << "a reader changes nothing";
    reader->Close();

    ASSERT_TRUE(Log->Open(File, false));
    const QStringList history = Ask(HistoryQuery).split('\n');
    EXPECT_EQ(history[0], killedHistory.split('\n')[0]);
    EXPECT_EQ(history[1], "2.0|0|1|RUN INTERRUPTED");
    QStringList rows = killedRows.split('\n');
    const int root = run->GetLogID() - 1; // The rows of the first run come first, and the second's root is first.
    rows[root].replace(QRegularExpression(R"(\|1\|(\d*)$)"), "|0|\\1");
    EXPECT_EQ(Ask(RowsQuery).split('\n'), rows);
    EXPECT_EQ(Ask("SELECT count(*) FROM JQMessages WHERE Message = 'half'"), "1");
}

TEST_F(InterruptedRun, AKilledRunKeepsWhatItCommittedAndNothingThatCameAfter)
{
    Log->Close();
    RunSandboxed(Folder, [&] {
        const pid_t run = ForkedRun([this] {
            // Enough to fill several statements, so that the rows are in the open transaction when the process dies.
            for (int number = 0; number < 200; ++number) {
                const QString name = QString("Later%1").arg(number);
                Start(name);
                Line(name, "late");
                End(name);
            }
            raise(SIGKILL);
        });
        int status = 0;
        ASSERT_EQ(waitpid(run, &status, 0), run);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the run ended otherwise";
    });
    EXPECT_EQ(Ask("SELECT ActionID FROM JQLogItems WHERE LogType = 3"), "A");
    EXPECT_EQ(Ask("SELECT group_concat(Message) FROM JQMessages"), "half");
    EXPECT_EQ(Ask("PRAGMA integrity_check"), "ok");

    const auto reader = Create<TJQLogArchive>();
    ASSERT_TRUE(reader->Open(File, true));
    const auto run = reader->GetLatestBuildHistoryItem();
    const auto list = reader->GetLogItems(run->GetBuildID(), run->GetLogID(), true);
    ASSERT_EQ(list->GetCount(), 1);
    const auto actions = reader->GetLogItems(run->GetBuildID(), list->GetLogItem(0).LogID, true);
    ASSERT_EQ(actions->GetCount(), 1);
    EXPECT_EQ(actions->GetLogItem(0).ActionID, "A");
    EXPECT_EQ(reader->GetMessagesForLogItem(run->GetBuildID(), actions->GetLogItem(0).LogID)->GetCount(), 1);
}

// The disk being full, a writer cannot mark a killed run, and leaves it for a later one. Its own run fails as any run
// on a full disk does, and reaches the history all the same.
TEST_F(InterruptedRun, AWriterLeavesAKilledRunThatAFullDiskKeepsItFromMarkingToTheNextOne)
{
    const QString history = "SELECT EndTime IN (2.0, StartTime), Result, BuildStopped, LastError FROM JQBuildHistory "
                            "ORDER BY rowid";
    Log->Close();
    RunSandboxed(Folder, [&] {
        MountSmallDisk(Folder / "disk", 1 << 20);
        const QString file = Folder / "disk/p.log5";
        Kill(ForkedRun([] { raise(SIGKILL); }, file));
        FillDisk(Folder / "disk/filler");
        ASSERT_TRUE(Log->Open(file, false));
        try {
            StartRun();
            ADD_FAILURE() << "a run was started on a full disk";
        } catch (const std::exception& error) {
            EXPECT_THAT(MessageOf(error), HasText("database or disk is full"));
            EXPECT_THAT(MessageOf(error), Not(HasText("view")));
        }
        Act("A");
        EndRun();
        EXPECT_EQ(Sql(file, history), "|1||\n1|1|0|");

        std::filesystem::remove((Folder / "disk/filler").toStdString());
        ASSERT_TRUE(Log->Open(file, false));
        SmallRun();
        EXPECT_EQ(Sql(file, history), "1|0|1|RUN INTERRUPTED\n1|1|0|\n1|1|0|");
    });
}

// A run goes on when its log fills the disk, and its end still reaches the history, in the room that the archive
// keeps for it. A run killed after its log failed has no known result, but it was not killed with a sound log either.
TEST_F(InterruptedRun, ARunWhoseLogFilledTheDiskIsNeverTakenForAKilledOne)
{
    const QString query = "SELECT EndTime, Result, BuildStopped, LastError, TotalActions, SuccessfulActions "
                          "FROM JQBuildHistory ORDER BY rowid";
    const QString wholeRun = (SmallRun(), Ask(query));
    Log->Close();
    RunSandboxed(Folder, [&] {
        const QString disk = Folder / "disk";
        MountSmallDisk(disk, 1 << 20);
        const QString file = disk + "/p.log5";
        const auto freeDisk = [&] { std::filesystem::remove((disk + "/filler").toStdString()); };

        ASSERT_TRUE(Log->Open(file, false));
        StartRun();
        Start("A");
        FillTheDiskWithTheLog(disk);
        End("A");
        EndRun();
        EXPECT_EQ(Sql(file, query), wholeRun);
        EXPECT_EQ(Sql(file, "SELECT EndTime IS NOT NULL, Result FROM JQLogItems WHERE ParentID IS NULL"), "1|1");
        Log->Close();
        freeDisk();

        ExpectKilled(ForkedRun(
            [&] {
                FillTheDiskWithTheLog(disk);
                raise(SIGKILL);
            },
            file));
        freeDisk();
        const auto reader = Create<TJQLogArchive>();
        ASSERT_TRUE(reader->Open(file, true));
        const auto killed = reader->GetLatestBuildHistoryItem();
        EXPECT_FALSE(killed->GetResult());
        EXPECT_EQ(killed->GetEndTime(), EncodeDate(1900, 1, 1));
        reader->Close();
        ASSERT_TRUE(Log->Open(file, false));
        EXPECT_THAT(Sql(file, query).split('\n'), ElementsAre(wholeRun, "2.0|0|0|LOG INCOMPLETE||"));
    });
}

// The archive lets one process at a time have the file, but a reader that opens the file itself still meets the run.
TEST_F(InterruptedRun, ALiveRunInAnotherProcessIsLeftAlone)
{
    Log->Close();
    RunSandboxed(Folder, [&] {
        const pid_t live = ForkedRun([] { pause(); });
        for (const bool readOnly : {true, false}) {
            const auto file = TJQLogArchiveDBImpl::Open(File, readOnly, {}, {});
            EXPECT_TRUE(file->History.GetLatestBuildHistoryItem({})->GetResult()) << readOnly;
            EXPECT_EQ(Ask(HistoryQuery), "|1||") << readOnly;
        }
        Kill(live);
        ASSERT_TRUE(Log->Open(File, false));
        EXPECT_EQ(Ask(HistoryQuery), "2.0|0|1|RUN INTERRUPTED");
    });
}

// A receiver lets the start of a run wait for its commit, so that a short run is committed once with its end. A run
// that goes on still has its start in the file, where a process that is killed leaves it, as soon as the writer has
// caught up with the run or a few writes later.
TEST_F(InterruptedRun, AStartThatWaitsForTheRestOfTheRunReachesTheFileSoon)
{
    const QString history = "SELECT count(*) FROM JQBuildHistory";
    Log->Receiver_StartBuild({{Time}, "Project", {}}, true);
    StartList("Main");
    Log->Receiver_CaughtUp();
    EXPECT_EQ(Ask(history), "1");
    EndRun();

    Log->Receiver_StartBuild({{Time}, "Project", {}}, true);
    StartList("Main");
    Start("A");
    for (int count = 0; count < 20; ++count)
        Line("A", "line");
    EXPECT_EQ(Ask(history), "2");
}

} // namespace Quillax::Test
