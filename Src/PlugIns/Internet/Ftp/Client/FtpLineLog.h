#pragma once

// How the protocol logs of FTP show a line of the conversation: the named actions' connection and the scripted
// client alike.

#include "PlugIns/Internet/Ftp/Client/FtpClient.h"

namespace Quillax {

/// The rule of the protocol logs: a sent line that mentions a password in any case is never shown, `masked` stands in
/// its place. A reply is never masked: a server never repeats the password, and "331 ... password" or
/// "227 Entering Passive Mode" hold none.
inline QString ShownSentLine(const QString& line, const QString& masked = u"PASS xxx"_s)
{
    return line.contains(u"pass", Qt::CaseInsensitive) ? masked : line;
}

/// What begins a logged line: "Sent" and "Recv" for the conversation, "Stat" for the client's own status.
inline QString LineLabel(TFtpLineKind kind)
{
    switch (kind) {
    case TFtpLineKind::Sent:
        return u"Sent"_s;
    case TFtpLineKind::Received:
        return u"Recv"_s;
    case TFtpLineKind::Status:
        break;
    }
    return u"Stat"_s;
}

} // namespace Quillax
