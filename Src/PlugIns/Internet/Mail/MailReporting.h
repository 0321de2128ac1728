#pragma once

// How the e-mail and news actions report a dialogue: its lines masked, and the speed of the message data.

#include "PlugIns/Internet/Common/LineConversation.h"

namespace Quillax {

class TJQAction;

/// Logs "Sent: ..." and "Received: ..." as information, as the switches say, and shows the progress of the message
/// data, with its size where `showTotal` says.
TLineLog MailLog(TJQAction& action, bool logSent, bool logReceived, bool showTotal);

} // namespace Quillax
