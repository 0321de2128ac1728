#pragma once

#include "Platform/Base/Exception.h"

#include <QStringList>

namespace Quillax {

/// A failure of the FTP session that is not the server's answer: a malformed reply or listing, a refused name.
QUILLAX_EXCEPTION(EFtpError, Exception);

/// One reply of the server, all its lines.
struct TFtpReply {
    int Code = 0;
    QStringList Lines;

    /// The lines joined by CR LF.
    QString Text() const { return Lines.join("\r\n"); }
    /// The text of the last line after its code: what a reply says in short.
    QString Message() const;
    /// The lines as a message shows them: each with its controls escaped (`ShownEscapedLines`), CR LF between them.
    QString Shown() const;
    bool IsPreliminary() const { return Code >= 100 && Code < 200; }
    bool IsPositive() const { return Code >= 100 && Code < 400; }
};

/// The server answered with a code that the command did not accept. The message is the reply as it is shown, so that
/// every catcher reports it escaped; `Reply` holds it as it came.
class EFtpReplyError : public Exception {
public:
    explicit EFtpReplyError(TFtpReply reply);

    int Code() const { return FReply.Code; }
    const TFtpReply& Reply() const { return FReply; }

private:
    TFtpReply FReply;
};

/// Which codes a command accepts: "" for any of 1xx to 3xx, else a list of codes such as "250" or "200,250" where a
/// single digit stands for its whole class ("2" accepts 200 to 299).
bool IsExpectedCode(int code, const QString& expected);

} // namespace Quillax
