#pragma once

#include "Core/ActionBase/Action.h"

namespace Quillax {

class ICancellationToken;

/// What the three get-secret actions share: expansion of their settings, a stop that reaches the client, and the
/// storing of the secret, which is never logged.
class TGetSecretAction : public TJQAction {
    QUILLAX_CLASS(TGetSecretAction, TJQAction);

protected:
    QString Required(const QString& caption, const QString& text) const { return ExpandRequired(caption, text).Value; }
    /// A credential: no part of it reaches an error.
    QString RequiredSecret(const QString& caption, const QString& text) const;
    QString Optional(const QString& caption, const QString& text) const { return Expand(caption, text).Value; }

    /// Set while the action is stopped or terminated; it lives as long as the action.
    const ICancellationToken* StopToken();
    /// Sets the variable and reports it; a failure to set it names the variable only.
    void StoreSecret(const QString& variable, const QString& secret);
    /// Fails with what went wrong in getting the secret, said once where the client already said that much.
    bool FailRetrieving(const std::exception& error);
    /// The action's name and the value it is about: "Name [ value ]".
    QString DescribedBy(const QString& value) const { return GetActionName() + " [ " + value + " ]"; }

private:
    TRef<ICancellationToken> FStopToken;
};

} // namespace Quillax
