/*
 * Makes test actions whose behaviour is a C++ function. `Do` stores the function in a process-wide
 * list and puts its index into a node; when a run executes the built action, it records the
 * expanded name and calls that function. One lock guards both the list and the recorded steps.
 */
#include "Support/Nodes.h"

#include "Core/ActionBase/Action.h"
#include "Core/Object/SerializationRegistry.h"

namespace Quillax::Test {

namespace {

std::mutex ProbeLock;
/// A probe holds only the index of its body, which a clone can copy like any stored property.
std::deque<TProbeBody>& Bodies()
{
    static std::deque<TProbeBody> bodies;
    return bodies;
}
QStringList Steps;

class TProbeAction : public TJQAction {
    QUILLAX_CLASS(TProbeAction, TJQAction);

public:
    QString Name;
    int Body = 0;

    QString GetFormattedDescription() const override { return Name; }

protected:
    bool Execute() override
    {
        const QString step = SafeExpandExpression(Name, false);
        std::unique_lock lock(ProbeLock);
        Steps.append(step);
        // The reference outlives the lock because `push_back` on a deque moves no element and none
        // is removed. The body must run unlocked: it may wait for long, as in `Hang`, while other
        // probes execute.
        const TProbeBody& body = Bodies().at(Body);
        lock.unlock();
        return body(*this);
    }
};

void TProbeAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("test.probe").ActionName("Probe");
    type.Property("Name", &Self::Name);
    type.Property("Body", &Self::Body);
}

const TClassInfo& RegisteredProbeClass()
{
    // The static registers the class once, when a probe's class is first asked for.
    [[maybe_unused]] static const bool isRegistered = (TSerializationRegistry::RegisterClasses<TProbeAction>(), true);
    return TProbeAction::StaticClassInfo();
}

} // namespace

TNode Do(const QString& name, TProbeBody body)
{
    const std::lock_guard lock(ProbeLock);
    Bodies().push_back(std::move(body));
    // The third body stored gets index 2; the size is read under the same lock as the push.
    return TNode(&RegisteredProbeClass, {{"Name", name}, {"Body", int(Bodies().size()) - 1}});
}

TNode Step(const QString& name)
{
    return Do(name, [](TJQAction&) { return true; });
}

TNode Failing(const QString& name)
{
    return Do(name, [name](TJQAction& action) { return action.Fail(name + " failed"); });
}

TNode Echo(const QString& text)
{
    return Do(text, [text](TJQAction& action) {
        action.LogInfo(action.Expand("Text", text).Masked);
        return true;
    });
}

TNode Hang(const QString& name)
{
    return Do(name, [name](TJQAction& action) {
        action.SetCanTerminate(true);
        action.LogInfo(name + " is waiting");
        action.InterruptEvent().WaitFor();
        return false;
    });
}

QStringList TakeProbeSteps()
{
    const std::lock_guard lock(ProbeLock);
    return std::exchange(Steps, {});
}

} // namespace Quillax::Test
