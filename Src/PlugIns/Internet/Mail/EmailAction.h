#pragma once

#include "Core/ActionBase/Action.h"
#include "Core/Interfaces/ActionCapabilities.h"
#include "Platform/Reflection/TextTypes.h"
#include "PlugIns/Internet/Mail/EmailAddress.h"
#include "PlugIns/Internet/Mail/TlsMode.h"

namespace Quillax {

struct TMimeMessage;

QUILLAX_ENUM(TEmailAddressSource, asSpecify, asFromFile, asFromVariable);

/// Sends one message over SMTP, or, in individual mode, one message per enabled recipient over one connection.
class TCustomEmailAction : public TJQAction,
                           public IJQTimeoutAction,
                           public IActionSearchInternals,
                           public IActionRenameVariableReferences,
                           public IJQCustomUnusedVariableSearch {
    QUILLAX_CLASS(TCustomEmailAction, TJQAction);

public:
    TCustomEmailAction();
    ~TCustomEmailAction() override;

    QString Subject;
    TEmailAddressSource RecipientsSource = TEmailAddressSource::asSpecify;
    TEmailAddressSource CopyToSource = TEmailAddressSource::asSpecify;
    TEmailAddressSource BccSource = TEmailAddressSource::asSpecify;
    TEmailAddressSource ReplyToSource = TEmailAddressSource::asSpecify;
    QString PathOfRecipientFile;
    QString PathOfCopyToFile;
    QString PathOfBccFile;
    QString PathOfReplyToFile;
    TVariableName RecipientVariable;
    TVariableName CopyToVariable;
    TVariableName BccVariable;
    TVariableName ReplyToVariable;
    TStrings AttachmentsObject;
    TStrings BodyObject;
    TStrings PlainBodyObject;
    bool HTMLMessage = false;
    bool UseGlobalOptions = false;
    bool IgnoreMissingAttachments = false;
    bool PopBeforeSMTP = false;
    QString POPHost;
    int POPPort = 110;
    /// Empty or "Default": none.
    QString Encoding;
    /// 0 highest to 4 lowest.
    int Priority = 2;
    bool EnableTimeout = false;
    unsigned TimeoutLength = 1; ///< In minutes.
    bool IgnoreIndivualFailures = false;
    bool LogSSLNegotiation = false;
    bool LogSent = true;
    bool LogReceived = true;

    const TRef<TJQEmailAddress>& Sender() const { return FSender; }
    const TRef<TJQEmailAddress>& From() const { return FFrom; }
    const TRef<TJQEmailAddress>& ReceiptRecipient() const { return FReceiptRecipient; }
    const TRef<TJQAddressList>& ReplyTo() const { return FReplyTo; }
    const TRef<TJQAddressList>& Recipients() const { return FRecipients; }
    const TRef<TJQAddressList>& CopyTo() const { return FCopyTo; }
    const TRef<TJQAddressList>& BlindCopyTo() const { return FBlindCopyTo; }

    int GetMode() const { return FMode; }
    /// Below 0 is normal, above 1 individual.
    void SetMode(int mode) { FMode = std::clamp(mode, 0, 1); }

    // While `UseGlobalOptions` is on, these read the global e-mail options; the action's own values stay.
    QString GetHost() const;
    void SetHost(const QString& host) { FHost = host; }
    int GetPort() const;
    void SetPort(int port) { FPort = port; }
    QString GetUserId() const;
    void SetUserId(const QString& user) { FUserId = user; }
    QString GetPassword() const;
    void SetPassword(const QString& password) { FPassword = password; }
    bool GetAuthenticate() const;
    /// Authenticating needs EHLO.
    void SetAuthenticate(bool authenticate);
    bool GetUseEhlo() const;
    void SetUseEhlo(bool useEhlo);
    bool GetUseSSL() const;
    void SetUseSSL(bool useSSL) { FUseSSL = useSSL; }
    TIdUseTLS GetUseTLS() const;
    void SetUseTLS(TIdUseTLS mode) { FUseTLS = mode; }

    QString GetBody() const { return BodyObject.Text(); }
    void SetBody(const QString& text) { BodyObject.SetText(text); }
    /// The plain alternative of an HTML body, else the body itself.
    QString GetPlainBody() const { return (HTMLMessage ? PlainBodyObject : BodyObject).Text(); }
    void SetPlainBody(const QString& text) { (HTMLMessage ? PlainBodyObject : BodyObject).SetText(text); }

    QString GetFormattedDescription() const override;
    bool GetCanTimeout() const override { return true; }
    bool GetTimedOut() const override { return FTimedOut; }
    bool GetEnableTimeout() const override { return EnableTimeout; }
    void SetEnableTimeout(bool enable) override { EnableTimeout = enable; }
    unsigned GetTimeoutLength() const override { return TimeoutLength; }
    void SetTimeoutLength(unsigned minutes) override { TimeoutLength = minutes; }

    void GetChildren(const TSerializeChildProc& proc) override;
    void AddChildObject(const TRef<ISerializable>& child) override;

    void DoInternalSearch(const TSearchTestStringFunc& test, const TSearchRegisterResultProc& found) const override;
    void DoInternalReplace(const QString& propertyPath, const QString& oldText, const QString& newText,
                           bool ignoreCase) override;
    void RenameVariableReference(const QStringList& renames) override;
    void SearchForUnusedVariables(QStringList& candidates) const override;

protected:
    bool Execute() override;
    bool Validate(TJQActionValidationError& errors) override;
    void AddActionScripts() override;

private:
    struct TRun;
    /// One list, the property that says where it comes from and the texts of its messages.
    struct TListSource {
        TRef<TJQAddressList> List;
        TEmailAddressSource Source;
        QString Path;
        QString Variable;
        /// "Recipients", as the messages name the list.
        QString Name;
        /// "Recipients Variable", under which the variable's value is expanded.
        QString VariableCaption;
        /// "Recipients Variable not specified".
        QString NoVariableMessage;
        /// "Recipient", as search and replace name the list.
        QString SearchWord;
    };

    /// The four lists with their sources, in the order Recipients, CopyTo, BlindCopyTo, ReplyTo.
    std::vector<TListSource> ListSources() const;
    /// The two single addresses and the receipt recipient, with the words that search uses for them.
    std::vector<std::pair<QString, TRef<TJQEmailAddress>>> SingleAddresses() const;

    bool Prepare(TRun& run);
    bool CollectAttachments(TRun& run);
    bool FillList(const TListSource& source);
    bool SetAddresses(TRun& run);
    bool BuildBody(TRun& run);
    bool Attach(TRun& run);
    bool PopBeforeSend(TRun& run);
    bool SendNormal(TRun& run);
    bool SendIndividually(TRun& run);
    bool SendTo(TRun& run, const TJQEmailAddress& entry, int index);
    bool ConnectAndLogIn(TRun& run);
    /// The message's bytes; a failure has logged which step it belongs to.
    QByteArray Composed(const TMimeMessage& message);
    /// What the log shows of the message: when a secret is in one of its texts, the message composed again with the
    /// secrets masked, since an encoded text (base64, an encoded word) would carry a secret past the log's masking.
    std::optional<QByteArray> ShownInLog(const TMimeMessage& message);
    TMilliseconds Timeout() const;

    int FMode = 0;
    QString FHost;
    int FPort = 25;
    QString FUserId;
    QString FPassword;
    bool FAuthenticate = false;
    bool FUseEhlo = false;
    bool FUseSSL = false;
    TIdUseTLS FUseTLS = TIdUseTLS::utNoTLSSupport;
    TRef<TJQEmailAddress> FSender;
    TRef<TJQEmailAddress> FFrom;
    TRef<TJQEmailAddress> FReceiptRecipient;
    TRef<TJQAddressList> FReplyTo;
    TRef<TJQAddressList> FRecipients;
    TRef<TJQAddressList> FCopyTo;
    TRef<TJQAddressList> FBlindCopyTo;
    bool FTimedOut = false;
};

class TEmailAction : public TCustomEmailAction {
    QUILLAX_CLASS(TEmailAction, TCustomEmailAction);
};

} // namespace Quillax
