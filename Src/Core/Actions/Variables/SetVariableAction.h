#pragma once

#include "Core/ActionBase/Action.h"
#include "Core/Actions/Variables/Modifiers.h"

namespace Quillax {

QUILLAX_ENUM(TJQSetVariableForceType, ftDefault, ftString, ftInteger, ftFloat, ftBoolean, ftDateTime, ftPassword);

/// Assigns a text to a variable, after an optional modifier and as a chosen type.
class TSetVariableAction : public TJQAction {
    QUILLAX_CLASS(TSetVariableAction, TJQAction);

public:
    TVariableName VariableName;
    QString NewValue;
    TJQSetVariableModifier Modifier = TJQSetVariableModifier::smNone;
    bool ApplyToExisting = false;
    TJQSetVariableForceType ForceType = TJQSetVariableForceType::ftDefault;
    bool DoExpandExpression = true;

    QString GetFormattedDescription() const override;

protected:
    bool Execute() override;

private:
    bool IsForcedToPassword() const { return ForceType == TJQSetVariableForceType::ftPassword; }
    bool IsSecret() const;
    bool IsSecret(const IVariable& variable) const;
    QString ShownNewValue() const;
    /// The variable that the new value names, when it is nothing but that reference.
    QString SourceVariable() const;
    TExpandedText SourceText(bool isSecret) const;
    bool CopyDateTime(bool isSecret, IVariableNameSpace& nameSpace, IVariable& variable);
    void Assign(const TExpandedText& source, bool isSecret, IVariableNameSpace& nameSpace, IVariable& variable);
};

/// What a text becomes when no type is forced: a 32-bit integer, a float, a Boolean or the text itself.
TVariant CreateValueType(const QString& text);

} // namespace Quillax
