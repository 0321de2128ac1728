#pragma once

#include "Core/Lumexa/Descriptors/Descriptor.h"
#include "Core/Lumexa/ExpressionOptions.h"
#include "Core/Lumexa/Resolver.h"

namespace Quillax {

using TExpressionEngineOptions = TExpressionOptions;

struct TExpansion {
    /// A text that is exactly one reference keeps that reference's type. After a parse error this is what could be
    /// made of the text, and after a failed evaluation it is null.
    TRef<IDescriptor> Descriptor;
    /// Empty on success. It never shows a password.
    QString ErrorMessage;
};

/// A value as the engine passes it on inside: a plain text stays a text, which needs no descriptor where the value only
/// goes into a longer text or is asked for as a text. `Descriptor` is null where `Text` holds the value.
struct TValuePiece {
    TRef<IDescriptor> Descriptor;
    QString Text;

    QString ToString() const& { return Descriptor ? Descriptor->ToString() : Text; }
    QString ToString() && { return Descriptor ? Descriptor->ToString() : std::move(Text); }
};

/// Evaluates texts in a namespace, on one thread. The guard says whether passwords are masked, and must outlive it.
class TExpressionEngine {
public:
    TExpressionEngine(TExpressionEngineOptions options, const TProjectSource& project,
                      const TRef<IVariableNameSpace>& nameSpace, IVariableAntiRecursion& antiRecursion);

    TExpansion TryExpand(const QString& text);
    /// Reads text variables by their default values.
    TExpansion TryExpandDefaults(const QString& text);
    /// These two raise `EInvalidExpressionException` when asked to.
    TRef<IDescriptor> ExpandExpression(const QString& text, bool throwIfNotParsable);
    TRef<IDescriptor> ExpandExpressionDefaults(const QString& text, bool throwIfNotParsable);
    /// The text of `ExpandExpression`'s value.
    QString ExpandText(const QString& text, bool throwIfNotParsable);
    /// The value of one variable. Asked again while it works on that, it gives the variable that this one hides.
    TRef<IDescriptor> ExpandVariable(const TRef<IVariable>& variable);

    const TRef<IVariableNameSpace>& GetVariableNameSpace() const { return FResolver.GetVariableNameSpace(); }
    void SetVariableNameSpace(const TRef<IVariableNameSpace>& nameSpace) { FResolver.SetVariableNameSpace(nameSpace); }

private:
    /// An expansion whose value may be a text. Failed leaves the value empty.
    struct TPieceExpansion {
        TValuePiece Value;
        QString ErrorMessage;
        bool Failed = false;
    };

    TPieceExpansion TryExpandPiece(const QString& text);
    TPieceExpansion InternalTryExpand(const QString& text);
    std::optional<TValuePiece> JoinPlainReferences(const QString& text);
    TRef<IDescriptor> Join(const QString& text, const TLumexaNode& source);
    QString ErrorWithoutPasswords(const QString& text);
    TVariableExpanderFunc Expander();
    bool IsShowing() const;

    TRef<IDescriptor> GetValueOf(const TLumexaNode& node);
    TRef<IDescriptor> GetValueOfChain(const TLumexaNode& reference);
    TRef<IDescriptor> GetValueOfVariable(const TVariableExpressionNode& expression);
    QStringList EvaluateParameters(const TLumexaNode& function);

    TRef<IDescriptor> GetVariableValue(const IVariable& variable, bool useDefault, bool expandExpression);
    TValuePiece ReadVariableValue(const IVariable& variable, bool useDefault, bool expandExpression);
    TValuePiece ExpandValue(const IVariable& variable, QString value);
    TValuePiece ExpandValue(const IVariable& variable, QString value, const QString& recursionKey);

    TExpressionEngineOptions FOptions;
    IVariableAntiRecursion& FAntiRecursion;
    TLumexaResolver FResolver;
    std::vector<TRef<IVariable>> FExpandedVariables;
    bool FDefaults = false;
};

using IExpressionEngine = TExpressionEngine;

} // namespace Quillax
