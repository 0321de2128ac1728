#pragma once

#include "Core/Interfaces/ActionTypes.h"
#include "Core/Interfaces/Forward.h"
#include "Platform/Base/Object.h"

#include <functional>

namespace Quillax {

/// What a running action may ask of its runner. Every report becomes a run message, and may be made from any thread;
/// message groups belong to the run's own thread.
class IJQActionContext : public virtual IInterface {
public:
    /// The percentage is clamped to 0..100.
    virtual void SendProgress(TJQAction& action, const QString& text, int percent) = 0;
    /// Dropped when the action suppresses its status messages.
    virtual void SendMessage(TJQAction& action, const QString& text, TStatusTag tag) = 0;
    void LogInfo(TJQAction& action, const QString& text) { SendMessage(action, text, TStatusTag::Information); }
    void LogSuccess(TJQAction& action, const QString& text) { SendMessage(action, text, TStatusTag::Success); }
    void LogWarning(TJQAction& action, const QString& text) { SendMessage(action, text, TStatusTag::Warning); }
    void LogError(TJQAction& action, const QString& text) { SendMessage(action, text, TStatusTag::Error); }
    void LogDebug(TJQAction& action, const QString& text) { SendMessage(action, text, TStatusTag::Debug); }

    virtual void SendMetricInt(TJQAction& action, const QString& category, const QString& metric, int value,
                               bool singleton) = 0;
    virtual void SendMetricString(TJQAction& action, const QString& category, const QString& metric,
                                  const QString& value, bool singleton) = 0;
    virtual void SendActionGroupEndMessage(TJQAction& action, bool success) = 0;
    /// The action starts to wait out its pause interval, which the host may now skip.
    virtual void SendActionPausingMessage(TJQAction& action) = 0;
    virtual void SendActionContinuingMessage(TJQAction& action) = 0;
    /// Sets the title of the whole run's log.
    virtual void SendSetLogTitleMessage(const QString& title) = 0;
    virtual void SendSetActionLogTitleMessage(TJQAction& action, const QString& title) = 0;
    /// Posts the marker that tells an export that the log holds everything up to the running action.
    virtual void SendExportLogMessage() = 0;
    virtual void SendStartMessageGroup(TJQAction& action, const QString& title, TMessageGroupType type,
                                       TStatusTag tag) = 0;
    virtual void SendEndMessageGroup(TJQAction& action, TStatusTag tag) = 0;

    virtual TRef<IJQProject> GetProject() const = 0;
    virtual TRef<IJQApplicationInstance> GetApplicationInstance() const = 0;
    virtual TRef<ITargetDependencyChain> GetDependencyChain() const = 0;
    virtual TRef<IStepper> GetStepper() const = 0;
    virtual TRef<ITargetsRunning> GetRunningList() const = 0;
    virtual TRef<ITarget> GetCurrentActionList() const = 0;
    /// The object ID of the running list.
    virtual QString GetCurrentActionListID() const = 0;
    virtual bool GetEnableBreakPoints() const = 0;
    /// Whether scripts, a user-defined action's own among them, run under the script debugger.
    virtual bool GetScriptDebuggerEnable() const = 0;
    /// Whether the list runs in a branch of an Async Group.
    virtual bool GetIsAsync() const = 0;
    virtual bool GetBuildStopped() const = 0;
    virtual bool GetBuildStoppedResult() const = 0;
    /// Whether a failure is on its way through the try blocks.
    virtual bool GetExceptionOccurred() const = 0;
    virtual int GetCallDepth() const = 0;
    virtual void SetCallDepth(int depth) = 0;

    /// Runs the action's script event of that name, which must exist. False when the script failed; `result` is
    /// then the error text.
    virtual bool ExecuteScript(TJQAction& action, const QString& scriptName, TVariant& result) = 0;
    /// Runs the method on the host's main thread and waits for it.
    virtual void Synchronize(const std::function<void()>& method) = 0;

    /// Takes the process-wide lock of that name, which a thread may take more than once. Raises, without the lock,
    /// when the run is stopped during the wait.
    virtual void LockObject(const QString& name) = 0;
    virtual void UnLockObject(const QString& name) = 0;
};

} // namespace Quillax
