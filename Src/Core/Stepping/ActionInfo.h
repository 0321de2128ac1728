#pragma once

#include "Core/Interfaces/Forward.h"
#include "Core/Stepping/MethodTableObject.h"

#include <optional>

namespace Quillax {

/// The "Action" object that an action hands to the code that implements it, which reads and changes the action's common
/// settings and calls back into the engine through it. That code may keep it for longer than the action lives; every
/// operation raises from then on.
///
/// The operations that only pass a call on to the action are in the description alone.
class TJQActionInfo : public TMethodTableObject {
    QUILLAX_CLASS(TJQActionInfo, TObject);

public:
    /// The action must support time-outs, custom events and validation. `propertyStore` is what its script events get
    /// as "ActionProperties".
    TJQActionInfo(const TRef<TJQAction>& action, TVariant propertyStore);

    TRef<TJQAction> Action() const;
    /// Has no late-bound name.
    TRef<IInterface> Get_EnvironmentBlock() const;

    /// False when the action has no such event, or its script failed.
    bool PrivateExecuteScriptEvent(const QString& eventName) const;
    /// These two give nothing when they have reported a problem: the first to the log, the second to the validation.
    std::optional<QString> PrivateTryExpandExpression(const QString& propertyName, const QString& text,
                                                      bool required) const;
    std::optional<QString> PrivateTryExpandExpressionValidate(const QString& propertyName, const QString& text,
                                                              bool required) const;
    void PrivateSendValidationErrorMessage(const QString& propertyName, const QString& message) const;
    void PrivateSendOptionsValidationError(const QString& message) const;

private:
    TWeak<TJQAction> FAction;
    TVariant FPropertyStore;
};

} // namespace Quillax
