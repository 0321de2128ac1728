#include "PlugIns/Internet/Mail/MailReporting.h"

#include "Core/ActionBase/Action.h"
#include "Platform/Text/ControlEscape.h"
#include "Platform/Text/Format.h"
#include "Platform/Text/Text.h"
#include "PlugIns/Internet/Common/TlsFallback.h"

namespace Quillax {

namespace {

constexpr TMilliseconds ProgressInterval{500};

} // namespace

TLineLog MailLog(TJQAction& action, bool logSent, bool logReceived, bool showTotal)
{
    auto progress = std::make_shared<TMailProgress>(action, showTotal);
    TLineLog log;
    log.Line = [&action, logSent, logReceived](TNetDirection direction, const QString& text) {
        const bool sent = direction == TNetDirection::Sent;
        if (sent ? !logSent : !logReceived)
            return;
        // A line that carries a credential comes already in the form in which it may be shown. The message data
        // comes in large pieces of several lines.
        const QString shown = ShownEscapedInLines(text);
        action.LogInfo(QString(sent ? "Sent: " : "Received: ") + QString::number(text.toUtf8().size()) +
                       " bytes Data: " + shown);
    };
    log.Progress = [progress](std::uint64_t sent, std::uint64_t total) { progress->Report(sent, total); };
    log.Warning = WarningsOf(action);
    return log;
}

void TMailProgress::Report(std::uint64_t sent, std::uint64_t total)
{
    const TInstant now = TClock::Now();
    if (sent < total && FLastReport && now - *FLastReport < ProgressInterval)
        return;
    FLastReport = now;
    const double seconds = std::chrono::duration<double>(now - FStart).count();
    const double speed = seconds > 0 ? double(sent) / 1024 / seconds : 0;
    QString text = Format("Upload speed : %.2f KB/s : ", speed) + QString::number(sent / 1024);
    if (FShowTotal)
        text += '/' + QString::number(total / 1024);
    text += " KBytes Transferred";
    FAction.SendProgress(text, total > 0 ? int(std::lround(double(sent) / double(total) * 100)) : 0);
}

} // namespace Quillax
