// Sending: the preparation that both modes share, then one message to everyone or one message per recipient.

#include "PlugIns/Internet/Mail/EmailAction.h"

#include "Platform/Files/FileStatus.h"
#include "Platform/Files/PathText.h"
#include "Platform/System/Backend.h"
#include "Platform/Text/ControlEscape.h"
#include "Platform/Text/Text.h"
#include "PlugIns/Internet/Mail/MailReporting.h"
#include "PlugIns/Internet/Mail/MailText.h"
#include "PlugIns/Internet/Mail/MimeMessage.h"
#include "PlugIns/Internet/Mail/Pop3Login.h"
#include "PlugIns/Internet/Mail/SmtpClient.h"

namespace Quillax {

namespace {

constexpr TMilliseconds PopTimeout{10000};

/// Runs `step`; a failure logs `failure` and the reason, and answers false.
template <class TStep>
bool Guarded(TJQAction& action, const QString& failure, TStep step)
{
    try {
        step();
        return true;
    } catch (const std::exception& error) {
        action.LogError(failure);
        action.LogError(MessageOf(error));
        return false;
    }
}

/// A time-out or a terminate ends the whole run, whatever failures the action forgives.
bool EndsTheRun(const std::exception& error)
{
    return dynamic_cast<const ENetTimeout*>(&error) || dynamic_cast<const ENetAborted*>(&error);
}

} // namespace

struct TCustomEmailAction::TRun {
    TMimeMessage Message;
    /// Expanded, in order; those that are missing are still here until attaching leaves them out.
    QStringList Attachments;
    QString Host;
    int Port = 25;
    QString User;
    QString Password;
    QString Subject;
    /// Of MAIL FROM: Sender's address when set, else From's.
    QString EnvelopeSender;
    /// Cc and Bcc, which every message of the run goes to.
    QStringList CopyRecipients;
    TNetStream Stream;
    std::unique_ptr<TSmtpClient> Client;
};

TMilliseconds TCustomEmailAction::Timeout() const
{
    return EnableTimeout ? TMilliseconds(std::int64_t(TimeoutLength) * 60000) : Infinite;
}

bool TCustomEmailAction::Execute()
{
    FTimedOut = false;
    TRun run;
    run.Message.Priority = std::clamp(Priority, 0, 4);
    run.Message.MessageId = NewMessageId();
    if (!Prepare(run))
        return false;
    try {
        return GetMode() == 1 ? SendIndividually(run) : SendNormal(run);
    } catch (const std::exception& error) {
        LogError("Unable to Send Message");
        LogError(MessageOf(error));
        return false;
    }
}

bool TCustomEmailAction::Prepare(TRun& run)
{
    if (!CollectAttachments(run))
        return false;
    if (!Guarded(*this, "Unable to Set Host", [&] {
            run.Host = Expand("Host", GetHost()).Value;
            run.Port = GetPort();
        }))
        return false;
    if (!Guarded(*this, "Unable to Set UserId", [&] { run.User = Expand("UserId", GetUserId()).Value; }) ||
        !Guarded(*this, "Unable to Set Password", [&] { run.Password = ExpandSecret("Password", GetPassword()); }))
        return false;
    if (!Guarded(*this, "Unable to Set Subject", [&] { run.Subject = SingleLine(Expand("Subject", Subject).Value); }))
        return false;
    run.Message.Subject = run.Subject;
    if (!SetAddresses(run))
        return false;
    return PopBeforeSend(run);
}

bool TCustomEmailAction::CollectAttachments(TRun& run)
{
    QStringList expanded;
    for (const QString& line : AttachmentsObject) {
        QString value;
        if (!TryExpandExpression("attachment", line, value, false))
            return false;
        if (!value.trimmed().isEmpty())
            expanded.append(value);
    }
    TStringList lines;
    lines.SetText(expanded.join(u"\r\n"_s));
    for (const QString& line : lines) {
        const QString path = Expand("attachment", line).Value;
        if (ExistingAttachment(path).isEmpty() && !IgnoreMissingAttachments) {
            LogError("Attachment missing: " + ShownEscaped(path));
            return false;
        }
        run.Attachments.append(path);
    }
    return true;
}

namespace {

TMimeAddress MimeAddress(const TJQAction& action, const TJQEmailAddress& address)
{
    return {SingleLine(action.Expand("Name", address.Name).Value),
            CheckedHeaderValue("The address", action.Expand("Address", address.Address).Value.trimmed())};
}

std::optional<TMimeAddress> SingleAddress(const TJQAction& action, const TJQEmailAddress& address)
{
    TMimeAddress expanded = MimeAddress(action, address);
    if (expanded.Address.isEmpty() && expanded.Name.isEmpty())
        return {};
    return expanded;
}

} // namespace

bool TCustomEmailAction::SetAddresses(TRun& run)
{
    if (!Guarded(*this, "Unable to Set Sender Address or name",
                 [&] { run.Message.Sender = SingleAddress(*this, *FSender); }) ||
        !Guarded(*this, "Unable to Set From Address or name", [&] { run.Message.From = SingleAddress(*this, *FFrom); }))
        return false;
    run.EnvelopeSender = run.Message.Sender && !run.Message.Sender->Address.isEmpty() ? run.Message.Sender->Address
                         : run.Message.From                                           ? run.Message.From->Address
                                                                                      : QString();
    const std::vector<TListSource> sources = ListSources();
    if (!FillList(sources[3]))
        return false;
    return Guarded(*this, "Unable to Set ReplyTo Address or Name", [&] {
        for (const auto& entry : FReplyTo->Entries())
            run.Message.ReplyTo.push_back(MimeAddress(*this, *entry.Address));
    });
}

bool TCustomEmailAction::FillList(const TListSource& source)
{
    switch (source.Source) {
    case TEmailAddressSource::asSpecify:
        return true;
    case TEmailAddressSource::asFromFile: {
        QString path;
        if (!TryExpandExpression(source.Name + " File", source.Path, path, true))
            return false;
        if (!FileExists(TPath(path))) {
            LogError("File not found while loading " + source.Name + " list: " + ShownEscaped(path));
            return false;
        }
        source.List->Clear();
        source.List->AddFromFile(path);
        return true;
    }
    case TEmailAddressSource::asFromVariable: {
        if (source.Variable.isEmpty()) {
            LogError(source.NoVariableMessage);
            return false;
        }
        QString value;
        if (!TryExpandExpression(source.VariableCaption, GetVariableAsString(source.Variable), value, false))
            return false;
        source.List->Clear();
        source.List->AddDelimitedList(value, ",");
        return true;
    }
    }
    return false;
}

bool TCustomEmailAction::PopBeforeSend(TRun& run)
{
    if (!PopBeforeSMTP)
        return true;
    return Guarded(*this, "Unable to connect to POP Server", [&] {
        const QString host = POPHost.isEmpty() ? run.Host : Expand("POPHost", POPHost).Value;
        Pop3Login(host, POPPort, run.User, run.Password, PopTimeout, MailLog(*this, LogSent, LogReceived, false),
                  &StopEvent(), &TerminateEvent());
    });
}

bool TCustomEmailAction::BuildBody(TRun& run)
{
    QString charset;
    if (!Encoding.isEmpty() && Encoding.compare(u"default", Qt::CaseInsensitive) != 0) {
        if (!TryExpandExpression("Encoding", Encoding, charset, false))
            return false;
        charset = charset.trimmed().toLower();
    }
    return Guarded(*this, "Unable to Set Body", [&] {
        run.Message.Charset = CheckedHeaderValue("The encoding", charset);
        run.Message.Texts.clear();
        if (!HTMLMessage) {
            run.Message.Texts.push_back({Expand("Body", BodyObject.Text()).Value.trimmed(), "text/plain"});
            return;
        }
        QString html = Expand("Body", BodyObject.Text()).Value.trimmed();
        const QString plain = Expand("PlainBody", PlainBodyObject.Text()).Value.trimmed();
        run.Message.TextsAreAlternatives = !plain.isEmpty() && !html.isEmpty();
        if (!plain.isEmpty())
            run.Message.Texts.push_back({plain, "text/plain"});
        if (!html.left(6).startsWith(u"<html>", Qt::CaseInsensitive))
            html = "<html>" + html + "</html>";
        run.Message.Texts.push_back({html, "text/html"});
    });
}

bool TCustomEmailAction::Attach(TRun& run)
{
    return Guarded(*this, "Unable to Attach Files", [&] {
        run.Message.Attachments.clear();
        for (const QString& path : run.Attachments) {
            const QString existing = ExistingAttachment(path);
            if (existing.isEmpty() && IgnoreMissingAttachments)
                continue;
            TMimeAttachment attachment;
            attachment.Path = existing.isEmpty() ? path : existing;
            attachment.ContentId = SingleLine(ExtractFileName(attachment.Path));
            const QString extension = ExtractFileExt(attachment.Path).toLower();
            if (extension == u".txt") {
                attachment.Disposition = "inline";
                attachment.MimeType = "text/plain";
            } else if (extension == u".html" || extension == u".htm") {
                attachment.Disposition = "attachment";
                attachment.MimeType = "text/html";
            }
            run.Message.Attachments.push_back(attachment);
        }
    });
}

QByteArray TCustomEmailAction::Composed(const TMimeMessage& message)
{
    try {
        return MimeBackend().Compose(message);
    } catch (const ECharsetError& error) {
        LogError("Unable to Set Body");
        throw EFailAction(MessageOf(error));
    } catch (const EBackendUnavailable&) {
        throw;
    } catch (const std::exception& error) {
        LogError("Unable to Attach Files");
        throw EFailAction(MessageOf(error));
    }
}

std::optional<QByteArray> TCustomEmailAction::ShownInLog(const TMimeMessage& message)
{
    if (!LogSent)
        return {};
    TMimeMessage shown = message;
    bool masked = false;
    const auto mask = [&](QString& text) {
        QString maskedText = MaskSecrets(text);
        if (maskedText != text) {
            text = std::move(maskedText);
            masked = true;
        }
    };
    const auto maskAddress = [&](TMimeAddress& address) {
        mask(address.Name);
        mask(address.Address);
    };
    mask(shown.Subject);
    for (TMimeText& text : shown.Texts)
        mask(text.Text);
    for (std::optional<TMimeAddress>* single : {&shown.From, &shown.Sender})
        if (*single)
            maskAddress(**single);
    for (std::vector<TMimeAddress>* list : {&shown.To, &shown.Cc, &shown.ReplyTo})
        for (TMimeAddress& address : *list)
            maskAddress(address);
    if (!masked)
        return {};
    return Composed(shown);
}

namespace {

std::optional<QByteArrayView> ViewOf(const std::optional<QByteArray>& data)
{
    return data ? std::optional<QByteArrayView>(*data) : std::nullopt;
}

/// Adds the enabled entries to `addresses` and their addresses to `envelope`.
void AddEnabled(const TJQAction& action, const TJQAddressList& list, std::vector<TMimeAddress>* addresses,
                QStringList& envelope)
{
    for (const auto& entry : list.Entries()) {
        if (!entry.Address->Enabled)
            continue;
        TMimeAddress address = MimeAddress(action, *entry.Address);
        envelope.append(address.Address);
        if (addresses)
            addresses->push_back(std::move(address));
    }
}

} // namespace

bool TCustomEmailAction::ConnectAndLogIn(TRun& run)
{
    return Guarded(*this, "Unable to Send Message (Connect)", [&] {
        run.Stream.SetStopEvents(&StopEvent(), &TerminateEvent());
        TSmtpConnection connection;
        connection.Host = run.Host;
        connection.Port = CheckedPort(run.Port);
        connection.Tls = GetUseSSL() ? GetUseTLS() : TIdUseTLS::utNoTLSSupport;
        connection.UseEhlo = GetUseEhlo() || GetAuthenticate();
        connection.TlsOptions.Versions = {TTlsVersion::Tls10, TTlsVersion::Tls11, TTlsVersion::Tls12};
        connection.TlsOptions.HostName = run.Host;
        run.Client = std::make_unique<TSmtpClient>(run.Stream, Timeout(), MailLog(*this, LogSent, LogReceived, false));
        LogInfo("Connecting to host [" + run.Host + "] on port [" + QString::number(run.Port) + "]");
        try {
            run.Client->Connect(connection);
            if (LogReceived)
                LogInfo("Status: Connected.");
            if (run.Stream.IsTls() && LogSSLNegotiation)
                LogInfo("Status: SSL negotiation finished: " + run.Stream.TlsDescription() + ", " +
                        ShownEscaped(run.Stream.PeerCertificateSummary()));
            if (GetAuthenticate())
                run.Client->Authenticate(run.User, run.Password);
        } catch (const ENetTimeout&) {
            FTimedOut = true;
            throw;
        }
    });
}

bool TCustomEmailAction::SendNormal(TRun& run)
{
    std::vector<TListSource> sources = ListSources();
    for (const TListSource& source : {sources[0], sources[1], sources[2]})
        if (!FillList(source))
            return false;
    QStringList recipients;
    if (!Guarded(*this, "Unable to Set Recipients Address or Name",
                 [&] { AddEnabled(*this, *FRecipients, &run.Message.To, recipients); }) ||
        !Guarded(*this, "Unable to Set CopyTo Address or Name",
                 [&] { AddEnabled(*this, *FCopyTo, &run.Message.Cc, recipients); }) ||
        !Guarded(*this, "Unable to Set BlindCopyTo Address or Name",
                 [&] { AddEnabled(*this, *FBlindCopyTo, nullptr, recipients); }))
        return false;
    if (!BuildBody(run) || !Attach(run))
        return false;
    const QByteArray message = Composed(run.Message);
    const std::optional<QByteArray> shown = ShownInLog(run.Message);
    if (!ConnectAndLogIn(run))
        return false;
    const bool sent = Guarded(*this, "Unable to Send Message (Send)", [&] {
        try {
            run.Client->Send({run.EnvelopeSender, recipients}, message, ViewOf(shown));
        } catch (const ENetTimeout&) {
            FTimedOut = true;
            throw;
        }
    });
    if (sent)
        LogSuccess("Message Sent");
    run.Client->Quit();
    if (LogReceived)
        LogInfo("Status: Disconnected.");
    return sent;
}

bool TCustomEmailAction::SendIndividually(TRun& run)
{
    SendProgress("Connecting...", 0);
    std::vector<TListSource> sources = ListSources();
    for (const TListSource& source : {sources[0], sources[1], sources[2]})
        if (!FillList(source))
            return false;
    if (!Guarded(*this, "Unable to Set CopyTo Address or Name",
                 [&] { AddEnabled(*this, *FCopyTo, &run.Message.Cc, run.CopyRecipients); }) ||
        !Guarded(*this, "Unable to Set BlindCopyTo Address or Name",
                 [&] { AddEnabled(*this, *FBlindCopyTo, nullptr, run.CopyRecipients); }))
        return false;
    if (!BuildBody(run) || !Attach(run))
        return false;
    if (!ConnectAndLogIn(run))
        return false;
    bool result = true;
    const auto entries = FRecipients->Entries();
    for (int i = 0; i < int(entries.size()) && result; ++i) {
        if (IsTerminated() || IsStopSignalled()) {
            LogError("Sending stopped before " + ShownEscaped(entries[i].Address->Address));
            result = false;
            break;
        }
        if (entries[i].Address->Enabled)
            result = SendTo(run, *entries[i].Address, i);
    }
    if (run.Stream.IsOpen()) {
        SendProgress("Disconnecting", 100);
        run.Client->Quit();
    }
    SendProgress("Done", 100);
    return result;
}

bool TCustomEmailAction::SendTo(TRun& run, const TJQEmailAddress& entry, int index)
{
    QString name;
    QString address;
    if (!Guarded(*this, "Error expanding Name/Address", [&] {
            name = SingleLine(Expand("Name", entry.Name).Value);
            address = Expand("Address", entry.Address).Value.trimmed();
        }))
        return false;
    QString subject = run.Subject;
    if (HasScriptEvent("OnSend")) {
        const TScriptRun script =
            RunScriptEvent("OnSend", {{"Address", address}, {"Name", name}, {"Subject", subject}, {"Skip", false}});
        if (script.Failed()) {
            LogError("Error executing OnSend script");
            LogError(script.ErrorText());
            return false;
        }
        address = script["Address"].ToString().trimmed();
        name = SingleLine(script["Name"].ToString());
        subject = SingleLine(script["Subject"].ToString());
        if (script["Skip"].ToBool())
            return true;
    }
    TMimeMessage message = run.Message;
    if (!Guarded(*this, "Error adding recipient", [&] {
            message.To = {{name, CheckedHeaderValue("The address", address)}};
        }))
        return false;
    message.Subject = subject;
    message.MessageId = NewMessageId();
    QStringList recipients{address};
    recipients += run.CopyRecipients;
    const QString shown = ShownEscaped(name + " <" + address + ">");
    try {
        const QByteArray composed = Composed(message);
        const std::optional<QByteArray> logged = ShownInLog(message);
        run.Client->Send({run.EnvelopeSender, recipients}, composed, ViewOf(logged));
        const int count = FRecipients->GetCount();
        SendProgress("Message Sent To : " + shown, int(std::lround((index + 1) * 100.0 / count)));
        LogSuccess("Message Sent To :" + shown);
        return true;
    } catch (const std::exception& error) {
        LogError("Unable to Send Message to " + ShownEscaped(address));
        if (dynamic_cast<const ENetTimeout*>(&error))
            FTimedOut = true;
        const QString reason = MessageOf(error);
        // A lost connection is no failure of this recipient: every later send would fail too.
        if (IgnoreIndivualFailures && !EndsTheRun(error) && !dynamic_cast<const EFailAction*>(&error) &&
            run.Stream.IsOpen()) {
            LogWarning(reason);
            return true;
        }
        LogError(reason);
        return false;
    }
}

} // namespace Quillax
