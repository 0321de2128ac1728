#pragma once

#include "Core/ActionBase/Action.h"

namespace Quillax {

class IIcqClient;

/// Logs in to ICQ and sends one text as messages to accounts or, through the service, as SMS to phone numbers.
class TICQAction : public TJQAction {
    QUILLAX_CLASS(TICQAction, TJQAction);

public:
    /// A terminate ends every wait of the client through the action's terminate event.
    TICQAction();

    QString ICQNumber;
    QString Cookie;      ///< The account's password.
    QString ToICQNumber; ///< One recipient a line.
    QString TheMessage;
    QString Server; ///< Empty for the service's own.
    int Port = 5190;
    bool SendSMS = false;

    QString GetFormattedDescription() const override;

protected:
    bool Execute() override;
    bool Validate(TJQActionValidationError& errors) override;

private:
    bool Recipients(QStringList& recipients);
    bool SendMessages(IIcqClient& client, const QStringList& recipients, const QString& text);
    bool SendSmsMessages(IIcqClient& client, const QStringList& recipients, const QString& text);

    /// Set by the client's events, on the run's thread.
    bool FAnswered = false;
    bool FAccepted = false;
};

} // namespace Quillax
