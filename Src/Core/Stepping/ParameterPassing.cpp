#include "Core/Stepping/ParameterPassing.h"

#include "Core/Lumexa/ExpressionExpander.h"
#include "Core/Messaging/Messaging.h"
#include "Core/Messaging/VariableChangeMessage.h"
#include "Core/Project/Target.h"
#include "Core/Project/TargetParameters.h"
#include "Core/Variables/TargetParamValues.h"
#include "Platform/Text/ControlEscape.h"
#include "Platform/Text/Format.h"
#include "Platform/Text/Numbers.h"

namespace Quillax {

using enum TTargetParamType;

namespace {

/// Stands for a line break in a stored parameter value.
const QString CRLFToken = u"@@-^-@@"_s;

/// What an empty text means for a parameter of that type.
QString ZeroText(TTargetParamType type)
{
    if (type == paString)
        return {};
    return type == paBoolean ? u"false"_s : u"0"_s;
}

TVariant ConvertText(const QString& text, TTargetParamType type)
{
    switch (type) {
    case paInteger:
        return StrToInt(text);
    case paFloat:
        return StrToFloat(text);
    case paBoolean:
        return StrToBool(text);
    case paDateTime:
        return text == ZeroText(type) ? TDateTime() : StrToDateTime(text);
    default:
        return text;
    }
}

} // namespace

void TParameterPassing::PassIn(const TTarget& list, const TTargetParamValueList& values) const
{
    if (list.GetParameters()->GetCount() == 0)
        return;
    ResetParameters(list);
    for (const auto& parameter : list.GetParameters()->ToList()) {
        if (const int index = values.IndexOfName(parameter->GetName()); index >= 0)
            SetParameter(*parameter, *values.GetParameterValueItem(index));
    }
}

void TParameterPassing::ResetParameters(const TTarget& list) const
{
    try {
        for (const auto& parameter : list.GetParameters()->ToList()) {
            if (parameter->GetDefaultValue().isEmpty())
                parameter->SetDefaultValue(ZeroText(parameter->GetParamType()));
        }
        TVariableAntiRecursion antiRecursion;
        list.GetParameters()->ResetVariables(TExpressionExpander::ExpanderFor(Project), antiRecursion, true, {}, true);
    } catch (const std::exception& error) {
        Log(Format("Error : Resetting Parameters : [%s]", MessageOf(error)), TStatusTag::Error);
        throw ETargetParameterException(MessageOf(error));
    }
}

void TParameterPassing::SetParameter(TTargetParameter& parameter, const TTargetParamValue& value) const
{
    const QString valueText = Trim(value.Value);
    const QString name = parameter.GetName();
    const TTargetParamType type = parameter.GetParamType();
    TExpandedText text;
    try {
        if (value.MaskedValue)
            text = {value.Value, *value.MaskedValue};
        else
            text = TExpressionExpander::ExpandAndMask(Project, CallerVariables,
                                                      valueText.isEmpty() ? ZeroText(type) : valueText, true);
        text.Value.replace(CRLFToken, CRLF);
        text.Masked.replace(CRLFToken, CRLF);
        if (text.Value.isEmpty())
            return;
        parameter.SetAsVariant(ConvertText(text.Value, type));
    } catch (const std::exception& error) {
        const QString message = MessageOf(error).replace(text.Value, text.Masked);
        Log(Format("Error : Setting Parameter [%s] - [%s]", name, message), TStatusTag::Error);
        throw ETargetParameterException(message);
    }

    TVariant shown = text.Masked == text.Value ? parameter.GetAsVariant() : text.Masked;
    if (parameter.GetIsPassword())
        shown = QString();
    if (VariableChannel)
        VariableChannel->GetQueue().PostMessage(
            TCoreVariableChangeMessage{.Name = name,
                                       .Value = shown,
                                       .VariableScope = parameter.GetVariableScope(),
                                       .ProjectID = VariableChannel->GetOwnerID()});
    Log(Format("Parameter: [%s] = [%s]", name, ShownEscapedValue(shown.ToStringDef())), TStatusTag::Information);
}

bool TParameterPassing::PassOut(const TTarget& list, const TTargetParamValueList& values) const
{
    try {
        bool result = true;
        for (const auto& value : values.ToList()) {
            if (!value->OutVariableName.isEmpty())
                result = SetOutVariable(list, *value) && result;
        }
        return result;
    } catch (const std::exception& error) {
        throw ETargetParameterException(MessageOf(error));
    }
}

bool TParameterPassing::SetOutVariable(const TTarget& list, const TTargetParamValue& value) const
{
    const QString& name = value.OutVariableName;
    const auto fail = [&](const QString& reason) {
        Log(Format("Unable to set out variable [%s]. %s", name, reason), TStatusTag::Error);
        return false;
    };
    if (!CallerVariables)
        return fail(u"Failed to retrieve the Action List runners namespace."_s);
    const auto variable = CallerVariables->ResolveVariable(name);
    if (!variable)
        return fail(Format("[%s] does not exist in [%s] namespace.", name, CallerVariables->GetName()));

    const auto source = list.GetParameters()->ResolveVariable(value.VariableName);
    const TVariant result = source ? source->GetAsVariant() : TVariant::Null();
    CallerVariables->SetVariableValue(name, result);

    const bool isSecret = variable->GetIsPassword() || (source && source->GetIsPassword());
    Log(Format("Out variable [%s] was set to [%s].", name,
               isSecret ? QString() : ShownEscapedValue(result.ToStringDef(u"_UnableToConvert_"_s))),
        TStatusTag::Success);
    return true;
}

} // namespace Quillax
