#pragma once

// What a message or news article is made of, as the actions decide it. The MIME back end turns it into the bytes that
// go after DATA or POST; nothing here knows the library that does that.

#include "Platform/Base/Exception.h"

#include <QByteArray>
#include <QStringList>
#include <QString>

#include <optional>
#include <vector>

namespace Quillax {

/// The message cannot be written in the character set asked for, which has no converter or lacks a character.
QUILLAX_EXCEPTION(ECharsetError, Exception);

struct TMimeAddress {
    QString Name;
    QString Address;
};

struct TMimeText {
    QString Text;
    QString MimeType = "text/plain";
};

struct TMimeAttachment {
    QString Path;
    /// From /etc/mime.types when empty.
    QString MimeType;
    /// "attachment" when empty.
    QString Disposition;
    /// Without angle brackets; none when empty.
    QString ContentId;
};

struct TMimeMessage {
    /// Lower case, such as "iso-2022-jp"; empty for US-ASCII where that is enough, else UTF-8.
    QString Charset;
    QString Subject;
    std::optional<TMimeAddress> From;
    std::optional<TMimeAddress> Sender;
    std::vector<TMimeAddress> To;
    std::vector<TMimeAddress> Cc;
    std::vector<TMimeAddress> ReplyTo;
    /// For a news article.
    QStringList Newsgroups;
    /// Without angle brackets.
    QString MessageId;
    /// 0 highest to 4 lowest; 2 writes no header.
    int Priority = 2;
    /// "X-Mailer" or "User-Agent", and its value.
    QString AgentHeader = "X-Mailer";
    QString Agent = "Orvanta";
    /// One text, or a plain and an HTML text that are alternatives of each other.
    std::vector<TMimeText> Texts;
    bool TextsAreAlternatives = false;
    /// After the texts, in this order.
    std::vector<TMimeAttachment> Attachments;
};

/// The heavy half of the e-mail and news actions: MIME writing. Loaded on first use.
class IMimeBackend {
public:
    virtual ~IMimeBackend() = default;
    /// The whole message with LF line ends, attachment files read. Raises `ECharsetError`, and `Exception` for a file
    /// that cannot be read.
    virtual QByteArray Compose(const TMimeMessage& message) = 0;
};

/// Raises `EBackendUnavailable` when the back end or its library is missing.
IMimeBackend& MimeBackend();

} // namespace Quillax
