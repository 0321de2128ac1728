/*
 * Opens a project in a real application instance, drives its runner on the calling thread and
 * gives access to the live objects. Both ways of opening, from nodes and from a file, end in
 * `Attach`, which points the recorder at the project's channels and hands the project to the
 * runner. `Start` begins a run and returns; the waiting methods then pump the main-thread work
 * through `Await` until their condition holds. Without that pumping a test would see no progress.
 * Everything is kept in one shared state, so the methods that return the run itself can be
 * chained.
 */
#include "Support/RunState.h"

#include "Core/Interfaces/Project.h"
#include "Core/Logging/Receiver.h"
#include "Core/Object/PropertyText.h"
#include "Core/Object/SerializationRegistry.h"
#include "Core/Project/RootAction.h"
#include "Core/Project/TargetCollection.h"
#include "Core/Variables/VariableNamespace.h"
#include "Platform/Base/Finally.h"
#include "Platform/Threads/MainThread.h"
#include "Platform/Threads/Wait.h"

namespace Quillax::Test {

namespace {

// Turns an unresolved name into an exception that carries the name, so that `Set`, `Value` and the
// index operator can use the result unchecked.
TRef<IVariable> DefinedVariable(const IJQProject& project, const QString& name)
{
    auto variable = project.GetVariables()->ResolveVariable(name);
    if (!variable)
        throw Exception("The project has no variable " + name);
    return variable;
}

// Walks the action lists in the project's order and returns the first match. The root action of a
// list is ruled out, since it stands for the list and not for a step in it. `wanted` serves the
// error message alone; the choice is made by `isOfClass` and, unless it is empty, the exact
// description.
TJQAction& FirstAction(const IJQProject& project, const QString& wanted, const QString& description,
                       const std::function<bool(const TClassInfo&)>& isOfClass)
{
    const auto matches = [&](TJQAction& action) {
        return !action.GetIsRootAction() && isOfClass(action.ClassInfo()) &&
               (description.isEmpty() || action.GetDescription() == description);
    };
    for (const auto& list : project.GetActionLists()->Lists())
        if (const auto action = FindAction(list->GetRootAction(), matches))
            return *action;
    throw Exception("No action matches " + wanted + " " + description);
}

} // namespace

// ----- Opening

TTestRun::TTestRun()
{
    // Comes before the state, because making the state already creates the application object.
    UseCore();
    FState = std::make_shared<TState>();
}

// Adds variables and lists to the project as they come, but gathers loose actions and dependencies
// into one default list that is added last. The parts variable, A, list, B thus give the variable,
// the list, and then a default list that holds A and B in that order.
TTestRun::TTestRun(const TNodes& parts) : TTestRun()
{
    FState->Application->NewProject();
    const auto project = Supports<ISerializable>(FState->Application->GetProject());
    const auto add = [&](const TNode& node) { project->AddChildObject(node.Build(project.get(), project)); };
    TNodes ofDefault;
    for (const TNode& part : parts) {
        if (part.Class().InheritsFrom(TJQAction::StaticClassInfo()) || part.StoredName() == "target.dependency")
            ofDefault.push_back(part);
        else
            add(part);
    }
    // Without loose parts no default list is made here, so a test may bring one of its own as a
    // `List`.
    if (!ofDefault.empty())
        add(List(StartActionListName, ofDefault));
    Attach();
}

TTestRun TTestRun::FromFile(const QString& fileName, TProjectLogMode logMode)
{
    TTestRun run;
    run.Load(fileName, logMode);
    return run;
}

TTestRun TTestRun::FromText(const QString& text)
{
    TTestRun run;
    run.Folder().Write("Test.ovp5", text.toStdString());
    run.Load(run.Folder() / "Test.ovp5", TProjectLogMode::Load);
    return run;
}

// Makes loading strict: both handlers set `raise`, so an unknown class or definition is not passed
// over quietly.
void TTestRun::Load(const QString& fileName, TProjectLogMode logMode)
{
    const auto refuse = [](const QString&, bool& raise) { raise = true; };
    // `ClassNotFoundProc` is shared by the whole program, so the earlier handler is put back on
    // every way out, also when loading throws. The handler set on the application needs no such
    // care, as that object belongs to this run.
    const TFinally restore([earlier = std::exchange(ClassNotFoundProc, refuse)] { ClassNotFoundProc = earlier; });
    FState->Application->SetJQAPDefnNotFoundProc(refuse);
    FState->Application->LoadProject(fileName, logMode);
    Attach();
}

void TTestRun::Attach()
{
    TJQApplication& application = *FState->Application;
    application.ResetLoadedVariables();
    FState->Recorder->SetChannel(application.GetActionMessageChannel());
    FState->Recorder->SetChannel(application.GetVariableMessageChannel());
    Runner().Init(Create<TStepper>());
    Runner().SetProject(FState->Instance, application.GetProject());
    // Comes last, so that messages recorded during the set-up above do not count as part of the
    // first run.
    Forget();
}

// ----- Before a run

TTestRun& TTestRun::Set(const QString& variable, const TVariant& value)
{
    DefinedVariable(Project(), variable)->SetAsVariant(value);
    return *this;
}

// A name that no list bears is handed to the runner as it stands, not refused here. Otherwise the
// list's target ID takes the place of its name.
TTestRun& TTestRun::Lists(const QStringList& names)
{
    QStringList targetIDs;
    for (const QString& name : names) {
        const auto list = Project().GetActionLists()->GetListByName(name);
        targetIDs.append(list ? list->GetTargetID() : name);
    }
    Runner().SetTargetsToRun(Application(), targetIDs);
    return *this;
}

TTestRun& TTestRun::SaveAs(const QString& fileName)
{
    Application()->SaveProject(fileName, true);
    return *this;
}

QStringList TTestRun::Validate() const
{
    QStringList problems;
    const auto errors = Project().ValidateProject(Application());
    for (const auto& entry : errors->Entries())
        problems += entry->GetErrors();
    return problems;
}

// ----- Running

TTestRun& TTestRun::Start()
{
    // A reset would undo a set-up that the test has made for its first run.
    if (FState->HasRun)
        Runner().GetTask()->Reset();
    FState->HasRun = true;
    // Has to precede `Run`: clearing afterwards would lose what the run posts while it starts.
    Forget();
    Runner().Run();
    return *this;
}

TTestRun& TTestRun::Forget()
{
    FState->Recorder->Clear();
    FState->Raised.clear();
    FState->Steps.clear();
    // The result is dropped on purpose: probe steps that are still pending would otherwise turn up
    // in the next call of `Steps`.
    TakeProbeSteps();
    return *this;
}

// Tests the condition before it looks whether the run is active. A condition that already holds
// therefore succeeds even after the run has ended, and `Finish` can wait for the end itself
// without raising.
TTestRun& TTestRun::Await(const std::function<bool()>& condition)
{
    while (!condition()) {
        if (!Runner().IsRunActive())
            throw Exception("The run ended before what was awaited:\n" + Transcript());
        // Wakes for queued main-thread work as well as for new messages, since a condition may
        // depend on either: `AwaitPause` on the runner's state, `AwaitLine` on the record.
        WaitForAny({&TMainThreadQueue::Pending(), &FState->Recorder->Posted});
        try {
            Runner().Pump();
        } catch (const std::exception& error) {
            // Kept instead of passed on, so that the loop goes on to the condition and `Succeeded`
            // can report the failure. A later exception replaces an earlier one.
            FState->Raised = MessageOf(error);
        }
    }
    return *this;
}

TTestRun& TTestRun::AwaitLine(const QString& part)
{
    return Await([&] { return Log().contains(part); });
}

// Compares whole descriptions, whereas `AwaitLine` is content with a part of the log.
TTestRun& TTestRun::AwaitAction(const QString& description)
{
    return Await([&] { return Trace().contains(description); });
}

TTestRun& TTestRun::AwaitPause()
{
    return Await([this] { return Runner().GetState().IsWaiting(); });
}

TTestRun& TTestRun::Finish()
{
    Await([this] { return !Runner().IsRunActive(); });
    // The log is written on a thread of its own and takes the run's end a moment after the run has ended: what a test
    // then reads of the log's files, it reads whole and at rest.
    if (const auto receiver = Application()->GetLogReceiver())
        receiver->WaitUntilWritten();
    // Now, before another project's run can add to them.
    Steps();
    return *this;
}

TTestRun& TTestRun::Stop()
{
    Runner().Stop();
    return Finish();
}

TTestRun& TTestRun::Terminate()
{
    Await([this] { return Runner().GetState().CanTerminateAction(); });
    Runner().TerminateAction();
    return Finish();
}

// ----- The real objects

QString TTestRun::operator[](const QString& variable) const
{
    return DefinedVariable(Project(), variable)->GetAsString();
}

TVariant TTestRun::Value(const QString& variable) const
{
    return DefinedVariable(Project(), variable)->GetAsVariant();
}

// Derived classes match too, which is what lets `Find` default to `TJQAction`.
IInterface& TTestRun::FindAction(const TClassInfo& type, const QString& description) const
{
    return FirstAction(Project(), type.Name, description,
                       [&](const TClassInfo& candidate) { return candidate.InheritsFrom(type); });
}

QString TTestRun::Property(const QString& name, const QString& description) const
{
    const TJQAction& action = FirstAction(Project(), name, description, [&](const TClassInfo& candidate) {
        return candidate.FindProperty(name) != nullptr;
    });
    // The second lookup can be dereferenced, because the search accepted only a class that has the
    // property.
    return GetPropAsString(action, *action.ClassInfo().FindProperty(name));
}

const TRef<IJQApplicationInstance>& TTestRun::Application() const
{
    return FState->Instance;
}

IJQProject& TTestRun::Project() const
{
    return *Application()->GetProject();
}

TProjectRunner& TTestRun::Runner() const
{
    return FState->Runner;
}

const TScratchFolder& TTestRun::Folder() const
{
    return FState->Folder;
}

} // namespace Quillax::Test
