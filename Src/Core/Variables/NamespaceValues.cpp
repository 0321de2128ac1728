// Reading, writing and resetting the variables of a chain, and announcing the changes.

#include "Core/Lumexa/ExpressionExpander.h"
#include "Core/Messaging/Messaging.h"
#include "Core/Messaging/VariableChangeMessage.h"
#include "Core/Variables/ResetOrder.h"

namespace Quillax {

namespace {

/// A written password is announced with five asterisks, and one that was read or reset with four.
const QString WrittenPassword = u"*****"_s;
const QString ReadPassword = u"****"_s;

void Announce(IMessageChannel& channel, const IVariable& variable, const TVariant& value, bool isReset)
{
    channel.GetQueue().PostMessage(TCoreVariableChangeMessage{.Name = variable.GetName(),
                                                              .Value = value.Value(),
                                                              .VariableScope = variable.GetVariableScope(),
                                                              .IsReset = isReset,
                                                              .ProjectID = channel.GetOwnerID()});
}

TVariant ValueToShow(const IVariable& variable)
{
    if (variable.GetIsPassword())
        return ReadPassword;
    try {
        TVariableAntiRecursion antiRecursion;
        const TVariant value = variable.GetAsVariant(antiRecursion, true);
        return antiRecursion.PasswordsRead.isEmpty() ? value : ReadPassword;
    } catch (const std::exception& error) {
        return QString("Error : " + MessageOf(error));
    }
}

} // namespace

struct TVariableNamespace::TResetRequest {
    const TVariableExpanderFunc& Expander;
    IVariableAntiRecursion& AntiRecursion;
    bool RaiseExceptions;
    TVariableScopes ScopeFilter;
    bool IncludeProxies;

    bool Spares(TVariableScope scope) const { return scope == TVariableScope::vtSystem || ScopeFilter.Contains(scope); }
};

TVariableType TVariableNamespace::GetVariableType(const QString& name) const
{
    const auto variable = ResolveVariable(name);
    return variable ? variable->GetVariableType() : TVariableType::btVariant;
}

bool TVariableNamespace::CanConvertToString(const QString& name) const
{
    const auto variable = ResolveVariable(name);
    return variable && variable->CanConvertToString();
}

TVariant TVariableNamespace::GetVariableValue(const QString& name) const
{
    const auto variable = ResolveVariable(name);
    const TVariant value = variable ? variable->GetAsVariant() : TVariant();
    return value.IsEmptyOrNull() ? QString() : value;
}

void TVariableNamespace::SetVariableValue(const QString& name, const TVariant& value)
{
    if (const auto variable = ResolveVariable(name))
        SetVariableValue(*variable, value);
}

void TVariableNamespace::SetVariableValue(IVariable& variable, const TVariant& value)
{
    variable.SetAsVariant(value);
    AnnounceWrite(variable, value);
}

void TVariableNamespace::AppendToVariable(const QString& name, const QString& separator, const TVariant& value)
{
    if (const auto variable = ResolveVariable(name))
        AnnounceWrite(*variable, variable->Append(separator, value));
}

void TVariableNamespace::AnnounceWrite(const IVariable& variable, const TVariant& value) const
{
    const auto channel = GetMessageChannel();
    // A console run has nobody who watches its variables, and the messages would cost as much as the write.
    if (!channel || !channel->GetEnabled() || !channel->HasSubscribers())
        return;
    Announce(*channel, variable, variable.GetIsPassword() ? WrittenPassword : value, false);
    if (variable.GetVariableScope() != TVariableScope::vtSystem)
        ResetDependantMacros();
}

void TVariableNamespace::ResetDependantMacros() const
{
    const auto channel = GetMessageChannel();
    if (!channel)
        return;
    for (auto nameSpace = RefTo(this); nameSpace; nameSpace = nameSpace->GetParentNamespace()) {
        for (const auto& macro : nameSpace->Macros()) {
            if (macro->GetVariableScope() != TVariableScope::vtSystem && ResolveVariable(macro->GetName()) == macro)
                Announce(*channel, *macro, ValueToShow(*macro), false);
        }
    }
}

TVariableExpanderFunc TVariableNamespace::ExpandExpressionFunc()
{
    return [weakSelf = TWeak<IVariableNameSpace>(RefTo(this))](bool useDefaults, const TRef<IVariableNameSpace>&,
                                                               IVariableAntiRecursion& antiRecursion,
                                                               const QString& value, bool raiseExceptions) {
        const auto self = weakSelf.lock();
        if (!self)
            throw Exception("The variable's namespace no longer exists");
        return TExpressionExpander::ExpandForVariable(self->GetProject(), useDefaults, self, antiRecursion, value,
                                                      raiseExceptions);
    };
}

void TVariableNamespace::ResetVariables(const TVariableExpanderFunc& expander, IVariableAntiRecursion& antiRecursion,
                                        bool raiseExceptions, TVariableScopes scopeFilter, bool thisNameSpaceOnly)
{
    Reset({expander, antiRecursion, raiseExceptions, scopeFilter, true}, thisNameSpaceOnly);
}

void TVariableNamespace::ResetNonProxyVariables(const TVariableExpanderFunc& expander,
                                                IVariableAntiRecursion& antiRecursion, bool raiseExceptions,
                                                TVariableScopes scopeFilter, bool thisNameSpaceOnly)
{
    Reset({expander, antiRecursion, raiseExceptions, scopeFilter, false}, thisNameSpaceOnly);
}

void TVariableNamespace::Reset(const TResetRequest& request, bool thisNameSpaceOnly)
{
    if (const auto parent = thisNameSpaceOnly ? nullptr : GetParentNamespace())
        parent->Reset(request, false);
    if (request.Spares(GetNameSpaceScope()))
        return;

    TVariableList variables = Variables();
    std::erase_if(variables, [&](const TRef<IVariable>& variable) {
        return request.Spares(variable->GetVariableScope()) || (variable->GetIsProxy() && !request.IncludeProxies);
    });

    const auto channel = GetMessageChannel();
    for (const auto& variable : InResetOrder(variables, RefTo(this))) {
        const auto passwordsBefore = request.AntiRecursion.PasswordsRead.size();
        variable->Reset(request.Expander, request.AntiRecursion, request.RaiseExceptions);
        const bool holdsPassword = request.AntiRecursion.PasswordsRead.size() != passwordsBefore;
        if (channel)
            Announce(*channel, *variable, holdsPassword ? ReadPassword : ValueToShow(*variable), true);
    }
}

} // namespace Quillax
