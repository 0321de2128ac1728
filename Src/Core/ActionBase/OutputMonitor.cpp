#include "Core/ActionBase/OutputMonitor.h"

#include "Core/ActionBase/Action.h"
#include "Core/Utils/RegEx/RegEx.h"
#include "Core/Utils/Strings.h"
#include "Platform/Base/Finally.h"
#include "Platform/Text/Format.h"

namespace Quillax {

using enum TMonitorBehaviour;

namespace {

/// What a monitor says itself passes by all monitors.
[[nodiscard]] auto Unmonitored(TJQAction& action)
{
    action.SuspendMonitoring();
    return TFinally([&action] { action.ResumeMonitoring(); });
}

} // namespace

class TJQActionOutputMonitor::TMatcher {
public:
    TMatcher(const TJQActionOutputMonitor& monitor, const QString& text)
        : Text(text), FExpression(PatternOf(monitor, text),
                                  monitor.CaseSensitive ? RegExOptions() : RegExOptions{RegExOption::IgnoreCase})
    {}

    QStringList Matches(const QString& line) const
    {
        QStringList values;
        for (const TMatch& match : FExpression.Matches(line))
            values.append(match.Value);
        return values;
    }

    const QString Text; ///< The expanded match string.

private:
    static QString PatternOf(const TJQActionOutputMonitor& monitor, const QString& text)
    {
        if (monitor.MatchMode == TMonitorMatchMode::mmRegex)
            return text;
        const QString pattern = RegEx::Escape(text, monitor.MatchMode == TMonitorMatchMode::mmWildcard);
        return monitor.WholeWords ? "\\b" + pattern + "\\b" : pattern;
    }

    TRegularExpression FExpression;
};

void TJQActionOutputMonitor::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.outputmonitor");
    type.Property("MatchMode", &Self::MatchMode);
    type.Property("Behaviour", &Self::Behaviour);
    type.Property("MatchString", &Self::MatchString);
    type.Property("CaseSensitive", &Self::CaseSensitive);
    type.Property("WholeWords", &Self::WholeWords);
    type.Property("VariableName", &Self::VariableName);
}

TJQActionOutputMonitor::TJQActionOutputMonitor() = default;
TJQActionOutputMonitor::~TJQActionOutputMonitor() = default;

void TJQActionOutputMonitor::Reset()
{
    FMatcher.reset();
    FMatchCount = 0;
    FMatchedOutput.clear();
    FError.clear();
}

bool TJQActionOutputMonitor::MonitorOutput(TJQAction& action, QString& message, TStatusTag& tag)
{
    if (!FError.isEmpty())
        return true;
    const TStatusTag originalTag = tag;
    try {
        const QString text = action.ExpandExpression(MatchString);
        if (!FMatcher || FMatcher->Text != text)
            FMatcher = std::make_unique<TMatcher>(*this, text);
        if (!message.contains(u'\n'))
            return ExamineLine(action, message, tag);

        QString kept;
        SplitStr(message, [&](const QString& line) {
            if (ExamineLine(action, line, tag))
                kept.append(line).append(CRLF);
        });
        message = kept;
        return !kept.isEmpty();
    } catch (const std::exception& error) {
        FError = MessageOf(error);
        tag = originalTag;
        return true;
    }
}

bool TJQActionOutputMonitor::ExamineLine(TJQAction& action, const QString& line, TStatusTag& tag)
{
    if (line.isEmpty())
        return true;
    const QStringList matches = FMatcher->Matches(line);
    if (!matches.isEmpty())
        return OnMatch(action, line, matches, tag);
    if (Behaviour == mbFailIfNotFound)
        tag = TStatusTag::Error;
    else if (Behaviour == mbSucceedIfNotFound)
        tag = TStatusTag::Success;
    return Behaviour != mbSuppressNonMatching;
}

bool TJQActionOutputMonitor::OnMatch(TJQAction& action, const QString& line, const QStringList& matches,
                                     TStatusTag& tag)
{
    FMatchCount += int(matches.size());
    switch (Behaviour) {
    case mbFailIfFound:
    case mbSucceedIfNotFound:
        tag = TStatusTag::Error;
        return true;
    case mbFailIfNotFound:
    case mbSucceedIfFound:
        tag = TStatusTag::Success;
        return true;
    case mbSuppress:
    case mbSuppressNonMatching:
        return Behaviour == mbSuppressNonMatching;
    case mbTerminateIfFound:
        if (!FTerminateFailed) {
            Terminate(action, line);
            return false;
        }
        tag = TStatusTag::Error;
        return true;
    default:
        Gather(MatchMode == TMonitorMatchMode::mmRegex ? matches : QStringList(line));
        tag = TStatusTag::Information;
        return true;
    }
}

void TJQActionOutputMonitor::Gather(const QStringList& texts)
{
    if (Behaviour == mbFirstMatchToVariable && FMatchedOutput.isEmpty())
        FMatchedOutput = texts.first();
    else if (Behaviour == mbLastMatchToVariable)
        FMatchedOutput = texts.last();
    else if (Behaviour == mbAllMatchesToVariable)
        FMatchedOutput += (FMatchedOutput.isEmpty() ? QString() : CRLF) + texts.join(CRLF);
}

void TJQActionOutputMonitor::Terminate(TJQAction& action, const QString& line)
{
    const auto unmonitored = Unmonitored(action);
    action.LogError(line);
    FTerminateFailed = !action.GetCanTerminate();
    if (FTerminateFailed)
        action.LogError("Output Monitor Error : Cannot terminate this action.");
    else
        action.TerminateAction();
}

bool TJQActionOutputMonitor::GetResult(bool actionResult, TJQAction& action)
{
    const auto unmonitored = Unmonitored(action);
    if (!FError.isEmpty())
        return action.Fail("Output Monitor : An error occurred while monitoring output : " + FError);

    const QString quoted = '"' + MatchString + '"';
    const bool found = FMatchCount > 0;
    if (Behaviour == mbFailIfFound && found)
        return action.Fail("Output Monitor : Failing because " + quoted + " found.");
    if (Behaviour == mbFailIfNotFound && !found)
        return action.Fail("Output Monitor : Failing because " + quoted + " not found.");
    if (Behaviour == mbSucceedIfFound && found)
        return action.Succeed("Output Monitor : Succeeding because " + quoted + " found");
    if (Behaviour == mbSucceedIfNotFound && !found)
        return action.Succeed("Output Monitor : Succeeding because " + quoted + " not found");
    if (Behaviour == mbTerminateIfFound && found)
        return action.Fail(FTerminateFailed
                               ? "Output Monitor : Failing because " + quoted + " found. Unable to terminate action."
                               : "Ouptut Monitor : Terminated because " + quoted + " found.");
    WriteVariable(action, quoted);
    return actionResult;
}

void TJQActionOutputMonitor::WriteVariable(TJQAction& action, const QString& quotedMatch)
{
    const auto write = [&](const QString& what, const TVariant& value) {
        action.LogInfo("Output Monitor : " + what + " written to variable " + VariableName);
        action.SetVariable(VariableName, value);
    };
    const QString count = Format("%d matches for %s", FMatchCount, quotedMatch);
    if (Behaviour == mbMatchCountToVariable)
        write(count + ". Count", FMatchCount);
    else if (FMatchCount > 0 && Behaviour == mbAllMatchesToVariable)
        write(count, FMatchedOutput);
    else if (FMatchCount > 0 && (Behaviour == mbFirstMatchToVariable || Behaviour == mbLastMatchToVariable))
        write("Matching string for " + quotedMatch, FMatchedOutput);
}

} // namespace Quillax
