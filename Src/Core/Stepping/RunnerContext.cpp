/*
 * Turns what actions and the runner report into records and posts them to the queue of the
 * application's message channel. The Send methods fill in what is peculiar to their event, and the
 * two Post templates add the identity of the action and of the running list. Which of those fields
 * are filled is settled at compile time by what the record declares. The list is the one last
 * given to SetTarget, so one must be set before anything is sent. A stack of group titles lets an
 * end record name the group that was opened last.
 */
#include "Core/Stepping/RunnerContext.h"

#include "Core/ActionBase/Action.h"
#include "Core/Interfaces/ApplicationInstance.h"
#include "Core/Messaging/Messages.h"
#include "Core/Messaging/Messaging.h"
#include "Core/Project/Target.h"
#include "Core/Stepping/CallChain.h"
#include "Core/Stepping/Stepper.h"
#include "Platform/Text/Numbers.h"

#include <algorithm>

namespace Quillax {

namespace {

/// An instance ID is a GUID in braces, followed by a run count.
constexpr int GuidLength = 38;

// With a parent instance ID of 38 characters of GUID followed by "12", this gives the GUID and
// CallingActionInstance gives 12.
QString CallingActionID(const TTarget& list)
{
    return list.GetParentInstanceID().left(GuidLength);
}

// Gives 0 when nothing follows the GUID or when what follows is not a number.
int CallingActionInstance(const TTarget& list)
{
    return StrToIntDef(list.GetParentInstanceID().mid(GuidLength), 0);
}

/// A title that cannot be expanded is reported by the action itself when it executes.
QString LogTitle(const TJQAction& action)
{
    return action.ShownLogTitle(action.GetActionLogTitle());
}

// The class name fills in for an action without a type ID.
QString ActionTypeText(const TJQAction& action)
{
    return action.GetActionTypeID().isEmpty() ? action.ClassInfo().Name : action.GetActionTypeID();
}

} // namespace

// A caller at depth 2 yields settings with depth 3. The running list and the dependency chain are
// passed on as they are, so the constructor below creates no new ones. An asynchronous caller
// turns break points off for the called list, and so for the lists called from there.
TRunSettings TRunSettings::ForCallFrom(const IJQActionContext& context)
{
    return {.Application = context.GetApplicationInstance(),
            .Project = context.GetProject(),
            .Stepper = context.GetStepper(),
            .RunningList = context.GetRunningList(),
            .DependencyChain = context.GetDependencyChain(),
            .CallDepth = context.GetCallDepth() + 1,
            .IsAsync = context.GetIsAsync(),
            .EnableBreakPoints = context.GetEnableBreakPoints() && !context.GetIsAsync()};
}

// The parameter is moved into FSettings first, so the other initializers must read FSettings and
// not the parameter. That works because FSettings is declared before them. The application must
// not be null, since its channel is fetched here.
TRunnerContext::TRunnerContext(TRunSettings settings)
    : FSettings(std::move(settings)), FMessageChannel(FSettings.Application->GetActionMessageChannel()),
      FEnableBreakPoints(FSettings.EnableBreakPoints), FScriptDebuggerEnable(FSettings.ScriptDebuggerEnable)
{
    if (!FSettings.RunningList)
        FSettings.RunningList = Create<TTargetsRunning>();
    if (!FSettings.DependencyChain)
        FSettings.DependencyChain = Create<TTargetDependencyChain>();
}

// Only temporaries and moved records are accepted: for an lvalue, TRecord would be deduced as a
// reference and the constraint fails. The fields are matched by name, so a record whose field is
// renamed still compiles but no longer gets the value.
template <class TRecord>
requires(!std::is_reference_v<TRecord>) void TRunnerContext::Post(TRecord&& record)
{
    if constexpr (requires { record.TargetCurrentID; })
        record.TargetCurrentID = FTarget->GetID();
    if constexpr (requires { record.TargetID; })
        record.TargetID = FTarget->GetTargetID();
    // Records use either of two names for the run count of the list, and both get the same number.
    if constexpr (requires { record.ActionListInstance; })
        record.ActionListInstance = FTarget->GetRunInstance();
    if constexpr (requires { record.TargetInstance; })
        record.TargetInstance = FTarget->GetRunInstance();
    if constexpr (requires { record.IsAsync; })
        record.IsAsync = FSettings.IsAsync;
    FMessageChannel->GetQueue().PostMessage(std::move(record));
}

// Fills in what concerns the action, then hands the record to the other overload for the list's
// part. The values are read at the time of the call, so a change of status that the record should
// show must come before it.
template <class TRecord>
requires(!std::is_reference_v<TRecord>) void TRunnerContext::Post(const TJQAction& action, TRecord&& record)
{
    if constexpr (requires { record.ActionID; })
        record.ActionID = action.GetObjectID();
    if constexpr (requires { record.ActionInstance; })
        record.ActionInstance = action.GetRunCount();
    if constexpr (requires { record.OriginalActionID; })
        record.OriginalActionID = action.GetOriginalActionID();
    if constexpr (requires { record.ActionStatus; })
        record.ActionStatus = action.GetActionStatus();
    if constexpr (requires { record.ActionClassName; })
        record.ActionClassName = ActionTypeText(action);
    // The parent is looked up once for all that a record says of it.
    constexpr bool NamesParent = requires
    {
        record.ParentActionID;
    };
    // Stays null for a record that asks neither for the parent nor for the hidden flag, which
    // spares the lookup.
    TRef<TJQAction> parent;
    if constexpr (NamesParent || requires { record.ActionHidden; })
        parent = action.GetParent();
    if constexpr (requires { record.ActionHidden; })
        record.ActionHidden = action.IsHiddenFromLog(parent.get());
    if constexpr (NamesParent) {
        // Set even where the ID below is left out: an action directly under the root gets the
        // root's run count but no parent ID.
        record.ParentActionInstance = parent ? parent->GetRunCount() : 0;
        // The root of a branch's list stands in for the Async Group, under which the log is to file the branch. Else
        // a list's root is no parent that the log shows.
        const bool startsInBranch =
            std::is_same_v<TRecord, TCoreActionStartMessage> && parent && FTarget->GetIsPseudoActionList();
        // Take a root R with child A, which has child B. A record of B names A, because A has a
        // parent itself. A record of A does not name R, unless it is a start message in a pseudo
        // list.
        if (parent && (startsInBranch || parent->GetParent()))
            record.ParentActionID = parent->GetObjectID();
    }
    // A named record is an lvalue even when it came in as a temporary, hence the move.
    Post(std::move(record));
}

QString TRunnerContext::GetCurrentActionListID() const
{
    return FTarget->GetID();
}

// The stepper is held only weakly here; the static function needs no live one.
void TRunnerContext::Synchronize(const std::function<void()>& method)
{
    TStepper::InternalSync(method);
}

void TRunnerContext::SendProgress(TJQAction& action, const QString& text, int percent)
{
    // A percentage of 130 is sent as 100, and one of -5 as 0.
    Post(action, TCoreActionProgressMessage{.MessageText = text, .Progress = std::clamp(percent, 0, 100)});
}

void TRunnerContext::SendMessage(TJQAction& action, const QString& text, TStatusTag tag)
{
    // An action that suppresses its status messages loses them here, whatever their tag.
    if (!action.SuppressStatusMessages)
        Post(action, TCoreActionStatusMessage{
                         .Status = tag, .MessageText = text, .ActionIgnoreErrors = action.GetIgnoreFailure()});
}

// MetricType tells the receiver which value field counts; the other one keeps its default.
void TRunnerContext::SendMetricInt(TJQAction& action, const QString& category, const QString& metric, int value,
                                   bool singleton)
{
    Post(action, TCoreMetricsDataMessage{.MetricType = TCoreMetricType::mtInt,
                                         .IntValue = value,
                                         .Singleton = singleton,
                                         .Category = category,
                                         .Name = metric});
}

void TRunnerContext::SendMetricString(TJQAction& action, const QString& category, const QString& metric,
                                      const QString& value, bool singleton)
{
    Post(action, TCoreMetricsDataMessage{.MetricType = TCoreMetricType::mtString,
                                         .StringValue = value,
                                         .Singleton = singleton,
                                         .Category = category,
                                         .Name = metric});
}

void TRunnerContext::SendActionGroupEndMessage(TJQAction& action, bool success)
{
    Post(action, TCoreActionEndGroupMessage{.ActionResult = success});
}

void TRunnerContext::SendActionPausingMessage(TJQAction& action)
{
    // Posted as a record about the list: the action supplies the interval and nothing else.
    Post(TCoreActionPausingMessage{.Milliseconds = action.GetPauseInterval()});
}

void TRunnerContext::SendActionContinuingMessage(TJQAction&)
{
    Post(TCoreActionContinuingMessage{});
}

void TRunnerContext::SendSetLogTitleMessage(const QString& title)
{
    Post(TCoreBuildSetLogTitleMessage{.LogTitle = title});
}

void TRunnerContext::SendSetActionLogTitleMessage(TJQAction& action, const QString& title)
{
    Post(action, TCoreActionSetLogTitleMessage{.LogTitle = title});
}

// The action given here is the one that called the list. Its ID goes into a field of its own,
// since the overload for actions would present it as the subject of the record.
void TRunnerContext::SendExportMarker(const TJQAction& callingAction)
{
    Post(TCoreBuildExportLogMessage{.CallingActionID = callingAction.GetObjectID()});
}

void TRunnerContext::SendStartMessageGroup(TJQAction& action, const QString& title, TMessageGroupType type,
                                           TStatusTag tag)
{
    // Kept for SendEndMessageGroup, whose callers do not pass the title again.
    FGroupMsgStack.push_back(title);
    Post(action,
         TCoreActionStartMessageGroupMessage{.MessageGroupType = type, .MessageGroupName = title, .Status = tag});
}

void TRunnerContext::SendEndMessageGroup(TJQAction& action, TStatusTag tag)
{
    TCoreActionEndMessageGroupMessage record{.Status = tag};
    // After starts "A" and "B", the first end names "B" and the second "A". An end without an open
    // group is still posted, with GroupName left at its default.
    if (!FGroupMsgStack.empty()) {
        record.GroupName = FGroupMsgStack.back();
        FGroupMsgStack.pop_back();
    }
    Post(action, std::move(record));
}

void TRunnerContext::SendTargetStartMessage()
{
    // A pseudo list gets neither a start nor an end record; SendTargetEndMessage tests the same
    // condition, so the two stay paired.
    if (FTarget->GetIsPseudoActionList())
        return;
    // Must come before the post, which copies the run instance into the record. An asynchronous
    // run is reported under the number that the list already has.
    if (!FSettings.IsAsync)
        FTarget->IncRunInstance();
    Post(TCoreActionListStartMessage{.ActionListName = FTarget->GetListName(),
                                     .ParentActionID = CallingActionID(*FTarget),
                                     .ParentActionInstance = CallingActionInstance(*FTarget)});
}

void TRunnerContext::SendTargetEndMessage(bool result)
{
    if (!FTarget->GetIsPseudoActionList())
        Post(TCoreActionListEndMessage{.ActionListName = FTarget->GetListName(), .ActionListResult = result});
}

// Unlike the start and end records, this one is sent for pseudo lists too.
void TRunnerContext::SendTargetMessage(const QString& text, TStatusTag tag)
{
    Post(TCoreTargetStatusMessage{.MessageText = text,
                                  .Status = tag,
                                  .TargetName = FTarget->GetListName(),
                                  .ParentTargetID = CallingActionID(*FTarget),
                                  .ParentTargetInstance = CallingActionInstance(*FTarget)});
}

TLogTitleCheck TRunnerContext::SendActionStartMessage(const TJQAction& action)
{
    TLogTitleCheck check;
    QString description = action.GetDescription();
    // The title is derived from the description, which is moved into the record further down, so
    // this has to come first. ShownLogTitle reports through the pointer how the expansion went,
    // and the caller gets that as the result.
    QString title = action.ShownLogTitle(action.GetActionLogTitleFor(description), &check);
    Post(action, TCoreActionStartMessage{.ActionImageIndex = action.GetImageIndex(),
                                         .ActionName = action.InternalGetActionName(),
                                         .ActionDescription = std::move(description),
                                         .ActionLogTitle = std::move(title),
                                         .IgnoreErrors = action.GetIgnoreFailure()});
    return check;
}

void TRunnerContext::SendActionEndMessage(const TJQAction& action, bool success)
{
    TCoreActionEndMessage record{.ActionResult = success, .ActionLogTitle = LogTitle(action)};
    // Only a Catch action that ran to completion is marked as having handled an exception; with
    // any other status it keeps the default subtype.
    if (action.GetActionType() == TJQActionType::atCatchAction &&
        action.GetActionStatus() == TJQActionStatus::bsCompleted)
        record.MessageSubType = TCoreEndActionMessageSubType::msExceptionHandled;
    Post(action, std::move(record));
}

void TRunnerContext::SendActionChildrenDoneMessage(const TJQAction& action)
{
    // Every status but bsError counts as success. Errors among the children are told separately,
    // so a record can show success and child errors together.
    Post(action, TCoreActionChildrenDoneMessage{.ActionResult = action.GetActionStatus() != TJQActionStatus::bsError,
                                                .MessageText = LogTitle(action),
                                                .HasChildErrors = action.GetHasChildErrors()});
}

void TRunnerContext::SendActionBreakPointMessage(TJQAction& action)
{
    // Set before posting, so that a record carrying the status shows bsBreak.
    action.SetActionStatus(TJQActionStatus::bsBreak);
    Post(action, TCoreActionBreakPointMessage{});
}

void TRunnerContext::SendActionEndBreakPointMessage(const TJQAction& action)
{
    Post(action, TCoreActionEndBreakPointMessage{});
}

// Two records go out, first that the build pauses and then which action it waits at.
// SendBuildContinuingMessage mirrors them in the same order.
void TRunnerContext::SendBuildPausingMessage(TJQAction& action)
{
    Post(TCoreBuildPauseMessage{});
    SendActionBreakPointMessage(action);
}

// The action keeps the status bsBreak that the pause gave it; leaving that status is up to the
// caller.
void TRunnerContext::SendBuildContinuingMessage(const TJQAction& action)
{
    Post(TCoreBuildContinueMessage{});
    SendActionEndBreakPointMessage(action);
}

} // namespace Quillax
