#pragma once

#include "Core/ActionBase/Action.h"
#include "Core/Process/Process.h"

namespace Quillax {

/// The base of the actions that start programs: their time-out, priority, processors, user and dialog monitor.
class TJQMultiExecAction : public TJQAction, public IJQTimeoutAction {
    QUILLAX_CLASS(TJQMultiExecAction, TJQAction);

public:
    bool EnableTimeout = false;
    unsigned TimeoutLength = 2; ///< In minutes, counted from the start of the action.
    bool TerminateOnTimeout = false;
    TJQExecuteThreadPriority ProcessPriority = TJQExecuteThreadPriority::tpNormal;
    bool UseErrorDialogMonitor = false;

    unsigned GetProcessorAffinity() const { return FProcessorAffinity; }
    /// Once the action is loaded it keeps only the processors that this machine has.
    void SetProcessorAffinity(unsigned mask);

    bool GetEnableTimeout() const override { return EnableTimeout; }
    void SetEnableTimeout(bool enable) override { EnableTimeout = enable; }
    unsigned GetTimeoutLength() const override { return TimeoutLength; }
    void SetTimeoutLength(unsigned minutes) override { TimeoutLength = minutes; }
    bool GetCanTimeout() const override { return true; }
    bool GetTimedOut() const override { return FTimedOut; }
    bool CanImpersonateUser() const override { return true; }
    void Loaded() override;

    /// A runner as `NewActionProcess()` makes it, for a program that the action or one of its helpers runs on the way,
    /// with the program, its folder and its parameters set.
    TRef<IProcess> NewActionProcess(const QString& executable, const QString& folder, const QString& parameters);

protected:
    /// Every program that it starts ends when the action is terminated.
    TJQMultiExecAction() { SetCanTerminate(true); }

    /// Starts the action's time. An override calls it first.
    bool Execute() override;

    /// A runner with the settings above, which a terminate request ends.
    TRef<IProcess> NewActionProcess();
    /// False when the process was terminated or timed out. `message` says so, or tells of a dialog that was closed.
    bool CheckProcessCleanExit(const IProcess& process, QString& message);
    /// Logs that message as an error.
    bool CheckProcessCleanExit(const IProcess& process);
    void SetTimedOut(bool timedOut) { FTimedOut = timedOut; }

private:
    QString ExpandCredential(const QString& text, const char* what) const;

    unsigned FProcessorAffinity = 0;
    bool FIsLoaded = false;
    bool FTimedOut = false;
    TInstant FStart;
};

} // namespace Quillax
