/*
 * Sets up the core services anew for a test and lets a tree of actions run against a recorder. The
 * fixture's constructor registers the services before it makes the project; Step then drives a
 * single action, and RunAll follows the order that the actions themselves give. Reports go into
 * the recorder's list under a mutex, so another thread can wait for a line while the run goes on.
 */
#include "Fixture.h"

#include "Core/ActionBase/Registration.h"
#include "Core/Interfaces/Scripting.h"
#include "Core/Object/IoC.h"
#include "Core/Process/Registration.h"
#include "Core/Project/Project.h"
#include "Core/Variables/Registration.h"
#include "Core/Variables/VariableNamespace.h"

namespace Quillax::Test {

namespace {

/// Hands objects to the recorder's scripts as they are.
class TPlainScripting : public TObject, public ICoreScriptingService {
public:
    TVariant GetDispatchWrapper(const TRef<TObject>& object) override { return TVariant::FromObject(object); }
    TRef<TObject> ObjectFromVar(const TVariant& value) override { return Supports<TObject>(value.ToObject()); }
    void RegisterConstant(const QString& name, const TVariant& value) override { Constants[name] = value; }
    void RegisterEnumConstants(const TEnumInfo&) override {}
    void RegisterSetConstants(const TEnumInfo&) override {}
    void RegisterGlobalWrapper(const TClassInfo&) override {}
    void RegisterGlobalObject(const QString&, const TVariant&) override {}

    QHash<QString, TVariant> Constants;
};

TPlainScripting& RegisterServices()
{
    // Old singletons go first, so that constants and services from an earlier test do not reach
    // this one.
    TCoreIoC::ReleaseSingletons();
    RegisterVariableTypes();
    RegisterProcessTypes();
    RegisterActionTypes();
    TCoreIoCRegister::RegisterType<ICoreScriptingService, TPlainScripting>(TLifetime::Singleton);
    return As<TPlainScripting>(*CoreScriptingService());
}

} // namespace

QStringList TRecorder::Lines() const
{
    const std::lock_guard lock(FMutex);
    return FLines;
}

void TRecorder::Add(const QString& line)
{
    const std::lock_guard lock(FMutex);
    FLines.append(line);
    FAdded.notify_all();
}

void TRecorder::AwaitLine(const QString& line) const
{
    std::unique_lock lock(FMutex);
    // wait_for tests this under the lock before it first sleeps, so a line that came earlier
    // counts too. It compares beginnings: "E Stop" is met by "E Stop signalled."
    const auto isThere = [&] { return std::ranges::any_of(FLines, [&](auto& each) { return each.startsWith(line); }); };
    EXPECT_TRUE(FAdded.wait_for(lock, std::chrono::minutes(2), isThere)) << line;
}

void TRecorder::SetScript(TJQAction& action, const QString& name, TScript script)
{
    action.GetScriptByName(name)->SetScript("not blank");
    // Functions are kept by script name alone: two actions with the same script name share the
    // function set last.
    FScripts[name] = std::move(script);
}

bool TRecorder::ExecuteScript(TJQAction& action, const QString& name, TVariant& result)
{
    // Set whatever the function returns, so only the returned bool tells success from failure.
    result = "bad script";
    return FScripts.value(name)(action.GetScriptByName(name)->GetParams());
}

void TProbeAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("test.probe").ActionName("Probe").Help(1, "Plugins\\Probe.html");
    type.Property("Target", &Self::Target).Caption("Destination").Help("Where <to>").Required("Target", "Not set");
    type.Property("Token", &Self::Token).Secret();
}

// Constants refers into the scripting singleton, so it holds until the next RegisterServices
// releases that.
TActionTest::TActionTest() : Constants(RegisterServices().Constants)
{
    Project = Create<TJQProject>();
    Root->SetRootObject(Supports<ISerializable>(Project));
}

TRef<TProbeAction> TActionTest::Add(std::function<bool(TProbeAction&)> work, const TRef<TJQAction>& parent)
{
    const auto action = Add(parent);
    action->Work = std::move(work);
    return action;
}

void TActionTest::Define(const QString& name, const QString& value, TVariableType type)
{
    Project->GetVariables()->AddVariable(name, {}, type, {}, value);
}

TJQActionOutputMonitor& TActionTest::Monitor(TJQAction& action, TMonitorBehaviour behaviour, const QString& text,
                                             TMonitorMatchMode mode)
{
    auto& monitor = *action.GetOutputMonitors().emplace_back(Create<TJQActionOutputMonitor>());
    monitor.Behaviour = behaviour;
    monitor.MatchString = text;
    monitor.MatchMode = mode;
    monitor.VariableName = "Found";
    return monitor;
}

bool TActionTest::Step(TJQAction& action)
{
    action.StartAction(*Context);
    const bool result = action.DoExecute();
    action.EndAction(result);
    return result;
}

bool TActionTest::RunAll()
{
    // The action names its successor, which is how a loop can come round again. After a failure no
    // successor is asked for, so a loop stays in its current pass. A list without runnable actions
    // counts as success.
    for (auto action = Root->GetFirstExcutableChildAction(); action; action = action->GetNextAction(*Context, *action))
        if (!Step(*action))
            return false;
    return true;
}

} // namespace Quillax::Test
