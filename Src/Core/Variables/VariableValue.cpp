// Reading, writing and resetting the value of a variable.

#include "Core/Utils/Variants.h"
#include "Core/Variables/VariableState.h"
#include "Platform/Base/Finally.h"
#include "Platform/Text/Numbers.h"

namespace Quillax {

namespace {

/// Adds as variants do: a number to a numeric text arithmetically, anything else by joining the texts.
QString Add(const QString& text, const TVariant& value)
{
    const auto number = value.IsNumber() ? TryStrToFloat(text) : std::nullopt;
    return number ? FloatToStr(*number + value.ToDouble()) : text + value.ToString();
}

/// What the default value stands for. That of a password or an environment variable is taken as written.
QString ExpandDefaultValue(TVariableState& state, const TVariableExpanderFunc& expander,
                           IVariableAntiRecursion& antiRecursion, bool raiseExceptions)
{
    std::unique_lock lock(state.Mutex);
    if (state.Scope == TVariableScope::vtInvalid)
        throw Exception("Invalid variable scope.");
    if (state.Scope == TVariableScope::vtEnvironment || state.Type == TVariableType::btPassword)
        return state.DefaultValue;
    if (!expander)
        throw Exception("Variable " + state.Name + " does not belong to a namespace");
    const QString defaultValue = state.DefaultValue;
    const TWeak<IVariableNameSpace> nameSpace = state.NameSpace;
    // Two threads that evaluate each other's variables must not wait for each other.
    lock.unlock();
    return expander(false, nameSpace.lock(), antiRecursion, defaultValue, raiseExceptions);
}

TVariant ConvertedForReset(const TVariableData& data, const QString& text, bool isSecret)
{
    if (data.Type == TVariableType::btVariant)
        return data.Scope == TVariableScope::vtEnvironment ? TVariant(text) : CreateDefaultValue(text);
    try {
        return data.Converted(text);
    } catch (const EVariableTypeException&) {
        if (isSecret)
            data.RaiseNotStorable("The value, which holds a password, cannot be converted");
        throw;
    }
}

} // namespace

TVariant TCustomVariable::Evaluate(const TVariableExpanderFunc& expander, IVariableAntiRecursion& antiRecursion,
                                   bool raiseExceptions) const
{
    const QString key = GetRecursionKey();
    if (!antiRecursion.TryPushVariable(key))
        throw Exception("Reset variable caught recursive variable reference " + GetName());
    const TFinally pop([&] { antiRecursion.TryPopVariable(key); });

    try {
        const auto passwordsBefore = antiRecursion.PasswordsRead.size();
        const QString text = ExpandDefaultValue(*FState, expander, antiRecursion, raiseExceptions);

        const std::lock_guard lock(FState->Mutex);
        const TVariant value = ConvertedForReset(*FState, text, antiRecursion.PasswordsRead.size() != passwordsBefore);
        if (!antiRecursion.MaskPasswords) {
            FState->VariantStore() = text;
            FState->Value() = value;
            FState->ExportAfterReset(FState->IsMacro ? value : FState->VariantStore());
        }
        return value;
    } catch (const std::exception& error) {
        throw EVariableResetException(GetName(), MessageOf(error));
    }
}

void TCustomVariable::Reset()
{
    TVariableAntiRecursion antiRecursion;
    Reset(GetExpander(), antiRecursion, true);
}

void TCustomVariable::Reset(const TVariableExpanderFunc& expander, IVariableAntiRecursion& antiRecursion,
                            bool raiseExceptions)
{
    Evaluate(expander, antiRecursion, raiseExceptions);
}

TVariant TCustomVariable::GetAsVariant() const
{
    TVariableAntiRecursion antiRecursion;
    return GetAsVariant(antiRecursion, true);
}

TVariant TCustomVariable::GetAsVariant(IVariableAntiRecursion& antiRecursion, bool raiseExceptions) const
{
    return GetAsVariant(FState->MacroExpander(), antiRecursion, raiseExceptions);
}

TVariant TCustomVariable::GetAsVariant(const TVariableExpanderFunc& expander, IVariableAntiRecursion& antiRecursion,
                                       bool raiseExceptions) const
{
    if (const std::lock_guard lock(FState->Mutex); !FState->IsMacro)
        return FState->Read();
    return Evaluate(expander, antiRecursion, raiseExceptions);
}

QString TCustomVariable::GetAsString() const
{
    TVariableAntiRecursion antiRecursion;
    return GetAsString(antiRecursion, true);
}

QString TCustomVariable::GetAsString(IVariableAntiRecursion& antiRecursion, bool raiseExceptions) const
{
    return GetAsString(FState->MacroExpander(), antiRecursion, raiseExceptions);
}

QString TCustomVariable::GetAsString(const TVariableExpanderFunc& expander, IVariableAntiRecursion& antiRecursion,
                                     bool raiseExceptions) const
{
    if (const std::lock_guard lock(FState->Mutex); FState->GivesStoredText())
        return FState->FormattedText();
    return Evaluate(expander, antiRecursion, raiseExceptions).ToStringDef();
}

TVarType TCustomVariable::GetVariantType() const
{
    const std::lock_guard lock(FState->Mutex);
    return FState->VariantStore().Type();
}

bool TCustomVariable::CanConvertToString() const
{
    const std::lock_guard lock(FState->Mutex);
    return TVariantUtils::VarCanConvertToString(FState->Value());
}

void TCustomVariable::SetAsVariant(const TVariant& value)
{
    const std::lock_guard lock(FState->Mutex);
    if (!FState->IsMacro)
        FState->Write(FState->Converted(value));
}

void TCustomVariable::SetAsString(const QString& text)
{
    const std::lock_guard lock(FState->Mutex);
    if (!FState->IsMacro)
        FState->Write(FState->IsText() ? text : FState->Converted(text));
}

QString TCustomVariable::Append(const QString& separator, const TVariant& value)
{
    const auto appendTo = [&](const QString& text) { return Add(text.isEmpty() ? text : text + separator, value); };
    if (GetIsMacro())
        return appendTo(GetAsString());

    const std::lock_guard lock(FState->Mutex);
    const QString text = appendTo(FState->PlainText());
    SetAsVariant(text);
    return text;
}

} // namespace Quillax
