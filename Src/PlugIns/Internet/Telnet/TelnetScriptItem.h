#pragma once

#include "Core/Object/Serializable.h"

namespace Quillax {

/// One step of a telnet script: wait for a text, then send a line.
class TTelnetScriptItem : public TSerializableObject {
    QUILLAX_CLASS(TTelnetScriptItem, TSerializableObject);

public:
    /// "@USERNAME" and "@PASSWORD", in any case and as the whole text, stand for the action's; else it is expanded.
    QString SendText;
    /// Expanded; empty sends at once.
    QString WaitFor;
    int WaitTimeout = 2000; ///< In milliseconds.
    bool Enabled = true;
    bool FailIfTimedOut = false;

    TRef<TTelnetScriptItem> Clone() const;
    void Assign(const TTelnetScriptItem& source);
};

using ITelnetScriptItem = TTelnetScriptItem;

} // namespace Quillax
