#pragma once

// The parts of a project as plain values, for `RunActions` (see Run.h). Nothing is created until a run builds them, the
// way a reader would, so one node may serve in many places and runs.

#include "Core/Interfaces/Forward.h"
#include "Platform/Values/Variant.h"

#include <functional>
#include <vector>

namespace Quillax::Test {

/// A text is read as files have it ("True", "btString", "[a,b]", lines), but never as encrypted.
struct TProperty {
    QString Name;
    TVariant Value;
};

using TProperties = std::vector<TProperty>;
using TNodes = std::vector<class TNode>;

/// One stored object. Each modifier gives a changed copy: `Step("A").When("false").Set("MaxRetryAttempts", 2)`.
class TNode {
public:
    using TClassOf = const TClassInfo& (*)();

    TNode(QString storedName, TProperties properties, TNodes children = {});
    TNode(TClassOf classOf, TProperties properties, TNodes children = {});

    TNode Set(const QString& property, const TVariant& value) const;
    TNode Named(const QString& description) const { return Set("Description", description); }
    TNode IgnoringFailure() const { return Set("IgnoreFailure", true); }
    TNode Disabled() const { return Set("Enabled", false); }
    TNode Script(const QString& event, const QString& text, const QString& language = "JavaScript") const;
    TNode When(const QString& condition, const QString& language = "JavaScript") const;
    /// For what no property reaches: `.With<TJQAction>([](auto& action) { action.CreateBreakPoint(); })`.
    template <class T>
    TNode With(std::function<void(T&)> change) const
    {
        return Changed([change](IInterface& object) { change(As<T>(object)); });
    }

    /// The real object. An unknown class or property, and a misspelt value, raise.
    TRef<ISerializable> Build(ISerializable* parent = nullptr, const TRef<ISerializable>& root = {}) const;
    template <class T>
    TRef<T> Build() const
    {
        return Supports<T>(Build());
    }
    const TClassInfo& Class() const;
    const QString& StoredName() const { return FStoredName; }

private:
    TNode Changed(std::function<void(IInterface&)> change) const;

    QString FStoredName;
    TClassOf FClassOf = nullptr;
    TProperties FProperties;
    TNodes FChildren;
    std::vector<std::function<void(IInterface&)>> FChanges;
};

/// A node or a list of them: wherever nodes are taken, both are.
template <class T>
concept NodeOrNodes = std::same_as<T, TNode> || std::same_as<T, TNodes>;

void Append(TNodes& nodes, const TNode& node);
void Append(TNodes& nodes, const TNodes& more);

TNodes Nodes(const NodeOrNodes auto&... parts)
{
    TNodes nodes;
    (Append(nodes, parts), ...);
    return nodes;
}

// ----- Any stored class: an action, or what one owns. A name of a shipped package loads that package.

TNode Action(const QString& storedName, TProperties properties, const NodeOrNodes auto&... children)
{
    return TNode(storedName, std::move(properties), Nodes(children...));
}

TNode Action(const QString& storedName, const NodeOrNodes auto&... children)
{
    return TNode(storedName, {}, Nodes(children...));
}

/// By class, which need not be registered.
template <class T>
TNode Action(TProperties properties = {}, const NodeOrNodes auto&... children)
{
    return TNode(&T::StaticClassInfo, std::move(properties), Nodes(children...));
}

// ----- Variables: of the project or, as children, of an Action Group. Values are default values, and so expanded.

/// A String, Integer, Float or Boolean variable by its value; without one, a Variant.
TNode Variable(const QString& name, const TVariant& value = {});
TNode Password(const QString& name, const QString& value);

// ----- Action lists. Their target ID is their name.

/// What a call passes for one parameter, and the caller's variable that gets its last value.
struct TArgument {
    QString Name;
    QString Value;
    QString Out = {};
};

/// Takes actions, `Parameter`s and `DependsOn`s.
TNode List(const QString& name, const TNodes& parts);
TNode List(const QString& name, const NodeOrNodes auto&... parts)
{
    return List(name, Nodes(parts...));
}
TNode Parameter(const QString& name, const QString& defaultValue = {});
TNode DependsOn(const QString& list, const std::vector<TArgument>& arguments = {});
/// Run Action List.
TNode Call(const QString& list, const std::vector<TArgument>& arguments = {});

// ----- Probes: actions that only tests have. Each execution adds the probe's name, expanded, to the run's `Steps`.

using TProbeBody = std::function<bool(TJQAction& action)>;

/// Runs `body` on the run's thread, as its `Execute`.
TNode Do(const QString& name, TProbeBody body);
TNode Step(const QString& name);
/// Logs the error "<name> failed".
TNode Failing(const QString& name);
/// Logs the expanded text as information.
TNode Echo(const QString& text);
/// Logs "<name> is waiting", and fails once it is stopped or terminated.
TNode Hang(const QString& name);

/// The names of the probes that have executed in this process since the last call.
QStringList TakeProbeSteps();

} // namespace Quillax::Test
