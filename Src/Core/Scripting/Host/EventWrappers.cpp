/*
 * Lets a script procedure handle an event of a native component. A locked table gives, for an
 * event type, the kinds of its arguments and which go by reference, and a wrapper copies its entry
 * when it is constructed. Hooking puts the wrapper's handler in place of the component's, and
 * unhooking puts the saved one back. In between, a firing converts the arguments, calls the
 * procedure through the engine and copies the by-reference values back.
 */
#include "Core/Scripting/Host/EventWrappers.h"

#include "Core/Interfaces/Scripting.h"
#include "Core/Scripting/Host/ScriptControl.h"

namespace Quillax {
namespace {

using TParameter = TEventWrapperClass::TParameter;

std::mutex ClassesMutex;

// The table is built on the first call. A caller must hold ClassesMutex for as long as it uses the
// reference.
TNameMap<TEventWrapperClass>& Classes()
{
    constexpr TParameter number;
    constexpr TParameter varNumber{TTypeKind::Integer, true};
    static TNameMap<TEventWrapperClass> classes{
        {"TNotifyEvent", {}},
        {"TKeyPressEvent", {{{TTypeKind::Char, true}}}},                                // Key
        {"TKeyEvent", {{varNumber, number}}},                                           // Key, Shift
        {"TStateChangeEvent", {{number, number}}},                                      // Index, NewState
        {"TStateChangingEvent", {{number, number, {TTypeKind::Boolean, true}}}},        // Index, NewState, AllowChange
        {"TMouseEvent", {{number, number, number, number}}},                            // Button, Shift, X, Y
        {"TMouseMoveEvent", {{number, number, number}}},                                // Shift, X, Y
        {"TMouseActivateEvent", {{number, number, number, number, number, varNumber}}}, // …, HitTest, MouseActivate
    };
    return classes;
}

TVariant AsKind(const TVariant& value, TTypeKind kind)
{
    if (kind == TTypeKind::Char)
        return QString(FromVariant<QChar>(value));
    return kind == TTypeKind::Boolean ? TVariant(value.ToBool()) : TVariant(value.ToInt32());
}

} // namespace

void ScriptEventWrapper::RegisterWrapperClass(const TEventWrapperClass& wrapperClass, const QString& eventType)
{
    const std::lock_guard lock(ClassesMutex);
    Classes()[eventType] = wrapperClass;
}

std::optional<TEventWrapperClass> ScriptEventWrapper::GetWrapperClass(const QString& eventType)
{
    const std::lock_guard lock(ClassesMutex);
    const auto found = Classes().find(eventType);
    // The result is a copy, so a later registration does not change the wrappers that already
    // exist.
    return found == Classes().end() ? std::nullopt : std::optional(found->second);
}

TEventWrapper::TEventWrapper(TQuillaxActiveScriptingEngine& control, const TRef<TComponent>& component,
                             const QString& eventName, bool callExisting, QString procedure)
    : FControl(control), FComponent(component), FEventName(eventName), FProcedure(std::move(procedure)),
      FCallExisting(callExisting)
{
    const TComponentEvent* event = Event();
    if (!event)
        throw Exception("Event " + eventName + " is not published, there is no typeinfo for it!");
    const auto wrapperClass = ScriptEventWrapper::GetWrapperClass(event->TypeName);
    if (!wrapperClass)
        throw Exception("No Wrapper class registered for : " + event->TypeName);
    FClass = *wrapperClass;
}

// Null when the component is gone or has no such event; Hook and UnHook then leave the component
// alone.
TComponentEvent* TEventWrapper::Event() const
{
    const auto component = FComponent.lock();
    return component && component->Events.contains(FEventName) ? &component->Events[FEventName] : nullptr;
}

void TEventWrapper::Hook()
{
    // FSaved also marks the wrapper as hooked. Without that check a second Hook would save
    // TheEvent as the earlier handler, and calling it would recurse. The new handler holds a bare
    // this, so it must be unhooked before the wrapper dies.
    if (TComponentEvent* event = FSaved ? nullptr : Event())
        FSaved = std::exchange(event->Handler, std::bind_front(&TEventWrapper::TheEvent, this));
}

void TEventWrapper::UnHook()
{
    // This overwrites whatever handler is there now, so several wrappers of one event must be
    // unhooked newest first.
    if (TComponentEvent* event = FSaved ? Event() : nullptr)
        event->Handler = *FSaved;
    FSaved.reset();
}

void TEventWrapper::TheEvent(TObject& sender, std::span<TVariant> arguments)
{
    const auto& parameters = FClass.Parameters;
    Assert(arguments.size() == parameters.size(), "The arguments do not match the type of the event");
    // Copied before the script runs, because closing the engine from within the call would clear
    // FSaved.
    const TComponentEvent::THandler existing = FCallExisting ? FSaved.value_or(nullptr) : nullptr;

    // The sender takes place 0, so parameter n is at n + 1. For TKeyEvent the values are sender,
    // Key, Shift, and a changed Key is read back from values[1].
    std::vector<TVariant> values{CoreScriptingService()->GetDispatchWrapper(RefTo(&sender))};
    for (std::size_t index = 0; index < parameters.size(); ++index) {
        const TVariant value = AsKind(arguments[index], parameters[index].Kind);
        values.push_back(parameters[index].ByReference ? TVariant::ByRef(std::make_shared<TVariant>(value)) : value);
    }
    // A script error goes to the engine's OnError, and the steps below still follow. An
    // interruption is raised and skips them.
    FControl.DispatchMethod(FProcedure, values);
    for (std::size_t index = 0; index < parameters.size(); ++index)
        if (parameters[index].ByReference)
            arguments[index] = AsKind(values[index + 1], parameters[index].Kind);

    // The earlier handler sees what the script changed: a Key that the script set to 0 arrives
    // here as 0.
    if (existing)
        existing(sender, arguments);
}

} // namespace Quillax
