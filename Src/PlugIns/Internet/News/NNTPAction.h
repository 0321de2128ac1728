#pragma once

#include "Core/ActionBase/Action.h"

namespace Quillax {

struct TMimeMessage;

/// Posts one article, with an optional login, a plain or HTML body and attachments, to one or more newsgroups.
class TJQNNTPAction : public TJQAction {
    QUILLAX_CLASS(TJQNNTPAction, TJQAction);

public:
    TJQNNTPAction() { SetCanTerminate(true); }

    QString Subject;
    TStrings Body;
    QString SenderName;
    QString EmailAddress;
    QString ReplyTo;
    QString UserName;
    QString Password; ///< Stored as "Token", encrypted.
    QString NewsServer;
    /// Comma-separated.
    QString Groups;
    unsigned Port = 119;
    /// Seconds; 0 waits without limit.
    int TimeOut = 0;
    TStrings Attachments;
    bool IgnoreMissingAttachments = false;
    bool Login = false;
    bool HTMLMessage = false;
    /// Empty or "default": none.
    QString Encoding;

    QString GetFormattedDescription() const override;
    bool ShowInCodeComplete(const TPropertyInfo& property) const override;

protected:
    bool Execute() override;
    bool Validate(TJQActionValidationError& errors) override;

private:
    struct TPlan;

    bool ExpandSettings(TMimeMessage& article, TPlan& plan);
    bool BuildArticle(TMimeMessage& article, const TPlan& plan);
    bool Compose(TMimeMessage& article, QByteArray& composed);
    bool Deliver(const TPlan& plan, const TMimeMessage& article, const QByteArray& composed);
};

} // namespace Quillax
