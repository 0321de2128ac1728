#pragma once

// The log of the actions whose messages carry what a network peer sent: replies, listings, names, banners.

#include "Core/ActionBase/Action.h"
#include "Platform/Text/ControlEscape.h"

namespace Quillax {

/// Shows every control character of a message escaped (`EscapeControlsInLines`), so that no server writes to the
/// terminal or hides a line of the log; line breaks stay. The data itself, a variable or a name that is checked, is
/// never passed through it. Calls in the action's own classes take this path; what reaches the action through a
/// plain `TJQAction&` is escaped where it is logged.
template <class TBase = TJQAction>
class TPeerTextLog : public TBase {
public:
    void SendMessage(const QString& text, TStatusTag tag) { TBase::SendMessage(EscapeControlsInLines(text), tag); }
    void LogInfo(const QString& text) { SendMessage(text, TStatusTag::Information); }
    void LogSuccess(const QString& text) { SendMessage(text, TStatusTag::Success); }
    void LogWarning(const QString& text) { SendMessage(text, TStatusTag::Warning); }
    void LogError(const QString& text) { SendMessage(text, TStatusTag::Error); }
    bool Succeed(const QString& text) { return TBase::Succeed(EscapeControlsInLines(text)); }
    bool Fail(const QString& text) { return TBase::Fail(EscapeControlsInLines(text)); }
};

} // namespace Quillax
