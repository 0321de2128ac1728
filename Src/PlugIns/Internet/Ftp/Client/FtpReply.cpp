/*
 * Turns a server reply's lines into message text and tests reply codes against what a command
 * accepts.
 */
#include "PlugIns/Internet/Ftp/Client/FtpReply.h"

#include "Platform/Text/ControlEscape.h"

#include <QRegularExpression>

namespace Quillax {

QString TFtpReply::Message() const
{
    return Lines.isEmpty() ? QString() : Lines.last().mid(4);
}

QString TFtpReply::Shown() const
{
    return ShownEscapedLines(Lines);
}

EFtpReplyError::EFtpReplyError(TFtpReply reply) : Exception(reply.Shown()), FReply(std::move(reply)) {}

bool IsExpectedCode(int code, const QString& expected)
{
    const QString trimmed = expected.trimmed();
    if (trimmed.isEmpty())
        return code >= 100 && code < 400;
    const QString text = QString::number(code);
    // Parts match as prefixes of the code's digits: with "2,350", 226 passes through "2", while
    // 331 matches neither part.
    for (const QString& part : trimmed.split(QRegularExpression("[,; ]+"), Qt::SkipEmptyParts))
        if (text.startsWith(part))
            return true;
    return false;
}

} // namespace Quillax
