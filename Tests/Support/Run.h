#pragma once

// Runs actions through the real application instance and project runner.
//
//     auto run = RunActions(Variable("Out"), Action("action.variable.set", {{"VariableName", "Out"}, {"NewValue",
//     "x"}})); EXPECT_THAT(run, Succeeds());            // Or FailsWith("part of an error"). Both print the log when
//     they fail. EXPECT_EQ(run["Out"], "x"); EXPECT_THAT(run.Log(), HasText("Out"));
//
//     auto run = Prepare(Step("A"), Hang("B"), Step("C"));
//     run.Start().AwaitLine("B is waiting").Stop();
//     EXPECT_EQ(run.Steps(), "A B");
//
// Nodes.h has the parts of a project, Host.h loads packages, and Program.h runs the built program.

#include "Core/Interfaces/ActionTypes.h"
#include "Core/Interfaces/ApplicationInstance.h"
#include "Core/Messaging/Message.h"
#include "Support/Host.h"
#include "Support/Nodes.h"
#include "Support/Test.h"

namespace Quillax {
class TProjectRunner;
}

namespace Quillax::Test {

using testing::ElementsAre;
using testing::Not;

/// An open project with its runner, and what its last run reported. Copies share all that; the last one to go stops a
/// run that is still under way. For the main thread.
class TTestRun {
public:
    /// Actions go into "Default", as do `DependsOn`s; variables and `List`s into the project.
    explicit TTestRun(const TNodes& parts);
    /// These two load a project, in which an unknown class or definition raises. A text becomes `Folder()`'s
    /// "Test.ovp5".
    static TTestRun FromFile(const QString& fileName, TProjectLogMode logMode = TProjectLogMode::Load);
    static TTestRun FromText(const QString& text);

    // ----- Before a run. The variables have been reset once, and keep their values from run to run.

    /// Raises for a variable that is not defined.
    TTestRun& Set(const QString& variable, const TVariant& value);
    /// By name, in place of "Default".
    TTestRun& Lists(const QStringList& names);
    /// Gives the project a file, and so a folder, side files and a log of its own.
    TTestRun& SaveAs(const QString& fileName);
    /// A line "name=message" for each problem. A run does not validate.
    QStringList Validate() const;

    // ----- Running

    TTestRun& Run() { return Start().Finish(); }
    /// Returns while the run is under way. Any but the first resets the runner's task and forgets the last run.
    TTestRun& Start();
    /// Drops what has been recorded so far.
    TTestRun& Forget();
    /// These pump until the condition holds, and raise when the run ends first. The condition is tested after each
    /// message and each change of the runner's state.
    TTestRun& Await(const std::function<bool()>& condition);
    TTestRun& AwaitLine(const QString& part);
    TTestRun& AwaitAction(const QString& description);
    TTestRun& AwaitPause();
    /// These wait for the end. `Terminate` first waits until the running action allows it.
    TTestRun& Finish();
    TTestRun& Stop();
    TTestRun& Terminate();

    // ----- The outcome

    bool Succeeded() const;
    bool Failed() const { return !Succeeded(); }
    /// The message of an exception that ended the run.
    QString Raised() const;

    /// A variable of the project, as text and as it is. Both raise when it is not defined.
    QString operator[](const QString& variable) const;
    TVariant Value(const QString& variable) const;

    /// What actions and action lists have logged: one entry a message, or all of it as one text.
    QStringList Lines() const;
    QStringList Lines(TStatusTag tag) const;
    QString Log() const { return Lines().join(u'\n'); }
    QString Errors() const { return Lines(TStatusTag::Error).join(u'\n'); }
    QString Warnings() const { return Lines(TStatusTag::Warning).join(u'\n'); }
    /// The titles of the message groups.
    QStringList Groups() const;
    /// The descriptions of the actions that have started, without those that were skipped.
    QStringList Trace() const;
    /// The probes that have executed: "A B B C".
    QString Steps() const;
    /// Titles, groups and lines with their tags: for a person, and for showing that a secret appears nowhere.
    QString Transcript() const;

    /// Everything posted on the action and variable channels, or the records of one type.
    std::vector<TMessageRef> Messages() const;
    template <class TRecord>
    std::vector<TRecord> Records() const
    {
        std::vector<TRecord> records;
        for (const TMessageRef& message : Messages())
            if (const TRecord* record = message->As<TRecord>())
                records.push_back(*record);
        return records;
    }

    // ----- The real objects

    /// The first action of the class, and with that description if one is given. Raises when there is none.
    template <class T = TJQAction>
    T& Find(const QString& description = {}) const
    {
        return As<T>(FindAction(T::StaticClassInfo(), description));
    }
    /// As text, of the first action that has such a property and, if one is given, that description.
    QString Property(const QString& name, const QString& description = {}) const;

    const TRef<IJQApplicationInstance>& Application() const;
    IJQProject& Project() const;
    /// For stepping and set-ups. `Await` and `Finish` also follow a run that it has started.
    TProjectRunner& Runner() const;
    /// Lives as long as the project.
    const TScratchFolder& Folder() const;

private:
    struct TState;

    TTestRun();
    void Load(const QString& fileName, TProjectLogMode logMode);
    void Attach();
    IInterface& FindAction(const TClassInfo& type, const QString& description) const;

    std::shared_ptr<TState> FState;
};

TTestRun Prepare(const NodeOrNodes auto&... parts)
{
    return TTestRun(Nodes(parts...));
}

TTestRun RunActions(const NodeOrNodes auto&... parts)
{
    return Prepare(parts...).Run();
}

/// A project in the text format. Load the packages that it needs first.
inline TTestRun RunProjectText(const QString& text)
{
    return TTestRun::FromText(text).Run();
}

inline void PrintTo(const TTestRun& run, std::ostream* stream)
{
    *stream << (run.Succeeded() ? "a run that succeeded:\n" : "a run that failed:\n") << run.Transcript().toStdString();
}

MATCHER(Succeeds, "")
{
    return arg.Succeeded();
}

MATCHER_P(FailsWith, error, "")
{
    return arg.Failed() && arg.Errors().contains(QString(error));
}

} // namespace Quillax::Test
