#pragma once

#include "Core/Scripting/Host/ScriptSite.h"

namespace Quillax {

class TComponent;
class TEventWrapper;

/// Runs one script text in VBScript or JavaScript. It opens its engine when that is first needed, which runs the
/// text's top-level code.
///
/// The script's errors are not raised: they go to `OnError` and set `RunFailed`. An interruption, an unknown language
/// and a missing include file are raised. Any thread may call `IsRunning` and `InterruptScript`.
class TQuillaxActiveScriptingEngine {
public:
    /// A file that an include line has appended to the text.
    struct TIncludedUnit {
        QString Name;
        int LinesBefore = 0;
    };

    TQuillaxActiveScriptingEngine();
    ~TQuillaxActiveScriptingEngine();

    /// These two take effect at the next open.
    QString Language = JavaScriptLanguage;
    std::vector<int> BreakPoints;
    std::function<void(const EScriptError& error)> OnError;

    const QString& GetScriptText() const { return FScript; }
    /// An open engine starts over, unless the text is the same.
    void SetScriptText(const QString& text);
    /// The text followed by its included files.
    const QString& InternalGetScriptText();
    const std::vector<TIncludedUnit>& IncludedUnits() const { return FUnits; }

    void AddItem(const QString& name, const TRef<IDispatch>& item, bool global) { FSite.AddItem(name, item, global); }
    void AddObjectToScript(const TRef<TObject>& object, const QString& name);
    void RemoveItem(const QString& name) { FSite.RemoveItem(name); }
    void SetUserVariables(TRef<IDispatch> variables) { FSite.UserVariables = std::move(variables); }
    bool GetDisableDebugger() const { return FSite.GetDisableDebugger(); }
    void SetDisableDebugger(bool disable) { FSite.SetDisableDebugger(disable); }

    /// A text whose top-level code fails leaves the engine closed.
    bool GetActive() const { return FActive; }
    void SetActive(bool active);
    /// Closes the engine, and forgets the items and the text.
    void Reset();

    void Run() { SetActive(true); }
    /// Null when it fails.
    TVariant Evaluate(const QString& expression);
    bool HasProcedure(const QString& name);
    /// Empty when the script has no such procedure. The arguments are in script order.
    TVariant DispatchMethod(const QString& name, std::span<TVariant> arguments);
    TVariant CallNoParamsMethod(const QString& name) { return DispatchMethod(name, {}); }
    /// Whether the last of those reported an error.
    bool RunFailed() const { return FRunFailed; }
    /// The first error of the text; nothing of it is run. Closes the engine.
    std::optional<EScriptError> CheckSyntax(const QString& text);

    /// Makes several operations count as one run, so that no interruption falls between them.
    void AsOneRun(const std::function<void()>& body);
    bool IsRunning() const { return FSite.IsRunning(); }
    void InterruptScript() { FSite.InterruptScript(); }

    /// While the engine is open, the event calls the procedure, and after it the handler that it had if asked to.
    void CreateEvent(const TRef<TComponent>& component, const QString& eventName, bool callExisting,
                     const QString& procedure);
    /// The wrappers stay, and are hooked again at the next open.
    void RemoveAllEvents() { UnHookEvents(); }
    void HookEvents();
    void UnHookEvents();

private:
    void WhileOpen(const std::function<void(IActiveScript&)>& body);
    void DoOpen();
    void DoClose();

    TQuillaxActiveScriptSite FSite;
    QString FScript;
    std::optional<QString> FParsedText;
    std::vector<TIncludedUnit> FUnits;
    std::vector<std::unique_ptr<TEventWrapper>> FEvents;
    bool FActive = false;
    bool FRunFailed = false;
};

} // namespace Quillax
