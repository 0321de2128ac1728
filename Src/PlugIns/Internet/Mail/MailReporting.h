#pragma once

// How the e-mail and news actions report a dialogue: its lines masked, and the speed of the message data.

#include "PlugIns/Internet/Common/LineConversation.h"

namespace Quillax {

class TJQAction;

/// Logs "Sent: ..." and "Received: ..." as information, as the switches say, and reports progress.
TLineLog MailLog(TJQAction& action, bool logSent, bool logReceived, bool showTotal);

/// "Upload speed : 12.34 KB/s : 56 KBytes Transferred", at most every 500 ms.
class TMailProgress {
public:
    TMailProgress(TJQAction& action, bool showTotal) : FAction(action), FShowTotal(showTotal) {}

    void Report(std::uint64_t sent, std::uint64_t total);

private:
    TJQAction& FAction;
    bool FShowTotal;
    TInstant FStart = TClock::Now();
    std::optional<TInstant> FLastReport;
};

} // namespace Quillax
