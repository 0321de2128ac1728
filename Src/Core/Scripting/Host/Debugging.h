#pragma once

// Script debugging goes through a debug manager, which is a container service that a host may register. Linux has
// none of its own; without one, scripts simply run.

#include "Core/Scripting/ActiveScript.h"

namespace Quillax {

enum class TBreakReason { Step, BreakPoint, DebuggerBlock, HostInitiated, LanguageInitiated, DebuggerHalt, Error };
enum class TResumeAction { Abort, Continue, StepInto, StepOver, StepOut, Ignore };

/// A script that waits for its debugger.
class IStoppedScript : public virtual IInterface {
public:
    virtual void ResumeFromBreakPoint(TResumeAction action) = 0;
};

class IApplicationDebugger : public virtual IInterface {
public:
    virtual void OnHandleBreakPoint(IStoppedScript& script, TBreakReason reason) = 0;
};

/// The scripts of one program, to which one debugger at a time is connected.
class IDebugApplication : public virtual IInterface {
public:
    virtual TRef<IApplicationDebugger> GetDebugger() const = 0;
    virtual void ConnectDebugger(const TRef<IApplicationDebugger>& debugger) = 0;
    virtual void DisconnectDebugger() = 0;
    /// Whether a debugger would be started for a script that stops without one.
    virtual bool CanJitDebug() const = 0;
};

/// The text that an engine runs, as a debugger shows it.
class IDebugDocument : public virtual IInterface {
public:
    /// Passes over a line that has no code.
    virtual void SetBreakPoint(int line) = 0;
    virtual void Detach() = 0;
};

class IProcessDebugManager : public virtual IInterface {
public:
    virtual TRef<IDebugApplication> CreateApplication(const QString& name) = 0;
    virtual void AddApplication(const TRef<IDebugApplication>& application) = 0;
    virtual void RemoveApplication(const TRef<IDebugApplication>& application) = 0;
    /// A read-only document, already attached. Null for an engine that the manager cannot debug.
    virtual TRef<IDebugDocument> CreateDocument(IDebugApplication& application, IActiveScript& engine,
                                                const QString& name, const QString& text) = 0;
};

/// Both are null while no manager is registered. The application is the process's own.
TRef<IProcessDebugManager> GetPDM();
TRef<IDebugApplication> GetDebugApplication();
void ShutDownDebugManager();

/// Makes sure that a stopped script finds a debugger only where somebody will attend to it.
void ChooseApplicationDebugger(bool debuggingIsOn);

/// Resumes every script at once, so that an unattended run never waits.
class TQuillaxActiveScriptingDummyDebugger : public TObject, public IApplicationDebugger {
public:
    void OnHandleBreakPoint(IStoppedScript& script, TBreakReason reason) override;
};

/// The debugger that a host attaches. Showing and resuming a stopped script are for a descendant.
class TQuillaxActiveScriptingDebugger : public TObject, public IApplicationDebugger {
public:
    /// Connects to an application of its own, which holds it until `ShutDown`.
    void AfterConstruction() override;
    void ShutDown();

    /// Null without a manager.
    const TRef<IDebugApplication>& GetApplication() const { return FApplication; }
    void StartDebugSession(IDebugApplication& application) { application.ConnectDebugger(RefTo(this)); }
    void OnHandleBreakPoint(IStoppedScript&, TBreakReason) override {}

private:
    TRef<IDebugApplication> FApplication;
};

} // namespace Quillax
