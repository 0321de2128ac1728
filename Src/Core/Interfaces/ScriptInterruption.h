#pragma once

namespace Quillax {

class TEvent;

/// Names, for the length of a scope, the event that interrupts the script which this thread runs. A function that waits
/// on a script's behalf watches that event.
class TScriptInterruption {
public:
    explicit TScriptInterruption(const TEvent& event);
    TScriptInterruption(const TScriptInterruption&) = delete;
    TScriptInterruption& operator=(const TScriptInterruption&) = delete;
    ~TScriptInterruption();

    /// Null outside a script.
    static const TEvent* Current();

private:
    const TEvent* FOuter;
};

} // namespace Quillax
