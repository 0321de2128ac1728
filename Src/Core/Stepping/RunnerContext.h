#pragma once

#include "Core/ActionBase/LogTitleCheck.h"
#include "Core/Interfaces/ActionContext.h"

#include <atomic>
#include <type_traits>
#include <vector>

namespace Quillax {

class IMessageChannel;

/// The surroundings in which action lists run.
struct TRunSettings {
    TRef<IJQApplicationInstance> Application;
    TRef<IJQProject> Project;
    TWeak<TStepper> Stepper;
    /// Without these two, the runner starts new ones.
    TRef<TTargetsRunning> RunningList = {};
    TRef<TTargetDependencyChain> DependencyChain = {};
    int CallDepth = 0;
    bool IsAsync = false;
    bool EnableBreakPoints = true;
    bool ScriptDebuggerEnable = false;

    /// For a list that an action of the given context calls: the same surroundings, one level deeper.
    static TRunSettings ForCallFrom(const IJQActionContext& context);
};

/// The side of an action-list runner that its actions see. It turns their reports, and the runner's own, into run
/// messages.
class TRunnerContext : public IJQActionContext {
public:
    void SendProgress(TJQAction& action, const QString& text, int percent) override;
    void SendMessage(TJQAction& action, const QString& text, TStatusTag tag) override;
    void SendMetricInt(TJQAction& action, const QString& category, const QString& metric, int value,
                       bool singleton) override;
    void SendMetricString(TJQAction& action, const QString& category, const QString& metric, const QString& value,
                          bool singleton) override;
    void SendActionGroupEndMessage(TJQAction& action, bool success) override;
    void SendActionPausingMessage(TJQAction& action) override;
    void SendActionContinuingMessage(TJQAction& action) override;
    void SendSetLogTitleMessage(const QString& title) override;
    void SendSetActionLogTitleMessage(TJQAction& action, const QString& title) override;
    void SendStartMessageGroup(TJQAction& action, const QString& title, TMessageGroupType type,
                               TStatusTag tag) override;
    void SendEndMessageGroup(TJQAction& action, TStatusTag tag) override;

    TRef<IJQProject> GetProject() const override { return FSettings.Project; }
    TRef<IJQApplicationInstance> GetApplicationInstance() const override { return FSettings.Application; }
    TRef<ITargetDependencyChain> GetDependencyChain() const override { return FSettings.DependencyChain; }
    TRef<IStepper> GetStepper() const override { return FSettings.Stepper.lock(); }
    TRef<ITargetsRunning> GetRunningList() const override { return FSettings.RunningList; }
    TRef<ITarget> GetCurrentActionList() const override { return FTarget; }
    QString GetCurrentActionListID() const override;
    bool GetIsAsync() const override { return FSettings.IsAsync; }
    int GetCallDepth() const override { return FSettings.CallDepth; }
    void SetCallDepth(int depth) override { FSettings.CallDepth = depth; }
    void Synchronize(const std::function<void()>& method) override;

    /// The host may switch these two during a run.
    bool GetEnableBreakPoints() const override { return FEnableBreakPoints; }
    void SetEnableBreakPoints(bool enable) { FEnableBreakPoints = enable; }
    bool GetScriptDebuggerEnable() const override { return FScriptDebuggerEnable; }
    void SetScriptDebuggerEnable(bool enable) { FScriptDebuggerEnable = enable; }

    /// The list to run next.
    void SetTarget(const TRef<TTarget>& list) { FTarget = list; }

protected:
    explicit TRunnerContext(TRunSettings settings);

    void SendTargetStartMessage();
    void SendTargetEndMessage(bool result);
    void SendTargetMessage(const QString& text, TStatusTag tag);
    /// Also tells how the expansion of the log title went.
    TLogTitleCheck SendActionStartMessage(const TJQAction& action);
    void SendActionEndMessage(const TJQAction& action, bool success);
    void SendActionChildrenDoneMessage(const TJQAction& action);
    /// Also marks the action as the one that the run waits at.
    void SendActionBreakPointMessage(TJQAction& action);
    void SendActionEndBreakPointMessage(const TJQAction& action);
    void SendBuildPausingMessage(TJQAction& action);
    void SendBuildContinuingMessage(const TJQAction& action);
    void SendExportMarker(const TJQAction& callingAction);

private:
    /// Adds to the record whatever it has to say about the running list. Each action posts several records of many
    /// texts: they are filled in place and moved once into the message, not into a new record at each call.
    template <class TRecord>
    requires(!std::is_reference_v<TRecord>) void Post(TRecord&& record);
    /// Likewise about the action.
    template <class TRecord>
    requires(!std::is_reference_v<TRecord>) void Post(const TJQAction& action, TRecord&& record);

    TRunSettings FSettings;
    const TRef<IMessageChannel> FMessageChannel;
    std::atomic<bool> FEnableBreakPoints;
    std::atomic<bool> FScriptDebuggerEnable;
    TRef<TTarget> FTarget;
    std::vector<QString> FGroupMsgStack;
};

} // namespace Quillax
