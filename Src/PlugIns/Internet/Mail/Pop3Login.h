#pragma once

#include "PlugIns/Internet/Common/LineConversation.h"

namespace Quillax {

/// Logs in to a POP3 server over a plain connection and leaves again, for servers that relay mail only for an
/// address that has just fetched its own ("POP before SMTP").
void Pop3Login(const QString& host, int port, const QString& user, const QString& password, TMilliseconds timeout,
               TLineLog log, const TEvent* stop, const TEvent* terminate);

} // namespace Quillax
