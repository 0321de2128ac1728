#pragma once

#include "Core/Interfaces/ActionTypes.h"
#include "Core/Object/Serializable.h"

namespace Quillax {

/// Watches the messages of one action for a text, and fails, succeeds or terminates the action, hides lines or keeps
/// the matches in a variable.
class TJQActionOutputMonitor : public TSerializableObject {
    QUILLAX_CLASS(TJQActionOutputMonitor, TSerializableObject);

public:
    TJQActionOutputMonitor();
    ~TJQActionOutputMonitor() override;

    TMonitorMatchMode MatchMode = TMonitorMatchMode::mmString;
    TMonitorBehaviour Behaviour = TMonitorBehaviour::mbFailIfFound;
    QString MatchString;
    bool CaseSensitive = false;
    bool WholeWords = false; ///< Not for `mmRegex`.
    TVariableName VariableName;

    /// Before each attempt.
    void Reset();
    /// May drop lines of the message and change its tag. False when nothing of it is to be logged.
    bool MonitorOutput(TJQAction& action, QString& message, TStatusTag& tag);
    /// After each attempt: its result once this monitor has had its say.
    bool GetResult(bool actionResult, TJQAction& action);

private:
    class TMatcher;

    /// False when the line is to be dropped.
    bool ExamineLine(TJQAction& action, const QString& line, TStatusTag& tag);
    bool OnMatch(TJQAction& action, const QString& line, const QStringList& matches, TStatusTag& tag);
    void Gather(const QStringList& texts);
    void Terminate(TJQAction& action, const QString& line);
    void WriteVariable(TJQAction& action, const QString& quotedMatch);

    std::unique_ptr<TMatcher> FMatcher;
    int FMatchCount = 0;
    QString FMatchedOutput;
    QString FError;
    bool FTerminateFailed = false;
};

using IJQActionOutputMonitor = TJQActionOutputMonitor;

} // namespace Quillax
