#include "PlugIns/Internet/Mail/MailReporting.h"

#include "Core/ActionBase/Action.h"
#include "Platform/Text/ControlEscape.h"
#include "PlugIns/Internet/Common/TlsFallback.h"
#include "PlugIns/Internet/Common/TransferMeter.h"

namespace Quillax {

TLineLog MailLog(TJQAction& action, bool logSent, bool logReceived, bool showTotal)
{
    // The e-mail's line has never given the size; the news post's always has.
    auto meter = std::make_shared<TTransferMeter>(
        action, "Upload", showTotal ? TTransferMeter::TSizeShown::Always : TTransferMeter::TSizeShown::Never);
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
    log.Progress = [meter](std::uint64_t sent, std::uint64_t total) {
        if (sent == 0)
            return meter->Begin(std::int64_t(total));
        meter->Advance(std::int64_t(sent));
        if (sent == total)
            meter->End();
    };
    log.Warning = WarningsOf(action);
    return log;
}

} // namespace Quillax
