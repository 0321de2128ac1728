#pragma once

// The base of every action. Its body is split by face: Action.cpp (identity, cloning, persisted values), ActionTree,
// ActionRun, ActionLog, ActionEvents, ActionVariables and ActionDescription.

#include "Core/ActionBase/ActionScript.h"
#include "Core/ActionBase/LogTitleCheck.h"
#include "Core/ActionBase/MessageGroup.h"
#include "Core/ActionBase/SecretForms.h"
#include "Core/ActionBase/ValidationErrors.h"
#include "Core/Interfaces/ActionCapabilities.h"
#include "Core/Interfaces/StringExpand.h"
#include "Core/Lumexa/ExpressionExpander.h"
#include "Platform/Threads/Event.h"
#include "Platform/Threads/Lazy.h"

#include <mutex>
#include <thread>

namespace Quillax {

class IFileSetService;
class IProcess;
class IProjectObjectService;
class IPropertySetService;
class TActionBreakPoint;
class TJQActionOutputMonitor;

/// Fails the current attempt of the running action, which logs the message as an error.
QUILLAX_EXCEPTION(EFailAction, Exception);

/// Where the run goes next, and the two moments at which an action is asked.
enum class TJQNextAction { naNone, naFirstChild, naSelf, naDelegateToParent, naParentNextSibling };
enum class TJQNextActionSourceState { nsBeforeChildren, nsAfterChildren };

using TCanTerminateChangedCallback = std::function<void(bool)>;

/// A node of an action list's tree. A descendant is its `Describe` and its `Execute`.
///
/// One thread at a time uses an action. Any other may call `StopSignalled`, `TerminateAction` and `SkipPause`, ask for
/// the status and for what can be interrupted, and log.
class TJQAction : public TSerializableObject, public IStringExpand {
    QUILLAX_CLASS(TJQAction, TSerializableObject);

public:
    static constexpr unsigned MaxPauseInterval = 5 * 60 * 60 * 1000;

    void AfterConstruction() override;

    // ----- Stored properties

    bool Enabled = true;
    bool Locked = false;
    bool NodeCollapsed = false;
    QString ActionComment;
    unsigned ActionTextColor = 0;
    unsigned MaxRetryAttempts = 0;
    unsigned RetryPauseInterval = 1000; ///< In milliseconds.
    bool SuppressStatusMessages = false;
    TVariableName LogToVariable;
    bool ExpandActionLogTitle = true;
    bool LogActionProperties = false;
    bool HideActionFromLog = false;

    /// The one that the user gave, else the automatic one.
    QString GetDescription() const;
    void SetDescription(const QString& description);
    /// The automatic description; here the action's name.
    virtual QString GetFormattedDescription() const;
    /// The custom title, else the description.
    QString GetActionLogTitle() const { return FCustomLogTitle.isEmpty() ? GetDescription() : FCustomLogTitle; }
    /// The same, for a caller that has the description at hand already.
    QString GetActionLogTitleFor(const QString& description) const
    {
        return FCustomLogTitle.isEmpty() ? description : FCustomLogTitle;
    }
    virtual void SetActionLogTitle(const QString& title);
    bool GetIgnoreFailure() const { return FIgnoreFailure && GetCanIgnoreFailure(); }
    void SetIgnoreFailure(bool ignore) { FIgnoreFailure = ignore; }
    /// In milliseconds.
    unsigned GetPauseInterval() const { return FPauseInterval; }
    void SetPauseInterval(unsigned interval) { FPauseInterval = std::min(interval, MaxPauseInterval); }

    /// Running as another user. Only the classes that start programs publish these.
    bool ImpersonateUser = false;
    QString ImpersonateUserName;
    QString ImpersonateToken; ///< The password.
    bool ImpersonateUseNetCredOnly = false;
    bool ExpandImpersonationToken = false;

    // ----- What kind of action this is. Names and help come from the class description.

    QString GetActionName() const { return ClassInfo().ActionName; }
    QString GetActionKeywords() const { return ClassInfo().Keywords; }
    /// The name of the action's type, which for a user-defined action is not its class's.
    virtual QString InternalGetActionName() const { return GetActionName(); }
    virtual QString GetActionPackage() const;
    virtual QString GetCopyRight() const { return ClassInfo().CopyRight; }
    virtual QString GetQuickHelpFilename() const { return ClassInfo().QuickHelpFilename; }
    virtual int GetHelpTopicID() const { return ClassInfo().HelpTopicID; }
    const QString& GetActionTypeID() const { return FActionTypeID; }
    virtual void SetActionTypeID(const QString& id) { FActionTypeID = id; }
    virtual int GetImageIndex() const;
    void SetimageIndex(int index) { FImageIndex = index; }

    virtual TJQActionType GetActionType() const { return TJQActionType::atStandardAction; }
    bool IsComment() const { return GetActionType() == TJQActionType::atCommentAction; }
    virtual bool GetCanIgnoreFailure() const { return GetActionType() != TJQActionType::atRunActionListAction; }
    virtual bool GetIsErrorFatal() const { return false; }
    virtual bool GetCanHaveScripts() const { return true; }
    virtual bool GetCanTimeout() const { return false; }
    virtual bool CanImpersonateUser() const { return false; }
    virtual bool CanRunUnderAsync() const { return true; }

    // ----- Identity and storage

    /// The ID that the action had before its last `ResetID`: a clone's is that of the action it was made from.
    virtual QString GetOriginalActionID() const;
    void SetOriginalActionID(const QString& id) { FOriginalActionID = id; }
    /// The ID followed by the run count.
    QString GetInstanceID() const;
    /// Both are empty for a top-level action: the root is never reported.
    QString GetParentActionID() const;
    QString GetParentInstanceID() const;
    /// The name under which branches of an Async Group wait for each other to run this action.
    QString GetEffectiveLockID() const;
    virtual QString GetObjectLockID() const { return {}; }

    void GetChildren(const TSerializeChildProc& proc) override;
    void AddChildObject(const TRef<TSerializableObject>& child) override;
    void Loaded() override;
    void ResetID() override;
    void ResetAllIDs() override;
    void RestoreID() override;

    /// Breakpoints are cloned too. Without `newRoot` the copy has this action's root object.
    TRef<TJQAction> CloneAction(bool includeChildren, const TRef<TSerializableObject>& newRoot, bool newIDs);
    /// `original` mirrors this action's status and run count from now on.
    void Inject(TRef<TJQAction> original) { FInjectedAction = std::move(original); }
    const TRef<TJQAction>& GetInjectedAction() const { return FInjectedAction; }

    TRef<TActionBreakPoint> GetBreakPoint() const;
    TRef<TActionBreakPoint> CreateBreakPoint();
    void AssignBreakPoint(TRef<TActionBreakPoint> breakPoint);
    void CloneBreakPoint(const TActionBreakPoint& breakPoint);
    void ClearBreakPoint() { AssignBreakPoint(nullptr); }

    /// Properties whose values are kept in the project information file from run to run.
    void RegisterDynamicProperty(const QString& name);
    void UnRegisterDynamicProperty(const QString& name);
    void ClearDynamicProperties() { FDynamicProperties.clear(); }
    void LoadDynamicProperties();
    bool SaveDynamicProperties();
    /// The user is deleting the action: its persisted values go too.
    virtual void BeforeDeletion();

    /// These are null for an action that belongs to no project.
    TRef<IJQProject> GetProject() const;
    TRef<IProjectObjectService> GetProjectObjectService() const;
    TRef<IPropertySetService> GetPropertySetService() const;
    TRef<IFileSetService> GetFileSetService() const;
    QString GetProjectFileName() const;
    void SetProjectModified();

    // ----- The tree

    TRef<TJQAction> GetParent() const { return FParent.lock(); }
    /// Moves the action to the end of `parent`'s children; null detaches it.
    virtual void SetParent(const TRef<TJQAction>& parent);
    /// Changes only the link, and no list.
    void InternalSetParent(const TRef<TJQAction>& parent);
    virtual void ParentChanged();
    bool GetIsRootAction() const { return !FHasParentLink; }
    bool IsUnder(const TJQAction& ancestor) const;

    const std::vector<TRef<TJQAction>>& ChildActions() const { return FChildren; }
    int GetChildActionCount() const { return int(FChildren.size()); }
    bool GetHasChildActions() const { return !FChildren.empty(); }
    /// Null for an index that is out of range.
    TRef<TJQAction> GetChildAction(int index) const;
    int GetChildActionIndexOf(const TJQAction& action) const;
    bool IsChildAction(const TJQAction& action) const { return GetChildActionIndexOf(action) >= 0; }
    TRef<TJQAction> GetNextSibling() const { return Sibling(1); }
    TRef<TJQAction> GetPrevSibling() const { return Sibling(-1); }
    TRef<TJQAction> GetFirstExcutableChildAction() const { return RunnableChildFrom(0); }
    /// Among the descendants; a child wins over anything deeper.
    TRef<TJQAction> GetActionByOriginalID(const QString& originalID) const;

    /// These change only the list; `SetParent` is the usual way.
    void AddChildAction(const TRef<TJQAction>& action);
    void RemoveChildAction(const TJQAction& action);
    void RemoveChildren();
    /// The answer of `GetHasChildErrors` is kept until a status or a child list below changes: this drops it here and
    /// above, up to an action that has already dropped it, whose parents have then dropped it as well.
    void ForgetChildErrors();
    void MoveChildBefore(const TJQAction& child, const TJQAction& reference) { MoveChild(child, reference, 0); }
    void MoveChildAfter(const TJQAction& child, const TJQAction& reference) { MoveChild(child, reference, 1); }
    /// Deletes what is below the action, persisted values included.
    virtual void Clear();

    bool IsUnderAsync() const;
    bool IsActionOrKidsBannedUnderAsync() const;
    bool CanMoveTo(const TJQAction& newParent) const;

    // ----- Running, as the engine drives it

    /// `context` must live until `EndAction`.
    virtual void StartAction(IJQActionContext& context);
    /// `Execute` with its retries, the capture of its log and the pause after it.
    bool DoExecute();
    /// The log title as the run's messages show it: expanded with passwords masked when `ExpandActionLogTitle` is set,
    /// and as it is written when not or when that fails; masked as the action's messages are, and its control
    /// characters escaped, either way. `check`, when given, learns how the expansion went.
    QString ShownLogTitle(const QString& title, TLogTitleCheck* check = nullptr) const;
    /// `DoExecute` checks that the log title expands. The engine, which has just expanded it for the start message
    /// with nothing run since, hands on how that went, so that the next `DoExecute` reports it without a second try.
    void KnowLogTitleCheck(TLogTitleCheck check) { FKnownLogTitleCheck = std::move(check); }
    virtual void EndAction(bool actionResult);
    /// The action that runs after `action`, which is this one or one of its children; null ends the list.
    virtual TRef<TJQAction> GetNextAction(IJQActionContext& context, const TJQAction& action);
    virtual TRef<TJQAction> GetNextAction(const TJQAction& action);
    /// Where the run is to go; `next` holds the usual answer.
    virtual void GetNextActionSource(TJQNextActionSourceState /*state*/, TJQNextAction& /*next*/) {}
    virtual void ResetBuildStatus();
    virtual void ResetChildrenAtRuntime(bool resetParentAction);

    /// Null outside a run.
    IJQActionContext* GetActionContext() const { return FContext; }
    const QString& CurrentActionListID() const { return FCurrentActionListID; }
    TJQActionStatus GetActionStatus() const { return FStatus; }
    virtual void SetActionStatus(TJQActionStatus status);
    virtual QString GetStatusText() const;
    bool GetIsRunning() const { return FStatus == TJQActionStatus::bsRunning; }
    bool GetIsRunable() const { return Enabled && !FFiltered && !IsComment(); }
    bool GetFiltered() const { return FFiltered; }
    void SetFiltered(bool filtered) { FFiltered = filtered; }
    int GetRunCount() const { return FRunCount; }
    void SetRunCount(int count);
    unsigned GetRetryCount() const { return FRetryCount; }
    void SetRetryCount(unsigned count) { FRetryCount = count; }
    virtual bool GetTimedOut() const { return false; }
    /// Whether an action below is in error.
    virtual bool GetHasChildErrors() const;

    // ----- Interruptions

    /// The run is to end after this action.
    virtual void StopSignalled();
    /// This action is to end now.
    virtual void TerminateAction();
    virtual void SkipPause() { FRequests.Get().SkipPause.Set(); }
    virtual bool IsStopSignalled() const { return IsRequestSet(&TRequests::Stop); }
    bool GetStopSignalled() const { return IsRequestSet(&TRequests::Stop); }
    bool IsTerminated() const { return IsRequestSet(&TRequests::Terminate); }
    /// Either of the two: what a long `Execute` asks between its steps.
    bool IsInterrupted() const { return IsRequestSet(&TRequests::Interrupt); }
    /// For waits and subscriptions. Each stays set for the rest of the execution.
    const TEvent& StopEvent() const { return FRequests.Get().Stop; }
    const TEvent& TerminateEvent() const { return FRequests.Get().Terminate; }
    const TEvent& InterruptEvent() const { return FRequests.Get().Interrupt; }
    /// False when a stop or a terminate cut the wait short.
    bool Wait(TMilliseconds duration);
    void Sleep(unsigned milliseconds) { Wait(TMilliseconds(milliseconds)); }

    virtual bool GetIsPausingAfterRun() const { return FPausing; }
    virtual bool CanSkipPause() const { return FPausing; }
    virtual bool GetCanTerminate() const { return FCanTerminate || FPausing; }
    void SetCanTerminate(bool canTerminate);
    TCanTerminateChangedCallback GetCanTerminateChanged() const;
    void SetCanTerminateChanged(TCanTerminateChangedCallback handler);

    // ----- Reporting. Outside a run it is all dropped.

    void SendMessage(const QString& text, TStatusTag tag);
    void LogInfo(const QString& text) { SendMessage(text, TStatusTag::Information); }
    void LogSuccess(const QString& text) { SendMessage(text, TStatusTag::Success); }
    void LogWarning(const QString& text) { SendMessage(text, TStatusTag::Warning); }
    void LogError(const QString& text) { SendMessage(text, TStatusTag::Error); }
    void LogDebug(const QString& text) { SendMessage(text, TStatusTag::Debug); }
    /// Lines of a program's output, which the action shows as they were read: masked, but with no control escaped.
    void LogProgramOutput(const QString& text, TStatusTag tag = TStatusTag::Information);
    /// A line that the run reports under this action, not of it: the runner of a list that the action calls reports its
    /// dependencies and parameters so. It is masked as the action's own reports are, but it counts among none of the
    /// action's errors (a failure there is raised as well, and the action reports that) and it passes none of its
    /// output monitors, status script or capture, which are for what the action itself says.
    void RelayMessage(const QString& text, TStatusTag tag);
    /// Logs an error and returns false: `return Fail("No files were copied.");`
    bool Fail(const QString& text);
    /// What failed and why, as two errors.
    bool Fail(const QString& what, const QString& reason)
    {
        LogError(what);
        return Fail(reason);
    }
    /// Logs a success and returns true.
    bool Succeed(const QString& text);

    /// `const auto group = MessageGroup("Files copied");`
    TMessageGroup MessageGroup(const QString& title, TMessageGroupType type = TMessageGroupType::gtMessages,
                               TStatusTag tag = TStatusTag::Information);
    TMessageGroup MessageGroupIf(bool wanted, const QString& title,
                                 TMessageGroupType type = TMessageGroupType::gtMessages);
    void StartMessageGroup(const QString& title, TMessageGroupType type = TMessageGroupType::gtMessages,
                           TStatusTag tag = TStatusTag::Information);
    /// Without a tag: the highest that was logged in the group.
    void EndMessageGroup(std::optional<TStatusTag> tag = {});
    int MessageGroupDepth() const;
    bool IsInMessageGroup() const { return MessageGroupDepth() > 0; }

    void SendProgress(const QString& text, int percent);
    void SendMetricInt(const QString& category, const QString& metric, int value, bool singleton);
    void SendMetricString(const QString& category, const QString& metric, const QString& value, bool singleton);
    /// The title of the whole run's log.
    void SetLogTitle(const QString& title);

    const std::vector<TRef<TJQActionOutputMonitor>>& GetOutputMonitors() const { return FOutputMonitors; }
    std::vector<TRef<TJQActionOutputMonitor>>& GetOutputMonitors() { return FOutputMonitors; }
    /// Messages pass by the output monitors between these two, which nest.
    void SuspendMonitoring();
    void ResumeMonitoring();

    int GetErrorCount() const { return FErrorCount; }
    /// The errors of the last attempt, a line each.
    virtual QString GetErrors() const;
    /// The expanded description, with passwords masked.
    virtual QString GetErrorActionDescription() const;
    bool IsHiddenFromLog() const;
    /// The same for a caller that has looked the parent up already: hiding a parent hides its children too.
    bool IsHiddenFromLog(const TJQAction* parent) const
    {
        return HideActionFromLog || (parent && parent->HideActionFromLog);
    }

    // ----- Script events

    /// Runs the event unless it is blank. "Action" is set by itself:
    /// `const auto run = RunScriptEvent("OnTimedOut", {{"Fail", true}}); if (run.Succeeded()) fail = run["Fail"];`
    TScriptRun RunScriptEvent(const QString& name, std::initializer_list<TScriptArgument> arguments = {});
    /// Whether the event exists and is not blank.
    bool HasScriptEvent(const QString& name) const;
    /// Runs the event with the values that its parameters have. False when it failed, and outside a run.
    bool ExecuteScript(const QString& name, TVariant& result);

    const std::vector<TRef<TBuildScript>>& Scripts() const { return DeclaredScripts(); }
    int GetScriptCount() const { return int(DeclaredScripts().size()); }
    /// These give null, or -1, when there is none. Names ignore case.
    TRef<TBuildScript> GetScript(int index) const;
    TRef<TBuildScript> GetScriptByName(const QString& name) const { return GetScript(GetIndexOfScript(name)); }
    int GetIndexOfScript(const QString& name) const;
    TRef<TBuildScript> GetCondition() const { return GetScriptByName(ScriptEvents::Condition); }
    /// Null unless the event is there and not blank. It makes no events, for the questions asked at each step.
    TRef<TBuildScript> GetFilledScript(const QString& name) const;
    /// Any event but the condition.
    bool ActionHasScript() const;
    bool ActionHasCondition() const { return HasScriptEvent(ScriptEvents::Condition); }

    /// Adds an event, unless there is one of that name: `AddScript("OnTimedOut", "Action, Seconds, var Fail")`.
    TBuildScript& AddScript(const QString& name, const char* signature = "");
    /// Back to the blank events of the class.
    void ClearScripts();
    void SetDefaultScriptLang(const QString& language);

    // ----- Expansion

    /// A property's text with its references expanded: `.Value` to work with, `.Masked` to log. An error raises
    /// `EFailAction`, which names the property by `caption`.
    TExpandedText Expand(const QString& caption, const QString& text) const;
    /// Likewise, and fails with "<caption> is empty" when nothing is left.
    TExpandedText ExpandRequired(const QString& caption, const QString& text) const;
    /// For a password: no part of the text appears in the error.
    QString ExpandSecret(const QString& caption, const QString& text) const;
    /// Hides, in a text that was built from this execution's expansions, the password variables that went into them,
    /// also where a control character of one stands escaped. Every report of the action passes here by itself; a caller
    /// needs it only for a text that it encodes before logging, or that goes elsewhere than the action's log.
    QString MaskSecrets(const QString& text) const;

    /// `Expand` or `ExpandRequired` for a caller that goes on: it logs the error and returns false.
    bool TryExpandExpression(const QString& caption, const QString& text, QString& expanded, bool failIfBlank);
    /// Unlike `Expand`, these raise the expression's own error.
    TExpandedText ExpandBothForms(const QString& text, bool raiseExceptions) const;
    QString ExpandExpression(const QString& text, bool raiseExceptions = true) const;
    /// With password variables masked.
    QString SafeExpandExpression(const QString& text, bool raiseExceptions = true) const;
    /// With the variables' default values.
    QString ExpandExpressionDefaults(const QString& text, bool raiseExceptions = true) const;
    /// A `TVariableExpanderFunc`, for the default values of variables that the action owns.
    QString ExpandExpressionFunc(bool useDefaults, const TRef<IVariableNameSpace>& nameSpace,
                                 IVariableAntiRecursion& antiRecursion, const QString& text,
                                 bool raiseExceptions) const;
    QString ExpandString(const QString& text, bool raiseExceptions) const override;
    QString ExpandStringWithDefaultValues(const QString& text, bool raiseExceptions) const override;

    // ----- Variables. Without a namespace reads give empty values and writes do nothing.

    virtual TRef<IVariableNameSpace> GetVariableNameSpace() const;
    virtual bool IsVariableDefined(const QString& name) const;
    virtual void SetVariable(const QString& name, const TVariant& value);
    TVariant GetVariableValue(const QString& name) const;
    QString GetVariableAsString(const QString& name) const;
    QString GetVariableDefaultValue(const QString& name) const;
    void SetVariableDefaultValue(const QString& name, const QString& value);
    TVariableType GetVariableType(const QString& name) const;
    /// The variable's text; nothing when it is not defined.
    virtual std::optional<QString> ResolveVariable(const QString& name) const;
    QStringList GetVariablesList(bool editableVarsOnly = false, TVariableScopes updatableScopes = {},
                                 bool includeTypeInfo = false, TVariableTypes typeFilter = {}) const override;
    QStringList GetDateTimeVariables(bool editableVarsOnly) const;
    QStringList GetVariablesNameDefaultValuePairs() const override;
    bool GetIsInteractive() const;

    /// For the actions that own variables.
    virtual bool ActionHasVariables() const { return false; }
    virtual QStringList GetDefinedVariables() const { return {}; }
    virtual void ResetLocalVariables() {}
    virtual void ResetLocalVariablesEx(bool /*atRunTime*/) {}
    void ResetLocalVariblesForDesignTime();

    /// Property sets and file sets for scripts. `value` gets the set with that ID if it has that name.
    int GetPropSetID(const QString& name) const;
    void GetPropSetValue(const QString& name, int id, TVariant& value) const;
    int GetFileSetID(const QString& name) const;
    void GetFileSetValue(const QString& name, int id, TVariant& value) const;

    /// With the project's algorithm; without a key, with that algorithm's built-in password.
    QString EncryptString(const QString& value) const { return EncryptStringWithKey(value, {}); }
    QString DecryptString(const QString& value) const { return DecryptStringWithKey(value, {}); }
    QString EncryptStringWithKey(const QString& value, const QString& key) const;
    QString DecryptStringWithKey(const QString& value, const QString& key) const;

    // ----- The host

    /// Runs the method on the host's main thread; outside a run, not at all.
    void Synchronize(const std::function<void()>& method);
    TRef<IProcess> CreateProcess() const;
    /// The block that a user-defined action's code may edit.
    virtual TRef<IInterface> GetEnvironmentBlock() const { return nullptr; }

    // ----- Validation and design time. The lists come from the class description.

    /// Leaves an entry in `errors` for each action that has problems. Disabled children are passed over.
    bool InternalValidate(const TRef<IJQApplicationInstance>& instance, TJQActionValidateErrorList& errors,
                          bool validateChildActions);
    bool IsValidating() const { return FValidating; }
    /// Only while validating.
    const TRef<IJQApplicationInstance>& GetAppInstance() const { return FAppInstance; }
    /// The editor has changed the action.
    virtual void Updated() {}

    virtual QStringList GetHiddenProperties() const;
    virtual QStringList GetReadOnlyProperties() const;
    virtual QStringList GetNonSearchProperties() const;
    /// Lines of the forms "[Section]", "Name=Caption" and "Name".
    virtual QStringList GetPropertyAlias() const;
    /// Lines of the form "Name=Help text".
    virtual QStringList GetPropertyHelp() const;
    virtual QString GetDefaultPropertyName() const { return ClassInfo().DefaultPropertyName; }
    virtual bool ShowInCodeComplete(const TPropertyInfo& property) const;

protected:
    /// The action's work. It fails by returning false after logging why, or by raising `EFailAction`.
    virtual bool Execute() { return false; }
    /// Around every attempt; the second also when `Execute` raises.
    virtual void BeforeActionExecute() {}
    virtual void AfterExecute(bool /*result*/) {}
    /// Here: the properties that the description marks as required.
    virtual bool Validate(TJQActionValidationError& errors);
    /// Also when an action above it moved, unless an Action Group between them kept its link (see `TGroupAction`).
    virtual void HandleParentChanged() {}

    /// An override adds the class's own events with `AddScript`, after calling this.
    virtual void AddActionScripts();
    /// Adds the standard event of that name.
    void AddStandardScript(const QString& name);
    /// For a loaded event whose parameters no signature gives.
    virtual void InitialiseScriptParams(TBuildScript& /*script*/) {}

    /// Sees every text before it is expanded.
    virtual QString ActionExpandExpression(const QString& text) const { return text; }
    /// Values of the action's own that hide the variables of the same names.
    virtual std::optional<TVariant> GetLocalVariableValue(const QString& /*name*/) const { return {}; }
    virtual std::optional<QString> GetLocalVariableValueAsString(const QString& /*name*/) const { return {}; }
    virtual bool ShowInCodeCompleteEx(const QString& /*typeName*/, const QString& /*name*/) const { return true; }

private:
    TRef<TJQAction> Sibling(int offset) const;
    TRef<TJQAction> RunnableChildFrom(int index) const;
    void MoveChild(const TJQAction& child, const TJQAction& reference, int offset);
    void RenumberChildren(int from);
    TRef<TJQAction> FollowNextAction(TJQNextActionSourceState state, TJQNextAction next);
    TRef<TJQAction> NextActionOfParent();
    TRef<TJQAction> NextActionAfterParent();

    IJQActionContext* ExchangeContext(IJQActionContext* context);
    void Interrupt(TEvent& request, const QString& message);
    void ForgetTerminateRequest();
    void PrepareExecution();
    void CheckLogTitle();
    bool ExecuteWithRetries();
    bool InternalExecute();
    bool AllowsRetry();
    bool StoreCapturedLog();
    bool PauseAfterRun();
    void ResetOutputMonitors();
    bool IsConsoleHost() const;
    bool IsConsoleProgressDue();
    void ReportUnhandled(const std::exception& error);

    enum class TReportKind { Own, ProgramOutput };

    /// A report's text as it may be shown: with the passwords that went in masked, and its controls escaped.
    QString Shown(const QString& text) const;
    void SendReport(const QString& text, TStatusTag tag, TReportKind kind);
    void HandleMessage(QString text, TStatusTag tag, TReportKind kind);
    bool PassesMonitors(QString& text, TStatusTag& tag);
    void Deliver(QString text, TStatusTag tag);
    void RunStatusScript(QString& text, TStatusTag& tag);
    void RaiseGroupTag(TStatusTag tag);
    void LogDeferredRequests();
    void DoLogActionProperties();
    TScriptRun RunRequiredScriptEvent(const QString& name, std::initializer_list<TScriptArgument> arguments);
    void AddChildScript(const TRef<TBuildScript>& script);
    /// The events of the class are made when they are first asked for. Most actions never get a script, and a large
    /// project would otherwise spend much of its loading time and memory on blank events.
    std::vector<TRef<TBuildScript>>& DeclaredScripts() const;
    void DeclareScripts();

    TRef<IJQProject> ProjectOfRoot(const TRef<ISerializable>& root) const;
    void RememberSecret(const TExpandedText& expansion) const;
    /// What `MaskSecrets` hides: the secrets of this execution's expansions, the visible passwords, and what the
    /// action that includes this one's project hides, however its values got here.
    std::vector<TExpandedText> SecretsToMask() const;
    bool IsSecretText(const QString& text) const;

    QString FOriginalActionID;
    QString FActionTypeID;
    QString FCustomDescription;
    QString FCustomLogTitle;
    /// Handed on by the engine for the next `DoExecute` of this run.
    std::optional<TLogTitleCheck> FKnownLogTitleCheck;
    bool FIgnoreFailure = false;
    unsigned FPauseInterval = 0;
    std::optional<int> FImageIndex; ///< Else the registry's.
    mutable std::vector<TRef<TBuildScript>> FScripts;
    mutable std::once_flag FScriptsDeclared;
    std::atomic<bool> FHasDeclaredScripts = false;
    std::vector<TRef<TJQActionOutputMonitor>> FOutputMonitors;
    QStringList FDynamicProperties;
    TRef<TJQAction> FInjectedAction;
    TRef<IJQApplicationInstance> FAppInstance;
    bool FValidating = false;

    TWeak<TJQAction> FParent;
    bool FHasParentLink = false;
    std::vector<TRef<TJQAction>> FChildren;
    int FSiblingIndex = 0; ///< In the child list that took the action last.
    int FListCount = 0;    ///< The child lists that hold the action: one, but for a moment.
    /// What `GetHasChildErrors` last answered, while `FChildErrorsKnown`. Each group asks it as it ends, and a deep
    /// nest would otherwise walk all that is below each of its groups.
    mutable std::atomic<bool> FChildErrors = false;
    mutable std::atomic<bool> FChildErrorsKnown = false;

    bool FFiltered = false;
    QString FCurrentActionListID;
    unsigned FRetryCount = 0;
    std::atomic<TJQActionStatus> FStatus = TJQActionStatus::bsReady;
    std::atomic<int> FRunCount = 0;
    std::atomic<int> FErrorCount = 0;
    std::atomic<int> FLastProgress = -1;
    /// When progress last went to a console host, in the coarse clock's ticks.
    std::atomic<std::int64_t> FLastConsoleProgress = 0;
    std::atomic<bool> FPausing = false;
    std::atomic<bool> FCanTerminate = false;
    /// The requests that reach a running action. Most actions never meet one nor wait, and a large project would
    /// otherwise make and free four events for each: until they are first asked for, none of them is set.
    struct TRequests {
        TEvent Stop;
        TEvent Terminate;
        TEvent Interrupt; ///< Set with either of the two before it.
        TEvent SkipPause;
    };
    bool IsRequestSet(TEvent TRequests::*request) const
    {
        const auto* requests = FRequests.Peek();
        return requests && (requests->*request).IsSet();
    }
    std::recursive_mutex FRequestMutex; ///< Keeps the interrupt in step with the two requests before it.
    TLazy<TRequests> FRequests;

    /// Guards the next group, which other threads reach. Held only for moments.
    mutable std::mutex FSharedMutex;
    TRef<TActionBreakPoint> FBreakPoint;
    TCanTerminateChangedCallback FCanTerminateChanged;
    QStringList FDeferredRequests;
    /// Whether the list before is worth a look, which most messages would take for nothing.
    std::atomic<bool> FHasDeferredRequests = false;
    mutable std::vector<TExpandedText> FSecretExpansions;
    mutable TSecretForms FSecretForms;
    /// The last root that `GetProject` cast, and the project that it is, if it is one: the cast costs more than the
    /// expansions that mostly ask for it.
    mutable TWeak<ISerializable> FCastRoot;
    mutable TWeak<IJQProject> FRootProject;

    /// Held while one message is handled; guards the next group.
    mutable std::recursive_mutex FMessageMutex;
    std::atomic<IJQActionContext*> FContext = nullptr;
    std::thread::id FWatchingThread; ///< The run's, while scripts or monitors may see the messages.
    QString FErrors;
    std::optional<QString> FCapturedLog;
    std::vector<TStatusTag> FGroupTags;
    int FMonitoringSuspensions = 0;
    bool FInStatusMessage = false;
};

using IJQActionInternal = TJQAction;
using IJQVariableResolve = TJQAction;

} // namespace Quillax
