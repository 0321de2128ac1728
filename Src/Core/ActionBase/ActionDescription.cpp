// What files, scripts and the editor know of every action, and its validation.

#include "Core/ActionBase/Action.h"

#include "Platform/Base/Finally.h"
#include "Platform/System/Settings.h"

namespace Quillax {

namespace {

using TArguments = std::span<const TVariant>;

void SendMessageFromScript(TJQAction& action, TArguments arguments)
{
    if (arguments.size() == 1 || arguments.size() == 2)
        action.SendMessage(arguments[0].ToString(),
                           arguments.size() == 2 ? FromVariant<TStatusTag>(arguments[1]) : TStatusTag::Information);
}

QString ExpandExpressionFromScript(TJQAction& action, TArguments arguments)
{
    if (arguments.size() != 1 && arguments.size() != 2)
        return {};
    return action.ExpandExpression(arguments[0].ToString(), arguments.size() == 1 || arguments[1].ToBool());
}

void DescribeScriptMethods(TClassBuilder<TJQAction>& type)
{
    type.VariadicMethod("SendLogMessage", &SendMessageFromScript, {"MessageText", "StatusTag"});
    type.VariadicMethod("ExpandExpression", &ExpandExpressionFromScript, {"Value", "RaiseExceptions"});
    type.Method("SetLogTitle", &TJQAction::SetLogTitle, {"value"});
    type.Method("SetVariable", &TJQAction::SetVariable, {"variableName", "Value"});
    type.Method("ChildActions", &TJQAction::GetChildAction, {"index"});
    type.Method("Parent", &TJQAction::GetParent);
    type.Method("SendProgress", &TJQAction::SendProgress, {"statustext", "progress"});
    type.Method("Sleep", &TJQAction::Sleep, {"ms"});
    type.Method("Echo", &TJQAction::LogInfo, {"MessageText"});
    type.Method("SendIntegerMetric", &TJQAction::SendMetricInt,
                {"AMetricCategory", "AMetric", "AIntValue", "ASingleton"});
    type.Method("SendStringMetric", &TJQAction::SendMetricString,
                {"AMetricCategory", "AMetric", "AValue", "ASingleton"});
    type.Method("EncryptString", &TJQAction::EncryptString, {"Value"});
    type.Method("DecryptString", &TJQAction::DecryptString, {"Value"});
}

void DescribeRunAsAndHidden(TClassBuilder<TJQAction>& type)
{
    const auto cannotImpersonate = [](TJQAction& action) { return !action.CanImpersonateUser(); };
    type.Hide({"ActionTypeID", "NodeCollapsed", "ChildActionCount", "IsAction", "ActionTextColor"});
    type.Property("IgnoreFailure").HiddenWhen([](TJQAction& action) { return !action.GetCanIgnoreFailure(); });
    type.Property("ImpersonateToken", &TJQAction::ImpersonateToken).Public().Secret([] {
        return Settings().ImpersonateTokenPassword;
    });
    type.Property("ImpersonateUser", &TJQAction::ImpersonateUser).Public().HiddenWhen(cannotImpersonate);
    type.Property("ImpersonateUserName", &TJQAction::ImpersonateUserName).Public().HiddenWhen(cannotImpersonate);
    type.Property("ImpersonateUseNetCredOnly", &TJQAction::ImpersonateUseNetCredOnly)
        .Public()
        .HiddenWhen(cannotImpersonate);
    type.Property("ExpandImpersonationToken", &TJQAction::ExpandImpersonationToken).Public();
    type.Hide({"ImpersonatePassword", "ActionDescription", "InstanceID", "OutputMonitors", "Password", "Errors",
               "ErrorCount"});
    type.List(TInspectorList::ReadOnly, {"ActionPackage"});
    type.List(TInspectorList::NonSearch, {"ActionName", "Password", "EncryptedPassword", "Cookie"});
}

void DescribeCaptions(TClassBuilder<TJQAction>& type)
{
    type.Group("Behaviour");
    type.Property("Enabled").Caption();
    type.Property("IgnoreFailure").Caption("Ignore Failure");
    type.Property("PauseInterval").Caption("Pause Interval");
    type.Property("MaxRetryAttempts").Caption("Retry Attempts");
    type.Property("RetryPauseInterval").Caption("Retry Pause Interval");
    type.Group("Run As User");
    type.Property("ImpersonateUser").Caption("Enable Run As User");
    type.Property("ImpersonateUserName").Caption("Username");
    type.Property("ImpersonateUseNetCredOnly").Caption("Use Network Credentials Only");
    type.Group("Logging");
    type.Property("ActionLogTitle").Caption("Action Log Title");
    type.Property("ExpandActionLogTitle").Caption("Expand Action Log Title");
    type.Property("LogToVariable").Caption("Log To Variable");
    type.Property("LogActionProperties").Caption("Log Action Properties");
    type.Property("HideActionFromLog").Caption("Hide Action From Log");
    type.Property("SuppressStatusMessages").Caption("Suppress Log Messages");
    type.Group("Identity");
    type.Property("ActionName").Caption("Action Name");
    type.Property("ActionPackage").Caption("Package");
    type.Group("Description");
    type.Property("Description").Caption();
    type.Property("ActionComment").Caption("Comment");
    type.Group(&TJQAction::InternalGetActionName);
}

void DescribeHelp(TClassBuilder<TJQAction>& type)
{
    type.List(
        TInspectorList::Help,
        {"Description=Describes the purpose of the action.\r\n\r\nClear this property to revert to an automatic description.",
         "ActionComment=Allows you to add documentation to the action instance\r\n\r\nThis property is visible in the Runtime tab of the action property page.",
         "Enabled=Enables/Disables the Action",
         "IgnoreFailure=If set, failure of the action will be ignored (the action will always be treated as if it succeeded.)",
         "PauseInterval=Interval (ms) to pause after completing action",
         "MaxRetryAttempts=The number of retry attempts to make if the action fails",
         "ActionLogTitle=Sets a different title for the action for logging purposes. This title is only ever used in the Log.\r\n\r\nClear this property to revert to the Description.",
         "ExpandActionLogTitle=Expand variables in the Action Log Title",
         "LogToVariable=Sets the value of the specified variable to the output of the action",
         "LogActionProperties=Records the properties of the action to the log before the action runs",
         "HideActionFromLog=Hide the action from the log unless it executes in error",
         "RetryPauseInterval=The length of time to wait between retries (in ms)",
         "SuppressStatusMessages=Prevents logging of the action messages",
         "ActionPackage=The action is loaded from this action package file.",
         "ActionName=The action name, as shown in the Action Types list."});
}

} // namespace

void TJQAction::Describe(TClassBuilder<Self>& type)
{
    type.ActionName("QuellbrookAction").DefaultProperty("Description");
    type.Publish("ID");
    type.Property("Description", &Self::GetDescription, &Self::SetDescription).StoredWhen([](Self& action) {
        return !action.FCustomDescription.isEmpty();
    });
    type.Property("IgnoreFailure", &Self::GetIgnoreFailure, &Self::SetIgnoreFailure).Default(false);
    type.Property("Condition", &Self::GetCondition).TypeName("IJQActionScript");
    type.Property("Enabled", &Self::Enabled).Default(true);
    type.Property("Locked", &Self::Locked).Default(false);
    type.Property("NodeCollapsed", &Self::NodeCollapsed).NotStored();
    type.Property("ActionLogTitle", &Self::GetActionLogTitle, &Self::SetActionLogTitle).StoredWhen([](Self& action) {
        return action.GetActionLogTitle() != action.GetDescription();
    });
    type.Property("PauseInterval", &Self::GetPauseInterval, &Self::SetPauseInterval).Default(0);
    type.Property("ChildActionCount", &Self::GetChildActionCount);
    type.Property("HasChildActions", &Self::GetHasChildActions);
    type.Property("ActionName", &Self::InternalGetActionName);
    type.Property("ActionComment", &Self::ActionComment);
    type.Property("SuppressStatusMessages", &Self::SuppressStatusMessages).Default(false);
    type.Property("LogToVariable", &Self::LogToVariable);
    type.Property("MaxRetryAttempts", &Self::MaxRetryAttempts).Default(0);
    type.Property("RetryPauseInterval", &Self::RetryPauseInterval).Default(1000);
    type.Property("ExpandActionLogTitle", &Self::ExpandActionLogTitle).Default(true);
    type.Property("ActionTextColor", &Self::ActionTextColor).Default(0).SerializeIfForced();
    type.Property("ActionDescription", &Self::GetFormattedDescription, [](Self&, const QString&) {})
        .NotStored()
        .SerializeIfForced();
    type.Property("InstanceID", &Self::GetInstanceID);
    type.Property("LogActionProperties", &Self::LogActionProperties).Default(false);
    type.Property("HideActionFromLog", &Self::HideActionFromLog).Default(false);
    type.Property("ActionPackage", &Self::GetActionPackage);
    type.Property("ErrorCount", &Self::GetErrorCount);
    type.Property("Errors", &Self::GetErrors);
    type.Property("TimedOut", &Self::GetTimedOut);
    type.Property("RetryCount", &Self::GetRetryCount);

    DescribeRunAsAndHidden(type);
    DescribeCaptions(type);
    DescribeHelp(type);
    DescribeScriptMethods(type);
}

QStringList TJQAction::GetHiddenProperties() const
{
    return ClassInfo().InspectorLines(TInspectorList::Hidden, *this);
}

QStringList TJQAction::GetReadOnlyProperties() const
{
    return ClassInfo().InspectorLines(TInspectorList::ReadOnly, *this);
}

QStringList TJQAction::GetNonSearchProperties() const
{
    return ClassInfo().InspectorLines(TInspectorList::NonSearch, *this);
}

QStringList TJQAction::GetPropertyAlias() const
{
    return ClassInfo().InspectorLines(TInspectorList::Alias, *this);
}

QStringList TJQAction::GetPropertyHelp() const
{
    return ClassInfo().InspectorLines(TInspectorList::Help, *this);
}

bool TJQAction::ShowInCodeComplete(const TPropertyInfo& property) const
{
    return ShowInCodeCompleteEx(property.Type.Name, property.Name) &&
           !SameText(property.Type.Name, u"IJQActionScript") &&
           !MatchText(property.Name, {u"NodeCollapsed", u"ActionTypeID", u"IsAction", u"Enabled"});
}

bool TJQAction::InternalValidate(const TRef<IJQApplicationInstance>& instance, TJQActionValidateErrorList& errors,
                                 bool validateChildActions)
{
    FAppInstance = instance;
    FValidating = true;
    const TFinally done([&] {
        FAppInstance = nullptr;
        FValidating = false;
    });

    const auto entry = errors.Prepare();
    bool isValid = false;
    try {
        isValid = Validate(*entry);
    } catch (const std::exception& error) {
        entry->AddError({}, MessageOf(error));
    }
    if (!isValid)
        errors.Keep(entry, *this);

    if (validateChildActions)
        for (const auto& child : FChildren)
            if (child->Enabled && !child->InternalValidate(instance, errors, true))
                isValid = false;
    return isValid;
}

bool TJQAction::Validate(TJQActionValidationError& errors)
{
    const auto unmet = ClassInfo().UnmetRequirements(*this);
    for (const TRequirement* requirement : unmet)
        errors.AddError(requirement->Caption, requirement->Message);
    return unmet.empty();
}

} // namespace Quillax
