// The way of an action's reports to the log: past the output monitors, the status script and the capture.

#include "Core/ActionBase/Action.h"

#include "Core/ActionBase/OutputMonitor.h"
#include "Core/ActionBase/StatusMessage.h"
#include "Core/Interfaces/ActionContext.h"
#include "Core/Object/PropertyText.h"
#include "Platform/Base/Finally.h"
#include "Platform/Text/ControlEscape.h"
#include "Platform/Threads/Clock.h"

namespace Quillax {

namespace {

/// With CR LF between its lines and no break after the last. Most texts are so already, and some are very long.
QString AsLogText(const QString& text)
{
    const bool isAlready = !text.isEmpty() && !text.endsWith(u'\n') && BreaksOnlyWithCrLf(text);
    return isAlready ? text : SplitLines(text).join(CRLF);
}

QString Abridged(QString value)
{
    constexpr int Limit = 50;
    if (value.size() > Limit)
        value = value.left(Limit) + "...";
    return value.replace(u'\r', u' ').replace(u'\n', u' ');
}

} // namespace

QString TJQAction::Shown(const QString& text) const
{
    return EscapeControlsOfLines(MaskSecrets(text));
}

void TJQAction::SendMessage(const QString& text, TStatusTag tag)
{
    SendReport(text, tag, TReportKind::Own);
}

void TJQAction::LogProgramOutput(const QString& text, TStatusTag tag)
{
    SendReport(text, tag, TReportKind::ProgramOutput);
}

void TJQAction::SendReport(const QString& text, TStatusTag tag, TReportKind kind)
{
    const std::lock_guard lock(FMessageMutex);
    LogDeferredRequests();
    HandleMessage(text, tag, kind);
    LogDeferredRequests();
}

void TJQAction::RelayMessage(const QString& text, TStatusTag tag)
{
    if (IJQActionContext* const context = GetActionContext())
        context->SendMessage(*this, Shown(text), tag);
}

void TJQAction::LogDeferredRequests()
{
    // Asked before and after each message, and nearly always with nothing waiting: a request that comes after this look
    // is logged at the next.
    if (!FHasDeferredRequests)
        return;
    const std::lock_guard lock(FMessageMutex);
    if (!FHasDeferredRequests)
        return;
    const QStringList requests = [&] {
        const std::lock_guard queueLock(FSharedMutex);
        FHasDeferredRequests = false;
        return std::exchange(FDeferredRequests, {});
    }();
    for (const QString& request : requests)
        HandleMessage(request, TStatusTag::Error, TReportKind::Own);
}

/// Every report of the action passes here or by `Shown`, so that no way of logging shows a password that went in, nor
/// a control that a value brought in. A program's output has its controls dropped as it is read, and is shown so.
void TJQAction::HandleMessage(QString text, TStatusTag tag, TReportKind kind)
{
    if (!FContext)
        return;
    text = kind == TReportKind::ProgramOutput ? MaskSecrets(text) : Shown(text);
    if (tag == TStatusTag::Error) {
        ++FErrorCount;
        FErrors += FErrors.isEmpty() ? text : CRLF + text;
    }
    if (SuppressStatusMessages || !PassesMonitors(text, tag))
        return;
    Deliver(AsLogText(text), tag);
    RaiseGroupTag(tag);
}

bool TJQAction::PassesMonitors(QString& text, TStatusTag& tag)
{
    bool passes = true;
    if (FMonitoringSuspensions == 0)
        for (const auto& monitor : FOutputMonitors)
            passes = monitor->MonitorOutput(*this, text, tag) && passes;
    return passes;
}

void TJQAction::Deliver(QString text, TStatusTag tag)
{
    // What the status script logs itself is neither scripted nor captured.
    if (!FInStatusMessage) {
        FInStatusMessage = true;
        const TFinally leave([&] { FInStatusMessage = false; });
        RunStatusScript(text, tag);
        if (FCapturedLog && !SuppressStatusMessages)
            FCapturedLog->append(text).append(CRLF);
    }
    GetActionContext()->SendMessage(*this, text, tag);
}

void TJQAction::RunStatusScript(QString& text, TStatusTag& tag)
{
    if (!HasScriptEvent(ScriptEvents::OnStatusMessage))
        return;
    const auto message = Create<TActionStatusMessageScriptImpl>(text, tag);
    RunRequiredScriptEvent(ScriptEvents::OnStatusMessage, {{"StatusMessage", *message}});
    // What the script wrote in is shown as the action's own reports are: it may quote a password or a raw value.
    if (QString rewritten = message->GetMessageText(); rewritten != text)
        text = AsLogText(Shown(rewritten));
    tag = message->StatusTag;
}

bool TJQAction::Fail(const QString& text)
{
    LogError(text);
    return false;
}

bool TJQAction::Succeed(const QString& text)
{
    LogSuccess(text);
    return true;
}

TMessageGroup TJQAction::MessageGroup(const QString& title, TMessageGroupType type, TStatusTag tag)
{
    return {*this, title, type, tag};
}

TMessageGroup TJQAction::MessageGroupIf(bool wanted, const QString& title, TMessageGroupType type)
{
    return wanted ? MessageGroup(title, type) : TMessageGroup();
}

void TJQAction::StartMessageGroup(const QString& title, TMessageGroupType type, TStatusTag tag)
{
    const std::lock_guard lock(FMessageMutex);
    if (!FContext || SuppressStatusMessages)
        return;
    GetActionContext()->SendStartMessageGroup(*this, Shown(title), type, tag);
    FGroupTags.push_back(tag);
}

void TJQAction::EndMessageGroup(std::optional<TStatusTag> tag)
{
    const std::lock_guard lock(FMessageMutex);
    if (!FContext || FGroupTags.empty())
        return;
    const TStatusTag closingTag = tag.value_or(FGroupTags.back());
    GetActionContext()->SendEndMessageGroup(*this, closingTag);
    FGroupTags.pop_back();
    RaiseGroupTag(closingTag);
}

void TJQAction::RaiseGroupTag(TStatusTag tag)
{
    if (!FGroupTags.empty())
        FGroupTags.back() = std::max(FGroupTags.back(), tag);
}

int TJQAction::MessageGroupDepth() const
{
    const std::lock_guard lock(FMessageMutex);
    return int(FGroupTags.size());
}

/// A console shows only the latest progress, on a status line that it redraws a few times a second: more would only
/// cost the run its speed.
bool TJQAction::IsConsoleProgressDue()
{
    constexpr TMilliseconds ConsoleProgressInterval{125};
    const std::int64_t now = TClock::CoarseNow().time_since_epoch().count();
    const std::int64_t interval = std::chrono::duration_cast<TInstant::duration>(ConsoleProgressInterval).count();
    std::int64_t last = FLastConsoleProgress;
    return (last == 0 || now - last >= interval) && FLastConsoleProgress.compare_exchange_strong(last, now);
}

void TJQAction::SendProgress(const QString& text, int percent)
{
    IJQActionContext* const context = GetActionContext();
    if (!context || (percent == FLastProgress && text.isEmpty()) || (IsConsoleHost() && !IsConsoleProgressDue()))
        return;
    FLastProgress = std::clamp(percent, 0, 100);
    context->SendProgress(*this, Shown(text), percent);
}

void TJQAction::SendMetricInt(const QString& category, const QString& metric, int value, bool singleton)
{
    if (IJQActionContext* const context = GetActionContext())
        context->SendMetricInt(*this, category, metric, value, singleton);
}

void TJQAction::SendMetricString(const QString& category, const QString& metric, const QString& value, bool singleton)
{
    if (IJQActionContext* const context = GetActionContext())
        context->SendMetricString(*this, category, metric, Shown(value), singleton);
}

void TJQAction::SetLogTitle(const QString& title)
{
    if (IJQActionContext* const context = GetActionContext())
        context->SendSetLogTitleMessage(Shown(ShownEscaped(title)));
}

void TJQAction::SuspendMonitoring()
{
    const std::lock_guard lock(FMessageMutex);
    ++FMonitoringSuspensions;
}

void TJQAction::ResumeMonitoring()
{
    const std::lock_guard lock(FMessageMutex);
    FMonitoringSuspensions = std::max(FMonitoringSuspensions - 1, 0);
}

QString TJQAction::GetErrors() const
{
    const std::lock_guard lock(FMessageMutex);
    return FErrors;
}

QString TJQAction::GetErrorActionDescription() const
{
    // A caller shows it as the failed action's heading, masked as the heading is.
    return MaskSecrets(SafeExpandExpression(GetDescription(), false));
}

bool TJQAction::IsHiddenFromLog() const
{
    return IsHiddenFromLog(GetParent().get());
}

void TJQAction::DoLogActionProperties()
{
    if (!LogActionProperties)
        return;
    auto group = MessageGroup("Action Properties", TMessageGroupType::gtActionProperties);
    group.SetTag(TStatusTag::Information);
    try {
        const QStringList hidden = GetHiddenProperties();
        for (const TPropertyInfo* property : ClassInfo().SortedProperties)
            if (!property->IsSecret && !property->IsMasked && property->IsStored(*this) &&
                !hidden.contains(property->Name, Qt::CaseInsensitive))
                LogInfo(property->Name + " = " + Abridged(GetPropAsString(*this, *property)));
    } catch (const std::exception& error) {
        LogError("Error logging action properties: " + MessageOf(error));
    }
}

} // namespace Quillax
