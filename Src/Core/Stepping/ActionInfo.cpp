#include "Core/Stepping/ActionInfo.h"

#include "Core/ActionBase/Action.h"
#include "Core/Interfaces/ActionInfoServices.h"
#include "Core/Object/IoC.h"
#include "Platform/Base/Finally.h"
#include "Platform/Text/Format.h"

namespace Quillax {

namespace {

using TBuilder = TClassBuilder<TJQActionInfo>;
using TInfo = const TJQActionInfo&;
using TText = const QString&;

template <class I>
void RequireSupport(TJQAction& action)
{
    if (!Supports<I>(&action))
        throw EAssertionFailed(Format(
            "TJQActionInfo requires AAction to implement %s. Override to turn this expectation off and handle it.",
            TypeName(typeid(I))));
}

TRef<IActionInfoServices> Services()
{
    return TCoreIoC::Resolve<IActionInfoServices>();
}

/// Describes "Get_…" and "Set_…" for something that the action has.
template <class TValue, class TGetter, class TSetter>
void Setting(TBuilder& type, const QString& name, TGetter get, TSetter set)
{
    type.Method("Get_" + name, [get](TInfo info) { return TValue(get(*info.Action())); });
    type.Method("Set_" + name, [set](TInfo info, TValue value) { set(*info.Action(), value); }, {"Value"});
}

/// Likewise for a published property of every action.
void Setting(TBuilder& type, const QString& name, const QString& propertyName = {})
{
    const TPropertyInfo* property =
        TJQAction::StaticClassInfo().FindProperty(propertyName.isEmpty() ? name : propertyName);
    Setting<TVariant>(
        type, name,
        [property](TJQAction& action) {
            const TVariant value = property->Get(action);
            return value.IsInteger() ? TVariant(int(value.ToInt64())) : value;
        },
        [property](TJQAction& action, const TVariant& value) { property->Set(action, value); });
}

void DescribeSettings(TBuilder& type)
{
    for (const char* name : {"Enabled", "IgnoreFailure", "Description"})
        Setting(type, name);
    Setting(type, "Comment", "ActionComment");
    for (const char* name :
         {"PauseInterval", "MaxRetryAttempts", "RetryPauseInterval", "SuppressStatusMessages", "LogToVariable"})
        Setting(type, name);
    Setting<QString>(
        type, "ExecuteConditionScriptText", [](TJQAction& action) { return action.GetCondition()->GetScript(); },
        [](TJQAction& action, TText text) { action.GetCondition()->SetScript(text); });
    Setting<QString>(
        type, "ExecuteConditionScriptLang", [](TJQAction& action) { return action.GetCondition()->ScriptLanguage; },
        [](TJQAction& action, TText language) { action.GetCondition()->ScriptLanguage = language; });
    type.Method("Get_Copyright", [](TInfo) { return TJQAction::StaticClassInfo().CopyRight; });
    type.Method("Get_CanTimeout", [](TInfo info) { return info.Action()->GetCanTimeout(); });
    Setting<bool>(
        type, "EnableTimeout", [](TJQAction& action) { return As<IJQTimeoutAction>(action).GetEnableTimeout(); },
        [](TJQAction& action, bool enable) { As<IJQTimeoutAction>(action).SetEnableTimeout(enable); });
    Setting<int>(
        type, "TimeoutLength", [](TJQAction& action) { return As<IJQTimeoutAction>(action).GetTimeoutLength(); },
        [](TJQAction& action, int minutes) { As<IJQTimeoutAction>(action).SetTimeoutLength(unsigned(minutes)); });
}

/// Describes an expansion whose fourth argument, passed by reference, receives the text.
void Expansion(TBuilder& type, const QString& name, decltype(&TJQActionInfo::PrivateTryExpandExpression) expand)
{
    type.VariadicMethod(name, [expand](TInfo info, std::span<const TVariant> arguments) {
        if (arguments.size() != 4)
            throw EOleException(DISP_E_BADPARAMCOUNT);
        const auto text = (info.*expand)(arguments[0].ToString(), arguments[1].ToString(), arguments[2].ToBool());
        if (text)
            TVariant(arguments[3]).Store(*text);
        return text.has_value();
    });
}

TStatusTag ToStatusTag(std::int64_t ordinal)
{
    if (ordinal < 0 || ordinal >= EnumInfo<TStatusTag>().Count())
        throw EOleException(E_INVALIDARG);
    return TStatusTag(ordinal);
}

void DescribeOperations(TBuilder& type)
{
    // The names come first here, which keeps each entry on a line or two.
    const auto method = [&](const QString& name, const QStringList& parameters, auto function) {
        type.Method(name, function, parameters);
    };
    method("PrivateSendLogMessage", {"Text", "StatusTag"},
           [](TInfo info, TText text, std::int64_t tag) { info.Action()->SendMessage(text, ToStatusTag(tag)); });
    method("PrivateSendProgressMessage", {"Text", "Progress"},
           [](TInfo info, TText text, int percent) { info.Action()->SendProgress(text, percent); });
    method("PrivateExecuteScriptEvent", {"EventName"}, &TJQActionInfo::PrivateExecuteScriptEvent);
    method("PrivateExpandExpression", {"Text", "RaiseExceptions"},
           [](TInfo info, TText text, bool raise) { return info.Action()->ExpandExpression(text, raise); });
    Expansion(type, "PrivateTryExpandExpression", &TJQActionInfo::PrivateTryExpandExpression);
    method("GetScriptEvents", {}, [](TInfo info) { return TVariant(Services()->CreateScriptEvents(info.Action())); });
    method("PrivateSendValidationErrorMessage", {"PropertyName", "Message"},
           &TJQActionInfo::PrivateSendValidationErrorMessage);
    method("PrivateGetVariablesList", {"EditableOnly"}, [](TInfo info, bool editableOnly) {
        return TVariant(Services()->CreateVariablesList(info.Action()->GetVariablesList(editableOnly)));
    });
    method("PrivateSetVariable", {"Name", "Value"},
           [](TInfo info, TText name, const TVariant& value) { info.Action()->SetVariable(name, value.Value()); });
    method("PrivateGetOptionsObject", {"Category", "Name"},
           [](TInfo, TText category, TText name) { return TVariant(Services()->WrapOptionsObject(category, name)); });
    Expansion(type, "PrivateTryExpandExpressionValidate", &TJQActionInfo::PrivateTryExpandExpressionValidate);
    method("DecryptString", {"Text"}, [](TInfo info, TText text) { return info.Action()->DecryptString(text); });
    method("EncryptString", {"Text"}, [](TInfo info, TText text) { return info.Action()->EncryptString(text); });
    method("PrivateGetVariable", {"Name"},
           [](TInfo info, TText name) { return info.Action()->GetVariableValue(name); });
    method("Get_IsStopSignalled", {}, [](TInfo info) { return info.Action()->GetStopSignalled(); });
    method("PrivateStartMessageGroup", {"Title"},
           [](TInfo info, TText title) { info.Action()->StartMessageGroup(title); });
    method("PrivateEndMessageGroup", {}, [](TInfo info) { info.Action()->EndMessageGroup(); });
    method("PrivateSendOptionsValidationError", {"Message"}, &TJQActionInfo::PrivateSendOptionsValidationError);
    method("PrivateSendStringMetric", {"Category", "Metric", "Value"},
           [](TInfo info, TText category, TText metric, TText value) {
               info.Action()->SendMetricString(category, metric, value, false);
           });
    method("PrivateSendIntegerMetric", {"Category", "Metric", "Value"},
           [](TInfo info, TText category, TText metric, int value) {
               info.Action()->SendMetricInt(category, metric, value, false);
           });
    method("PrivateSetLogTitle", {"Title"}, [](TInfo info, TText title) { info.Action()->SetLogTitle(title); });
}

} // namespace

// The order gives the methods their identifiers.
void TJQActionInfo::Describe(TClassBuilder<Self>& type)
{
    DescribeSettings(type);
    DescribeOperations(type);
}

TJQActionInfo::TJQActionInfo(const TRef<TJQAction>& action, TVariant propertyStore)
    : FAction(action), FPropertyStore(std::move(propertyStore))
{
    RequireSupport<IJQTimeoutAction>(*action);
    RequireSupport<IJQCustomActionEvents>(*action);
    RequireSupport<IJQActionValidation>(*action);
}

TRef<TJQAction> TJQActionInfo::Action() const
{
    auto action = FAction.lock();
    if (!action)
        throw Exception("The action no longer exists.");
    return action;
}

TRef<IInterface> TJQActionInfo::Get_EnvironmentBlock() const
{
    return Action()->GetEnvironmentBlock();
}

bool TJQActionInfo::PrivateExecuteScriptEvent(const QString& eventName) const
{
    const auto action = Action();
    const auto script = action->GetScriptByName(eventName);
    if (!script || script->IsBlank())
        return script != nullptr;

    // No engine is to keep the action or the store alive.
    const TFinally release([&] {
        for (const char* name : {"Action", "ActionProperties"}) {
            if (auto* parameter = script->GetParams().GetParamByName(name))
                parameter->Value = TVariant::Null();
        }
    });
    return action->RunScriptEvent(eventName, {{"ActionProperties", FPropertyStore}}).Succeeded();
}

std::optional<QString> TJQActionInfo::PrivateTryExpandExpression(const QString& propertyName, const QString& text,
                                                                 bool required) const
{
    QString expanded;
    return Action()->TryExpandExpression(propertyName, text, expanded, required) ? std::optional(expanded)
                                                                                 : std::nullopt;
}

std::optional<QString> TJQActionInfo::PrivateTryExpandExpressionValidate(const QString& propertyName,
                                                                         const QString& text, bool required) const
{
    const auto action = Action();
    QString problem = Format("Property %s cannot be blank!", propertyName);
    try {
        if (QString expanded = action->ExpandExpression(text); !required || !expanded.isEmpty())
            return expanded;
    } catch (const std::exception& error) {
        problem = MessageOf(error);
    }
    PrivateSendValidationErrorMessage(propertyName, problem);
    return {};
}

void TJQActionInfo::PrivateSendValidationErrorMessage(const QString& propertyName, const QString& message) const
{
    As<IJQActionValidation>(*Action()).AddValidationErrorMessage(propertyName, message);
}

void TJQActionInfo::PrivateSendOptionsValidationError(const QString& message) const
{
    const auto action = Action();
    if (const auto options = Services()->FindPackageOptions(action->GetActionTypeID()))
        As<IJQActionValidation>(*action).AddOptionsValidationError(message, options.get());
}

} // namespace Quillax
