#pragma once

#include "Core/Scripting/ActiveScript.h"
#include "Platform/Threads/Event.h"

#include <mutex>

namespace Quillax {

class IDebugDocument;

inline const QString VBScriptLanguage = QStringLiteral("VBScript");
inline const QString JavaScriptLanguage = QStringLiteral("JavaScript");

/// What a language engine talks to. It makes the engine, hands it the named items and interrupts it. One thread at a
/// time uses it; any other may call `IsRunning` and `InterruptScript`.
class TQuillaxActiveScriptSite {
public:
    TQuillaxActiveScriptSite() = default;
    TQuillaxActiveScriptSite(const TQuillaxActiveScriptSite&) = delete;
    ~TQuillaxActiveScriptSite();

    /// Its members are bare names, after the constants and before the global functions.
    TRef<IDispatch> UserVariables;

    /// Names are case-exact. An item stays through a close and an open; an open engine keeps a removed one.
    void AddItem(const QString& name, const TRef<IDispatch>& item, bool global);
    void RemoveItem(const QString& name);
    void Reset() { FItems.clear(); }

    bool GetDisableDebugger() const { return FDisableDebugger; }
    void SetDisableDebugger(bool disable);

    /// Runs the text's top-level code. Raises `EOleException` for an unknown language.
    void Open(const QString& language, const QString& text, const std::vector<int>& breakPoints);
    void Close();
    /// Only while it is open.
    IActiveScript& Engine() const { return *FEngine; }
    /// Raises `EScriptError`, and runs nothing.
    void CheckSyntax(const QString& language, const QString& text);

    /// Script can be interrupted while `body` runs. Calls nest.
    void Run(const std::function<void()>& body);
    bool IsRunning() const;
    /// Holds until the outermost `Run` ends. Close the site after that.
    void InterruptScript();
    bool WasInterrupted() const { return FInterrupted.IsSet(); }

private:
    struct TQuillaxItemInfo {
        QString Name;
        TRef<IDispatch> Dispatch;
        bool Global = false;
    };

    void UseLanguage(const QString& language);
    void AddNamedItemsToScript();
    void AttachDebugDocument(const QString& text, const std::vector<int>& breakPoints);
    bool HasItem(const QString& name) const;

    std::vector<TQuillaxItemInfo> FItems;
    QString FLanguage;
    bool FIsOpen = false;
    bool FDisableDebugger = false;
    TRef<IDebugDocument> FDebugDocument;

    /// Guards the depth, and the changes of the engine and of the event.
    mutable std::mutex FMutex;
    int FRunDepth = 0;
    TRef<IActiveScript> FEngine;
    TEvent FInterrupted;
};

} // namespace Quillax
