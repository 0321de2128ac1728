#include "Core/Actions/Variables/SetVariableAction.h"

#include "Core/ActionBase/Failure.h"
#include "Core/Lumexa/References.h"
#include "Core/Variables/VariableNamespace.h"
#include "Platform/Text/ControlEscape.h"
#include "Platform/Text/Format.h"
#include "Platform/Text/Numbers.h"
#include "Platform/Values/NumberTyping.h"

namespace Quillax {

using enum TJQSetVariableForceType;

namespace {

const QString Mask = u"****"_s;

/// "Trim" for `smTrim`.
template <class TEnum>
QString ShownName(TEnum value)
{
    return EnumName(value).mid(2);
}

TVariant Converted(const QString& text, TJQSetVariableForceType type)
{
    switch (type) {
    case ftDefault:
        return CreateValueType(text);
    case ftInteger:
        return StrToInt(Trim(text));
    case ftFloat:
        return StrToFloat(Trim(text));
    case ftBoolean:
        return TVariant(text).ToBool();
    case ftDateTime:
        return StrToDateTime(text);
    default:
        return text;
    }
}

} // namespace

TVariant CreateValueType(const QString& text)
{
    if (auto number = TypedNumber(text))
        return *std::move(number);
    return MatchText(text, {u"True", u"False"}) ? TVariant(StrToBool(text)) : TVariant(text);
}

void TSetVariableAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.variable.set").ActionName("Set Variable").Help(510, "Plugins\\SetVariable.html");
    type.Keywords("Assign Modify Encrypt Decrypt Trim Quote Increment Decrement Lowercase Uppercase Blowfish");
    type.Group("Variable");
    type.Property("VariableName", &Self::VariableName).Caption("Variable Name").Help("The name of the variable to set");
    type.Property("NewValue", &Self::NewValue)
        .StoredWhen([](Self& action) { return !action.IsForcedToPassword(); })
        .HiddenWhen([](Self& action) { return action.IsSecret(); })
        .Caption("New Value")
        .Help("The new value to set the variable to, this may include variables (e.g %PROJECTDIR%\\test ");
    type.Property(
            "Token", [](Self& action) { return action.EncryptString(action.NewValue); },
            [](Self& action, const QString& token) { action.NewValue = action.DecryptString(token); })
        .StoredWhen(&Self::IsForcedToPassword)
        .Hidden()
        .NonSearch();
    type.Property("Modifier", &Self::Modifier)
        .Caption("Modifier")
        .Help("Modifiers can change the value in some way - for example the Trim modifier will remove white space "
              "from the variable on both the left and right hand side before setting the value");
    type.Property("ApplyToExisting", &Self::ApplyToExisting)
        .Caption("Apply To Existing")
        .Help("The modifier is applied to the current value of the variable, rather than using the New Value");
    type.Property("ForceType", &Self::ForceType)
        .Caption("Force Type")
        .Help("Use this to force Orvanta to set the variable as a specific type (eg. Integer, Boolean).  Use this "
              "when the variable is going to be used in a script or the condition property of an action");
    type.Property("DoExpandExpression", &Self::DoExpandExpression)
        .Caption("Expand Expression")
        .Help("Variables in the New Value field will be expanded if this option is checked");
}

bool TSetVariableAction::Execute()
try {
    if (VariableName.isEmpty())
        throw Exception("No Variable specified");
    // Looked up once for the whole step, for the check, the question whether it is a password and the assignment:
    // each look-up climbs the chain of namespaces under their locks.
    const auto nameSpace = GetVariableNameSpace();
    const auto variable = nameSpace ? nameSpace->ResolveVariable(VariableName) : nullptr;
    if (!variable)
        throw Exception("Variable " + VariableName + " no longer defined.");
    // Asked once: nothing that reading the new value does makes the variable a password or takes that away.
    const bool isSecret = IsSecret(*variable);
    if (CopyDateTime(isSecret, *nameSpace, *variable))
        return true;
    Assign(SourceText(isSecret), isSecret, *nameSpace, *variable);
    return Succeed(u"Success"_s);
} catch (const std::exception& error) {
    return FailWith(*this, Format("Unable to Set Variable : %s to : %s", VariableName, ShownNewValue()), error);
}

/// A date-time goes from variable to variable as it is, since its text may be in any format.
bool TSetVariableAction::CopyDateTime(bool isSecret, IVariableNameSpace& nameSpace, IVariable& variable)
{
    if (ForceType != ftDateTime || SourceVariable().isEmpty())
        return false;
    const TVariant value = GetVariableValue(SourceVariable());
    if (value.Type() != VT_DATE)
        return false;
    const QString shown = isSecret ? Mask : ShownEscapedValue(GetVariableAsString(SourceVariable()));
    nameSpace.SetVariableValue(variable, value);
    LogInfo(Format("Variable %s set to (%s): %s", VariableName, isSecret ? "password" : "datetime", shown));
    return true;
}

TExpandedText TSetVariableAction::SourceText(bool isSecret) const
{
    if (ApplyToExisting)
        return ExpandBothForms('%' + VariableName + '%', true);
    if (!DoExpandExpression)
        return {NewValue, NewValue};

    const QString name = SourceVariable();
    if (name.isEmpty())
        return isSecret ? TExpandedText{ExpandSecret("New Value", NewValue), Mask} : ExpandBothForms(NewValue, true);
    const QString text = GetVariableAsString(name);
    const auto variable = GetVariableNameSpace()->ResolveVariable(name);
    const bool mayShowPassword = variable && (variable->GetIsPassword() || variable->GetIsMacro());
    return {text, mayShowPassword ? SafeExpandExpression(NewValue, false) : text};
}

void TSetVariableAction::Assign(const TExpandedText& source, bool isSecret, IVariableNameSpace& nameSpace,
                                IVariable& variable)
{
    const QString text = ApplyModifier(*this, Modifier, source.Value);
    // What a modifier has made of a password would give it away too.
    const QString shown = isSecret ? Mask : source.Masked == source.Value ? text : source.Masked;
    try {
        nameSpace.SetVariableValue(variable, Converted(text, ForceType));
    } catch (const std::exception& error) {
        throw Exception(IsBlank(text) ? MessageOf(error) : MessageOf(error).replace(Trim(text), Trim(shown)));
    }

    const TJQSetVariableForceType type = isSecret ? ftPassword : ForceType;
    const QString kind = type == ftDefault ? QString() : " (" + LowerCase(ShownName(type)) + ')';
    LogInfo(Format("Variable %s set to%s: %s", VariableName, kind, ShownEscapedValue(shown)));
}

QString TSetVariableAction::SourceVariable() const
{
    return DoExpandExpression && !ApplyToExisting ? SoleReferenceName(NewValue) : QString();
}

/// Only a run knows which variable the name means.
bool TSetVariableAction::IsSecret() const
{
    return IsForcedToPassword() || (GetActionContext() && GetVariableType(VariableName) == TVariableType::btPassword);
}

bool TSetVariableAction::IsSecret(const IVariable& variable) const
{
    return IsForcedToPassword() || (GetActionContext() && variable.GetVariableType() == TVariableType::btPassword);
}

QString TSetVariableAction::ShownNewValue() const
{
    return IsSecret() ? u"*****"_s : ShownEscapedValue(NewValue);
}

QString TSetVariableAction::GetFormattedDescription() const
{
    const QString modifier = Modifier == TJQSetVariableModifier::smNone ? QString() : ShownName(Modifier);
    if (!ApplyToExisting)
        return Format("%s %s to %s[ %s ]", InternalGetActionName(), VariableName, modifier, ShownNewValue());
    if (modifier.isEmpty())
        return Format("Force variable %s to a %s", VariableName, ShownName(ForceType));
    return Format("%s [ %s variable %s ]", InternalGetActionName(), modifier, VariableName);
}

} // namespace Quillax
