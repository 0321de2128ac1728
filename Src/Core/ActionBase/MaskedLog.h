#pragma once

#include "Core/ActionBase/Action.h"

namespace Quillax {

/// Goes between an action and its base where nearly every message quotes a path: whatever the action reports has the
/// password variables that went into its expansions masked.
template <class TBase = TJQAction>
class TMaskedLog : public TBase {
public:
    void SendMessage(const QString& text, TStatusTag tag) { TBase::SendMessage(this->MaskSecrets(text), tag); }
    void LogInfo(const QString& text) { SendMessage(text, TStatusTag::Information); }
    void LogSuccess(const QString& text) { SendMessage(text, TStatusTag::Success); }
    void LogWarning(const QString& text) { SendMessage(text, TStatusTag::Warning); }
    void LogError(const QString& text) { SendMessage(text, TStatusTag::Error); }
    void LogDebug(const QString& text) { SendMessage(text, TStatusTag::Debug); }
    bool Succeed(const QString& text) { return TBase::Succeed(this->MaskSecrets(text)); }
    bool Fail(const QString& text) { return TBase::Fail(this->MaskSecrets(text)); }
    /// What failed and why, as two errors.
    bool Fail(const QString& what, const QString& reason)
    {
        LogError(what);
        return Fail(reason);
    }
};

} // namespace Quillax
