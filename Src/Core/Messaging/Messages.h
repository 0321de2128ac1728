/*
 * Defines the records that report a run as it proceeds: builds, action lists, actions, their log
 * lines, message groups and metrics. Each derives from `TRunMessage`, which gives it a number, a
 * creation time and the mark that it holds values only. `TChannelHelper::PostMessage` moves a
 * filled record into a wrapper, and a queue hands it to its target later, so a handler sees what
 * was true at posting. Records of the same run refer to each other by the text keys that
 * `InstanceID` makes, not by pointers.
 */
#pragma once

// The records of the action message channel. Fill them by name: `TCoreBuildEndMessage{.BuildResult = true}`.
//
// ActionID          the running action's object identifier
// ActionInstance    which run of that action this is; an action in a loop has many
// OriginalActionID  the action as stored in the project, when the running one is a copy
// TargetCurrentID   the running action list's object identifier, under which the log files its rows
// TargetID          that list's TargetID property
// ParentActionID    the action that contains this action or list; empty at the top
// IsAsync           it runs in a branch of an Async Group

#include "Core/Interfaces/ActionTypes.h"
#include "Platform/Time/DateTime.h"

namespace Quillax {

// `msNone` is the default in the records that end an action, end a group or say that the children
// are done, so a producer names a subtype only for the special cases.
QUILLAX_ENUM(TCoreEndActionMessageSubType, msNone, msEndSwitchList, msExceptionHandled);
QUILLAX_ENUM(TCoreMetricType, mtInt, mtString);

/// The records of a run hold values only.
template <std::uint32_t ID>
struct TRunMessage {
    // Known from the type alone, without an object. Each record needs a number of its own: two
    // with the same one would share a base type and could not be told apart by it.
    static constexpr std::uint32_t MsgID = ID;
    // `TMessageQueue::Deliver` lets go of a message right after its handler unless a flag of this
    // name is set; otherwise the message lives on at least until its batch of up to 20 is handled.
    // A record that held a reference whose end matters would therefore release it late.
    static constexpr bool HoldsValuesOnly = true;
    // Taken when the record is made, not when it is delivered, so time spent in a queue does not
    // shift it. As a member of the base it cannot be named among a derived record's designators;
    // assign it afterwards to give another time.
    TDateTime MessageDateTime = Now();
};

/// The key of one run of an action or action list.
inline QString InstanceID(const QString& id, int instance)
{
    // The instance is appended in decimal: "A" and 12 give "A12". An empty id still gives a key,
    // "0" for instance 0, so test the id itself, not the key, to find out whether there is a
    // parent.
    return id + QString::number(instance);
}

// Designators must follow the order of declaration, so moving a member in this or another record
// breaks callers that name both it and its neighbours.
struct TCoreBuildStartMessage : TRunMessage<0x1401> {
    QString ProjectFile;
    QString ServerProjectID;
    QString StartedBy;
    bool IsAutoStart = false;
    bool IsRestart = false;
};

// An end record left unfilled reports failure, since `BuildResult` starts as false. `BuildStopped`
// is separate, so a stopped build can be told from one that failed.
struct TCoreBuildEndMessage : TRunMessage<0x1402> {
    // Together with `ErrorActionInstance` this names one run; `InstanceID` makes the same key from
    // the pair as `ActionInstanceID` does in the action records.
    QString ErrorActionID;
    int ErrorActionInstance = 0;
    bool BuildResult = false;
    bool BuildStopped = false;
};

// Has no fields of its own: its type and the inherited time are all it says.
struct TCoreBuildPauseMessage : TRunMessage<0x1403> {};

struct TCoreBuildContinueMessage : TRunMessage<0x1404> {};

struct TCoreBuildSetLogTitleMessage : TRunMessage<0x1405> {
    QString LogTitle;
};

/// Marks the place up to which the log must be written before an action exports it.
struct TCoreBuildExportLogMessage : TRunMessage<0x1407> {
    // Comes without an instance, so it names the action but not which of its runs asked.
    QString CallingActionID;
};

struct TCoreActionListStartMessage : TRunMessage<0x1414> {
    QString TargetCurrentID;
    QString TargetID;
    int ActionListInstance = 0;
    QString ActionListName;
    QString ParentActionID;
    int ParentActionInstance = 0;
    bool IsAsync = false;

    QString ActionListInstanceID() const { return InstanceID(TargetCurrentID, ActionListInstance); }
    QString ParentActionInstanceID() const { return InstanceID(ParentActionID, ParentActionInstance); }
};

// Does not repeat the parent. A receiver that needs it finds the start record's data under the
// same `ActionListInstanceID`.
struct TCoreActionListEndMessage : TRunMessage<0x1415> {
    QString TargetCurrentID;
    QString TargetID;
    int ActionListInstance = 0;
    QString ActionListName;
    bool IsAsync = false;
    bool ActionListResult = false;

    QString ActionListInstanceID() const { return InstanceID(TargetCurrentID, ActionListInstance); }
};

/// A line of the log that belongs to an action list.
struct TCoreTargetStatusMessage : TRunMessage<0x1418> {
    QString TargetCurrentID;
    QString TargetID;
    QString MessageText;
    TStatusTag Status = TStatusTag::Information;
    // The same number that the list's start and end records call `ActionListInstance`; a different
    // value here would put the line under another key.
    int TargetInstance = 0;
    QString TargetName;
    QString ParentTargetID;
    int ParentTargetInstance = 0;
    bool IsAsync = false;

    QString ActionListInstanceID() const { return InstanceID(TargetCurrentID, TargetInstance); }
};

struct TCoreActionStartMessage : TRunMessage<0x141E> {
    QString ActionID;
    int ActionInstance = 0;
    int ActionImageIndex = 0;
    QString ActionClassName;
    QString ActionName;
    QString ActionDescription;
    QString ActionLogTitle;
    QString OriginalActionID;
    TJQActionStatus ActionStatus = TJQActionStatus::bsReady;
    bool ActionHidden = false;
    QString ParentActionID;
    int ParentActionInstance = 0;
    QString TargetCurrentID;
    QString TargetID;
    // Counts runs of the list, while `ActionInstance` counts runs of the action. With list "L" in
    // run 1 and action "A" in run 3, the keys are "L1" and "A3".
    int TargetInstance = 0;
    bool IsAsync = false;
    bool IgnoreErrors = false;

    QString ActionInstanceID() const { return InstanceID(ActionID, ActionInstance); }
    QString ActionListInstanceID() const { return InstanceID(TargetCurrentID, TargetInstance); }
    QString ParentActionInstanceID() const { return InstanceID(ParentActionID, ParentActionInstance); }
};

struct TCoreActionEndMessage : TRunMessage<0x141F> {
    QString ActionID;
    int ActionInstance = 0;
    bool ActionResult = false;
    TJQActionStatus ActionStatus = TJQActionStatus::bsReady;
    bool ActionHidden = false;
    QString OriginalActionID;
    QString TargetCurrentID;
    QString TargetID;
    int ActionListInstance = 0;
    QString ActionLogTitle;
    QString ParentActionID;
    int ParentActionInstance = 0;
    TCoreEndActionMessageSubType MessageSubType = TCoreEndActionMessageSubType::msNone;

    QString ActionInstanceID() const { return InstanceID(ActionID, ActionInstance); }
    QString ActionListInstanceID() const { return InstanceID(TargetCurrentID, ActionListInstance); }
    QString ParentActionInstanceID() const { return InstanceID(ParentActionID, ParentActionInstance); }
};

// Carries less than `TCoreActionEndMessage`: code that handles both cannot expect `TargetID`,
// `ActionHidden` or a log title here.
struct TCoreActionEndGroupMessage : TRunMessage<0x1420> {
    QString ActionID;
    int ActionInstance = 0;
    bool ActionResult = false;
    TJQActionStatus ActionStatus = TJQActionStatus::bsReady;
    QString OriginalActionID;
    QString TargetCurrentID;
    int ActionListInstance = 0;
    QString ParentActionID;
    int ParentActionInstance = 0;
    TCoreEndActionMessageSubType MessageSubType = TCoreEndActionMessageSubType::msNone;

    QString ActionInstanceID() const { return InstanceID(ActionID, ActionInstance); }
    QString ActionListInstanceID() const { return InstanceID(TargetCurrentID, ActionListInstance); }
    QString ParentActionInstanceID() const { return InstanceID(ParentActionID, ParentActionInstance); }
};

// Without an instance, it concerns the stored action and cannot single out one pass of a loop.
struct TCoreActionBreakPointMessage : TRunMessage<0x1421> {
    QString OriginalActionID;
    QString TargetID;
};

struct TCoreActionEndBreakPointMessage : TRunMessage<0x1422> {
    QString OriginalActionID;
    QString TargetID;
};

/// A line of the log that belongs to an action.
struct TCoreActionStatusMessage : TRunMessage<0x1423> {
    QString ActionID;
    int ActionInstance = 0;
    QString ActionClassName;
    QString TargetCurrentID;
    QString TargetID;
    int ActionListInstance = 0;
    TStatusTag Status = TStatusTag::Information;
    QString MessageText;
    bool ActionHidden = false;
    bool ActionIgnoreErrors = false;

    QString ActionInstanceID() const { return InstanceID(ActionID, ActionInstance); }
    QString ActionListInstanceID() const { return InstanceID(TargetCurrentID, ActionListInstance); }
};

// Has no instance and so no run key: progress of two runs with the same `ActionID` looks alike to
// the receiver.
struct TCoreActionProgressMessage : TRunMessage<0x1424> {
    QString ActionID;
    QString OriginalActionID;
    QString TargetID;
    QString MessageText;
    int Progress = 0;
    TStatusTag Status = TStatusTag::Information;
};

struct TCoreActionPausingMessage : TRunMessage<0x1425> {
    std::uint32_t Milliseconds = 0;
};

struct TCoreActionContinuingMessage : TRunMessage<0x1426> {};

// Names one run, so in a loop a title set for pass 2 of "A" goes with the key "A2" and not with
// "A1".
struct TCoreActionSetLogTitleMessage : TRunMessage<0x1427> {
    QString ActionID;
    int ActionInstance = 0;
    QString TargetCurrentID;
    int ActionListInstance = 0;
    QString LogTitle;

    QString ActionInstanceID() const { return InstanceID(ActionID, ActionInstance); }
    QString ActionListInstanceID() const { return InstanceID(TargetCurrentID, ActionListInstance); }
};

struct TCoreActionStartMessageGroupMessage : TRunMessage<0x1428> {
    QString ActionID;
    int ActionInstance = 0;
    bool ActionHidden = false;
    QString TargetCurrentID;
    int ActionListInstance = 0;
    TMessageGroupType MessageGroupType = TMessageGroupType::gtMessages;
    QString MessageGroupName;
    TStatusTag Status = TStatusTag::Information;

    QString ActionInstanceID() const { return InstanceID(ActionID, ActionInstance); }
    QString ActionListInstanceID() const { return InstanceID(TargetCurrentID, ActionListInstance); }
};

// Holds no identifier of the group beyond its name, and does not repeat the group's type. Groups
// of the same name in one run can be matched only by the order of their messages.
struct TCoreActionEndMessageGroupMessage : TRunMessage<0x1429> {
    QString ActionID;
    int ActionInstance = 0;
    bool ActionHidden = false;
    QString TargetCurrentID;
    int ActionListInstance = 0;
    TStatusTag Status = TStatusTag::Information;
    QString GroupName;

    QString ActionInstanceID() const { return InstanceID(ActionID, ActionInstance); }
    QString ActionListInstanceID() const { return InstanceID(TargetCurrentID, ActionListInstance); }
};

struct TCoreActionChildrenDoneMessage : TRunMessage<0x142A> {
    QString ActionID;
    int ActionInstance = 0;
    bool ActionResult = false;
    TJQActionStatus ActionStatus = TJQActionStatus::bsReady;
    QString OriginalActionID;
    QString TargetCurrentID;
    QString TargetID;
    int ActionListInstance = 0;
    QString MessageText;
    QString ParentActionID;
    int ParentActionInstance = 0;
    TCoreEndActionMessageSubType MessageSubType = TCoreEndActionMessageSubType::msNone;
    TStatusTag Status = TStatusTag::Information;
    // Separate from `ActionResult`, so an action can succeed and still report that something below
    // it failed.
    bool HasChildErrors = false;

    QString ActionInstanceID() const { return InstanceID(ActionID, ActionInstance); }
    QString ActionListInstanceID() const { return InstanceID(TargetCurrentID, ActionListInstance); }
    QString ParentActionInstanceID() const { return InstanceID(ParentActionID, ParentActionInstance); }
};

struct TCoreMetricsDataMessage : TRunMessage<0x143C> {
    QString ActionID;
    int ActionInstance = 0;
    // Set this along with `StringValue`: a record that fills only the text still says `mtInt`.
    TCoreMetricType MetricType = TCoreMetricType::mtInt;
    QString StringValue;
    int IntValue = 0;
    double FloatValue = 0;
    bool Singleton = false;
    QString Category;
    QString Name;

    QString ActionInstanceID() const { return InstanceID(ActionID, ActionInstance); }
};

} // namespace Quillax
