#pragma once

#include "Core/Scripting/Dispatch/Component.h"

namespace Quillax {

class TQuillaxActiveScriptingEngine;

/// How the arguments of one type of event, the sender aside, reach a script procedure.
struct TEventWrapperClass {
    struct TParameter {
        TTypeKind Kind = TTypeKind::Integer; ///< `Integer`, `Boolean` or `Char`.
        bool ByReference = false;
    };

    std::vector<TParameter> Parameters;
};

/// The wrapper classes by event type. From the start it knows "TNotifyEvent", "TKeyPressEvent", "TKeyEvent",
/// "TStateChangeEvent", "TStateChangingEvent", "TMouseEvent", "TMouseMoveEvent" and "TMouseActivateEvent".
class ScriptEventWrapper {
public:
    /// Replaces an earlier class of that type.
    static void RegisterWrapperClass(const TEventWrapperClass& wrapperClass, const QString& eventType);
    static std::optional<TEventWrapperClass> GetWrapperClass(const QString& eventType);
};

/// Routes one event of a component to a script procedure while it is hooked.
class TEventWrapper {
public:
    /// Raises when the component has no such event, or its type no wrapper class.
    TEventWrapper(TQuillaxActiveScriptingEngine& control, const TRef<TComponent>& component, const QString& eventName,
                  bool callExisting, QString procedure);
    TEventWrapper(const TEventWrapper&) = delete;
    ~TEventWrapper() { UnHook(); }

    void Hook();
    void UnHook();

private:
    TComponentEvent* Event() const;
    void TheEvent(TObject& sender, std::span<TVariant> arguments);

    TQuillaxActiveScriptingEngine& FControl;
    const TWeak<TComponent> FComponent;
    const QString FEventName;
    const QString FProcedure;
    const bool FCallExisting;
    TEventWrapperClass FClass;
    /// The handler that the event had; nothing while it is not hooked.
    std::optional<TComponentEvent::THandler> FSaved;
};

} // namespace Quillax
