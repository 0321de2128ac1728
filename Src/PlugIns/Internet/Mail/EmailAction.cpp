#include "PlugIns/Internet/Mail/EmailAction.h"

#include "Core/ActionBase/ValidationErrors.h"
#include "PlugIns/Internet/Mail/EmailOptions.h"
#include "PlugIns/Internet/Mail/VariableReferences.h"

namespace Quillax {

namespace {

/// The global value while the switch is on and the options are there, else the action's own.
template <class TValue>
TValue Global(bool useGlobal, TValue own, TValue IJQEmailOptions::*global)
{
    if (!useGlobal)
        return own;
    const TRef<IJQEmailOptions> options = EmailOptions();
    return options ? (*options).*global : own;
}

} // namespace

void TEmailAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.smtp.send")
        .ActionName("Send Email")
        .Help(800, "Plugins/SendEmail.html")
        .CopyRight("\r\nMessages are written with GMime.");
}

void TCustomEmailAction::Describe(TClassBuilder<Self>& type)
{
    type.Property("Mode", &Self::GetMode, &Self::SetMode);
    type.Property("Host", &Self::GetHost, &Self::SetHost);
    type.Property("Port", &Self::GetPort, &Self::SetPort).Default(25);
    type.Property("UserId", &Self::GetUserId, &Self::SetUserId);
    type.Property("Subject", &Self::Subject);
    const auto fileSwitch = [&](const char* name, TEmailAddressSource Self::*source) {
        type.Property(
                name, [source](const Self& self) { return self.*source == TEmailAddressSource::asFromFile; },
                [source](Self& self, bool fromFile) {
                    if (fromFile)
                        self.*source = TEmailAddressSource::asFromFile;
                })
            .NotStored()
            .Hidden();
    };
    fileSwitch("UseRecipientFile", &Self::RecipientsSource);
    fileSwitch("UseCopyToFile", &Self::CopyToSource);
    fileSwitch("UseBccFile", &Self::BccSource);
    fileSwitch("UseReplyToFile", &Self::ReplyToSource);
    type.Property("RecipientsSource", &Self::RecipientsSource);
    type.Property("CopyToSource", &Self::CopyToSource);
    type.Property("BccSource", &Self::BccSource);
    type.Property("ReplyToSource", &Self::ReplyToSource);
    type.Property("PathOfRecipientFile", &Self::PathOfRecipientFile);
    type.Property("PathOfCopyToFile", &Self::PathOfCopyToFile);
    type.Property("PathOfBccFile", &Self::PathOfBccFile);
    type.Property("PathOfReplyToFile", &Self::PathOfReplyToFile);
    type.Property("RecipientVariable", &Self::RecipientVariable);
    type.Property("CopyToVariable", &Self::CopyToVariable);
    type.Property("BccVariable", &Self::BccVariable);
    type.Property("ReplyToVariable", &Self::ReplyToVariable);
    type.Property("EncryptedPassword", &Self::FPassword).Secret();
    type.Property("Password", &Self::GetPassword, &Self::SetPassword).NotStored().Masked();
    type.Property("AttachmentsObject", &Self::AttachmentsObject);
    type.Property("BodyObject", &Self::BodyObject);
    type.Property("PlainBodyObject", &Self::PlainBodyObject);
    type.Property("Body", &Self::GetBody, &Self::SetBody).NotStored().Hidden();
    type.Property("PlainBody", &Self::GetPlainBody, &Self::SetPlainBody).NotStored().Hidden();
    type.Property("HTMLMessage", &Self::HTMLMessage);
    type.Property("Sender", &Self::Sender);
    type.Property("From", &Self::From);
    type.Property("ReceiptRecipient", &Self::ReceiptRecipient);
    type.Property("ReplyTo", &Self::ReplyTo);
    type.Property("Recipients", &Self::Recipients);
    type.Property("CopyTo", &Self::CopyTo);
    type.Property("BlindCopyTo", &Self::BlindCopyTo);
    type.Property("Authenticate", &Self::GetAuthenticate, &Self::SetAuthenticate);
    type.Property("UseEhlo", &Self::GetUseEhlo, &Self::SetUseEhlo);
    type.Property("UseGlobalOptions", &Self::UseGlobalOptions);
    type.Property("IgnoreMissingAttachments", &Self::IgnoreMissingAttachments);
    type.Property("PopBeforeSMTP", &Self::PopBeforeSMTP);
    type.Property("POPHost", &Self::POPHost);
    type.Property("POPPort", &Self::POPPort).Default(110);
    type.Property("Encoding", &Self::Encoding);
    type.Property("Priority", &Self::Priority).Default(2);
    type.Property("EnableTimeout", &Self::EnableTimeout);
    type.Property("TimeoutLength", &Self::TimeoutLength).Default(1);
    type.Property("IgnoreIndivualFailures", &Self::IgnoreIndivualFailures);
    type.Property("UseSSL", &Self::GetUseSSL, &Self::SetUseSSL);
    type.Property("UseTLS", &Self::GetUseTLS, &Self::SetUseTLS);
    type.Property("LogSSLNegotiation", &Self::LogSSLNegotiation);
    type.Property("LogSent", &Self::LogSent).Default(true);
    type.Property("LogReceived", &Self::LogReceived).Default(true);

    type.Hide({"ListType", "count", "AddressType", "ID"});
    type.List(TInspectorList::Alias, {"[Address]",
                                      "From",
                                      "Sender",
                                      "BlindCopyTo",
                                      "CopyTo",
                                      "Recipients",
                                      "ReceiptRecipient",
                                      "ReplyTo",
                                      "[Server]",
                                      "UserId=UserID",
                                      "Password=Password",
                                      "Host=Host",
                                      "Port=Port",
                                      "Authenticate",
                                      "POPHost",
                                      "POPPort",
                                      "POPBeforeSMTP",
                                      "[Message]",
                                      "BodyObject=Body",
                                      "PlainBodyObject=PlainBody",
                                      "AttachmentsObject=Attachments",
                                      "Subject=Subject",
                                      "HTMLMessage=HTML Message",
                                      "[Behaviour]",
                                      "Mode=Mode",
                                      "IgnoreMissingAttachments"});
    type.List(TInspectorList::Help,
              {"HTMLMessage=Message body is html formatted",
               "POPBeforeSMTP=Some ISP's enforce a POP before SMTP policy on their SMTP Servers, which means you must "
               "connect to the POP Server first before the SMTP Server will relay email for you.",
               "POPHost=Host Name or ip address of the pop server, if empty the SMTP Host will be used",
               "POPPort=Port No for the POP Server"});
}

TCustomEmailAction::TCustomEmailAction()
    : FSender(Create<TJQEmailAddress>("sender")), FFrom(Create<TJQEmailAddress>("from")),
      FReceiptRecipient(Create<TJQEmailAddress>("ReceiptRecipient")), FReplyTo(Create<TJQAddressList>("replyto")),
      FRecipients(Create<TJQAddressList>("recipients")), FCopyTo(Create<TJQAddressList>("copyto")),
      FBlindCopyTo(Create<TJQAddressList>("blindcopyto"))
{
    SetCanTerminate(true);
    if (const TRef<IJQEmailOptions> options = EmailOptions())
        Encoding = options->DefaultEncoding;
}

TCustomEmailAction::~TCustomEmailAction() = default;

QString TCustomEmailAction::GetHost() const
{
    return Global(UseGlobalOptions, FHost, &IJQEmailOptions::SMTPHost);
}

int TCustomEmailAction::GetPort() const
{
    return Global(UseGlobalOptions, FPort, &IJQEmailOptions::SMTPPort);
}

QString TCustomEmailAction::GetUserId() const
{
    return Global(UseGlobalOptions, FUserId, &IJQEmailOptions::SMTPUser);
}

QString TCustomEmailAction::GetPassword() const
{
    return Global(UseGlobalOptions, FPassword, &IJQEmailOptions::SMTPPass);
}

bool TCustomEmailAction::GetAuthenticate() const
{
    return Global(UseGlobalOptions, FAuthenticate, &IJQEmailOptions::SMTPAuth);
}

void TCustomEmailAction::SetAuthenticate(bool authenticate)
{
    FAuthenticate = authenticate;
    if (authenticate)
        FUseEhlo = true;
}

bool TCustomEmailAction::GetUseEhlo() const
{
    return Global(UseGlobalOptions, FUseEhlo, &IJQEmailOptions::SMTPEHLO);
}

void TCustomEmailAction::SetUseEhlo(bool useEhlo)
{
    FUseEhlo = useEhlo;
    if (!useEhlo)
        FAuthenticate = false;
}

bool TCustomEmailAction::GetUseSSL() const
{
    return Global(UseGlobalOptions, FUseSSL, &IJQEmailOptions::SMTPSSL);
}

TIdUseTLS TCustomEmailAction::GetUseTLS() const
{
    return Global(UseGlobalOptions, FUseTLS, &IJQEmailOptions::SMTPUseTLS);
}

QString TCustomEmailAction::GetFormattedDescription() const
{
    return GetActionName() + " [ " + Subject + " ]";
}

void TCustomEmailAction::AddActionScripts()
{
    Inherited::AddActionScripts();
    AddScript("OnSend", "Action, var Address, var Name, var Subject, var Skip");
}

bool TCustomEmailAction::Validate(TJQActionValidationError& errors)
{
    bool valid = errors.Check(!GetHost().isEmpty(), "Host", "Host has not been set");
    switch (RecipientsSource) {
    case TEmailAddressSource::asSpecify:
        valid &= errors.Check(FRecipients->GetCount() > 0, "Recipients", "No recipients have been specified");
        break;
    case TEmailAddressSource::asFromFile:
        valid &= errors.Check(!PathOfRecipientFile.isEmpty(), "Recipients",
                              "No file to load recipients from has been defined");
        break;
    case TEmailAddressSource::asFromVariable:
        valid &= errors.Check(!RecipientVariable.isEmpty(), "Recipients",
                              "No variable to load recipients from has been defined");
        break;
    }
    valid &= errors.Check(!Subject.isEmpty(), "Subject", "Message subject has not been set");
    return valid;
}

std::vector<TCustomEmailAction::TListSource> TCustomEmailAction::ListSources() const
{
    return {
        {FRecipients, RecipientsSource, PathOfRecipientFile, RecipientVariable, "Recipients", "Recipients Variable",
         "Recipients Variable not specified", "Recipient"},
        {FCopyTo, CopyToSource, PathOfCopyToFile, CopyToVariable, "Copy To", "Copy To Variable",
         "Copy To variable not specified.", "CopyTo"},
        {FBlindCopyTo, BccSource, PathOfBccFile, BccVariable, "Blind Copy To", "BCC Variable",
         "BCC Variable not specified", "BlindCopyTo"},
        {FReplyTo, ReplyToSource, PathOfReplyToFile, ReplyToVariable, "Reply To", "Reply To Variable",
         "Reply To Variable not specified", "ReplyTo"},
    };
}

std::vector<std::pair<QString, TRef<TJQEmailAddress>>> TCustomEmailAction::SingleAddresses() const
{
    return {{"Sender", FSender}, {"From", FFrom}, {"ReceiptRecipient", FReceiptRecipient}};
}

void TCustomEmailAction::GetChildren(const TSerializeChildProc& proc)
{
    Inherited::GetChildren(proc);
    proc(FFrom);
    proc(FSender);
    proc(FReplyTo);
    proc(FReceiptRecipient);
    if (RecipientsSource == TEmailAddressSource::asSpecify)
        proc(FRecipients);
    if (CopyToSource == TEmailAddressSource::asSpecify)
        proc(FCopyTo);
    if (BccSource == TEmailAddressSource::asSpecify)
        proc(FBlindCopyTo);
}

void TCustomEmailAction::AddChildObject(const TRef<ISerializable>& child)
{
    if (const auto address = Supports<TJQEmailAddress>(child)) {
        for (TRef<TJQEmailAddress>* single : {&FFrom, &FSender, &FReceiptRecipient})
            if ((*single)->AddressType == address->AddressType) {
                *single = address;
                return;
            }
    }
    if (const auto list = Supports<TJQAddressList>(child)) {
        for (TRef<TJQAddressList>* own : {&FReplyTo, &FRecipients, &FCopyTo, &FBlindCopyTo})
            if ((*own)->ListType == list->ListType) {
                *own = list;
                return;
            }
    }
    Inherited::AddChildObject(child);
}

void TCustomEmailAction::DoInternalSearch(const TSearchTestStringFunc& test,
                                          const TSearchRegisterResultProc& found) const
{
    const auto offer = [&](const QString& path, const QString& text) {
        if (test(text))
            found(path, text);
    };
    for (const TListSource& source : ListSources())
        for (const auto& entry : source.List->Entries()) {
            offer(source.SearchWord + ".Name", entry.Address->Name);
            offer(source.SearchWord + ".Address", entry.Address->Address);
        }
    for (const auto& [word, address] : SingleAddresses()) {
        offer(word + ".Name", address->Name);
        offer(word + ".Address", address->Address);
    }
}

void TCustomEmailAction::DoInternalReplace(const QString& propertyPath, const QString& oldText, const QString& newText,
                                           bool ignoreCase)
{
    const qsizetype dot = propertyPath.indexOf(u'.');
    if (dot < 0)
        return;
    const QString owner = propertyPath.left(dot);
    const QString field = propertyPath.mid(dot + 1);
    const auto replaceIn = [&](TJQEmailAddress& address) {
        QString* text = field == u"Address" ? &address.Address : field == u"Name" ? &address.Name : nullptr;
        if (text && text->compare(oldText, ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0)
            *text = newText;
    };
    for (const auto& [word, address] : SingleAddresses())
        if (owner.compare(word, Qt::CaseInsensitive) == 0)
            return replaceIn(*address);
    TRef<TJQAddressList> list = FBlindCopyTo;
    for (const TListSource& source : ListSources())
        if (owner.compare(source.SearchWord, Qt::CaseInsensitive) == 0)
            list = source.List;
    for (const auto& entry : list->Entries())
        replaceIn(*entry.Address);
}

void TCustomEmailAction::RenameVariableReference(const QStringList& renames)
{
    const auto rename = [&](TJQEmailAddress& address) {
        address.Name = RenamedReferences(address.Name, renames);
        address.Address = RenamedReferences(address.Address, renames);
    };
    for (const TListSource& source : ListSources())
        for (const auto& entry : source.List->Entries())
            rename(*entry.Address);
    for (const auto& [word, address] : SingleAddresses())
        rename(*address);
}

void TCustomEmailAction::SearchForUnusedVariables(QStringList& candidates) const
{
    const auto strike = [&](const TJQEmailAddress& address) {
        RemoveReferenced(candidates, address.Name);
        RemoveReferenced(candidates, address.Address);
    };
    for (const TListSource& source : ListSources())
        for (const auto& entry : source.List->Entries())
            strike(*entry.Address);
    for (const auto& [word, address] : SingleAddresses())
        strike(*address);
}

} // namespace Quillax
