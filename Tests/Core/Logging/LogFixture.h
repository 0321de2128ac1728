/*
 * Gives the log tests an open archive in a scratch folder and short helpers that send it the
 * messages of a run. A run goes from StartRun, which also starts the list "Main", through Start,
 * Line and End for its actions, to EndRun; SmallRun does all of this at once. Results are read
 * back through the archive's own queries or, with Ask, through a separate sqlite3 process that
 * sees only what has been committed to the file.
 */
#pragma once

#include "Core/Logging/Archive.h"
#include "Core/Utils/ErrorReporting.h"
#include "Support/ScratchFolder.h"
#include "Support/Shell.h"
#include "Support/Test.h"

namespace Quillax::Test {

using enum TJQActionStatus;
using enum TJQLogExportOption;
using testing::ElementsAre;
using testing::Not;

/// What the sqlite3 shell answers.
inline QString Sql(const QString& fileName, const QString& sql)
{
    // Rows come back separated by newlines and columns by "|"; a NULL shows as nothing between its
    // bars.
    return ShellOutput("sqlite3 " + ShellWord(fileName) + ' ' + ShellWord(sql)).trimmed();
}

/// An open archive, fed as the engine would. Each action is in the list "Main", and its name is its identifier.
class TLogFixture : public testing::Test {
protected:
    void SetUp() override
    {
        // The list is static and outlives each test's fixture object, so the reports of the test
        // before must go first.
        Reports.clear();
        AssignGlobalErrorReportingProcedure([](const QString& text) { Reports.append(text); });
        ASSERT_TRUE(Log->Open(File, false));
    }

    void StartRun(const QString& serverProjectID = {})
    {
        Log->Receiver_StartBuild({{Time}, "Project", serverProjectID});
        StartList("Main");
    }
    void EndRun(bool result = true)
    {
        // The list is closed before the build, and both get the same result.
        Log->Receiver_EndActionList({{Time}, "Main", {}, 1, {}, false, result});
        Log->Receiver_EndBuild({{Time}, {}, 0, result});
    }
    void StartList(const QString& name, const QString& caller = {})
    {
        Log->Receiver_StartActionList({{Time}, name, {}, 1, name, caller, 1});
    }
    void Start(const QString& name, const QString& parent = {}, bool hidden = false)
    {
        TCoreActionStartMessage message{{Time}, name, 1,         0,      "TProbe", "Probe", {},
                                        name,   name, bsRunning, hidden, parent,   1};
        // The name and instance must match those that StartList gave "Main", since they tie the
        // action to that list.
        message.TargetCurrentID = "Main";
        message.TargetInstance = 1;
        Log->Receiver_StartAction(message);
    }
    void End(const QString& name, TJQActionStatus status = bsCompleted)
    {
        // Only bsError makes the result false; an action ended with bsErrorIgnored is sent as
        // successful.
        Log->Receiver_EndAction({{Time}, name, 1, status != bsError, status, false, {}, "Main", {}, 1});
    }
    void Line(const QString& action, const QString& text, TStatusTag tag = TStatusTag::Information)
    {
        Log->Receiver_LogMessage({.ActionID = action, .ActionInstance = 1, .Status = tag, .MessageText = text});
    }
    void OpenGroup(const QString& action, const QString& name)
    {
        Log->Receiver_StartMessageGroup({.ActionID = action, .ActionInstance = 1, .MessageGroupName = name});
    }
    void CloseGroup(const QString& action, TStatusTag tag)
    {
        Log->Receiver_EndMessageGroup({.ActionID = action, .ActionInstance = 1, .Status = tag});
    }
    void Act(const QString& name, TJQActionStatus status = bsCompleted, const QString& parent = {}, bool hidden = false)
    {
        Start(name, parent, hidden);
        End(name, status);
    }
    /// A run of one action with one line.
    QString SmallRun(const QString& line = "line", bool result = true)
    {
        StartRun();
        Start("A");
        Line("A", line);
        End("A");
        EndRun(result);
        return Latest();
    }

    // The item is dereferenced unchecked, so a run must have been started before.
    QString Latest() const { return Log->GetLatestBuildHistoryItem()->GetBuildID(); }
    QString Ask(const QString& sql) const { return Sql(File, sql); }

    // Static, so that the reporting lambda in SetUp can reach it without a capture.
    inline static QStringList Reports;
    // Declared before File, which is built from it, and before Log, so that the archive reference
    // is released before the folder is destroyed.
    TScratchFolder Folder;
    const QString File = Folder / "p.log5";
    TRef<TJQLogArchive> Log = Create<TJQLogArchive>();
    /// What the messages are stamped with.
    TDateTime Time = EncodeDateTime(2024, 3, 31, 10, 20, 30);
};

} // namespace Quillax::Test
