#include "PlugIns/Internet/Ftp/Script/FtpScriptAction.h"

#include "Platform/Text/ControlEscape.h"
#include "PlugIns/Internet/Ftp/Client/FtpLineLog.h"
#include "PlugIns/Internet/Ftp/Options/FtpOptions.h"

namespace Quillax {

void TCustomFTPAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("ftp.client").ActionName("FTP Client (DEPRECATED)").Help(810, "Plugins/FTP.html");
    // The getters answer the global options while the action uses them; files keep the action's own values.
    type.Property("Host", &Self::GetHost, &Self::SetHost)
        .StoredForm([](Self& action) { return action.FHost; }, &Self::SetHost)
        .Help("The FTP server; the global one while UseGlobalOptions is set");
    type.Property("Port", &Self::GetPort, &Self::SetPort)
        .StoredForm([](Self& action) { return QString::number(action.FPort); },
                    [](Self& action, const QString& text) { action.FPort = text.toInt(); })
        .Help("The server's port, 1 to 65535");
    type.Property("UserID", &Self::GetUserID, &Self::SetUserID)
        .StoredForm([](Self& action) { return action.FUser; }, &Self::SetUserID)
        .Help("The user name to log in with");
    // Files keep only the encrypted form; this one may show the global password, so it is hidden and masked too.
    type.Property("Password", &Self::GetPassword, &Self::SetPassword).Secret().NotStored();
    type.Property("EncryptedPassword", &Self::EncryptedPassword).Secret();
    type.Property("Passive", &Self::Passive).Help("Data connections in passive mode");
    type.Property("DetailedLogging", &Self::DetailedLogging).Help("Writes the FTP protocol exchange to the log");
    type.Property("TransferType", &Self::TransferType)
        .Default(TFtpTransferType::Binary)
        .Help("ASCII or binary transfers");
    type.Property("UseGlobalOptions", &Self::UseGlobalOptions)
        .Help("Take server, port, user and password from the global FTP options");
    type.Property("UseProxy", &Self::UseProxy).Help("Connect through an FTP proxy");
    type.Property("ProxyServer", &Self::ProxyServer);
    type.Property("ProxyPort", &Self::ProxyPort);
    type.Property("ProxyUsername", &Self::ProxyUsername);
    type.Property("ProxyCookie", &Self::ProxyCookie).Secret();
    type.Property("ProxyType", &Self::ProxyType).Default(TFtpProxyType::None).Help("How the proxy takes the login");
    type.Children(&Self::FItems);
}

void TFTPAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.ftp.script");
}

TCustomFTPAction::TCustomFTPAction()
{
    SetCanTerminate(true);
}

TCustomFTPAction::~TCustomFTPAction() = default;

void TCustomFTPAction::AddActionScripts()
{
    Inherited::AddActionScripts();
    AddScript("OnConnect", "Action");
    AddScript("OnDisconnect", "Action");
    AddScript("OnChangeDir", "Action, CurrentDir");
    AddScript("OnUploadCompleted", "Action, LocalFile, RemoteFile");
    AddScript("OnDownloadCompleted", "Action, LocalFile, RemoteFile");
}

QString TCustomFTPAction::GetFormattedDescription() const
{
    return GetActionName() + " [ " + GetHost() + " ]";
}

TRef<TFTPScriptItem> TCustomFTPAction::GetItems(int index) const
{
    return index >= 0 && index < GetItemCount() ? FItems[std::size_t(index)] : nullptr;
}

// ----- The global switch

QString TCustomFTPAction::GetHost() const
{
    return UseGlobalOptions ? FTPOptions()->GetFTPServer() : FHost;
}

int TCustomFTPAction::GetPort() const
{
    return UseGlobalOptions ? FTPOptions()->GetFTPPort() : FPort;
}

QString TCustomFTPAction::GetUserID() const
{
    return UseGlobalOptions ? FTPOptions()->GetFTPUser() : FUser;
}

QString TCustomFTPAction::GetPassword() const
{
    return UseGlobalOptions ? FTPOptions()->GetFTPPassword() : EncryptedPassword;
}

bool TCustomFTPAction::Validate(TJQActionValidationError& errors)
{
    bool valid = Inherited::Validate(errors);
    valid = errors.Check(!GetHost().isEmpty(), "Host", "Host has not been set") && valid;
    return errors.Check(!FItems.empty(), "FTP Script", "No FTP actions have been specified") && valid;
}

void TCustomFTPAction::TerminateAction()
{
    Inherited::TerminateAction();
    FAborted = true;
    const std::lock_guard lock(FClientMutex);
    if (FClient)
        FClient->Abort();
}

// ----- The run

bool TCustomFTPAction::Execute()
{
    FAborted = false;
    std::unique_ptr<TFtpClient> client = PrepareClient();
    if (!client)
        return false;
    const QString host = client->Settings().Host;
    {
        const std::lock_guard lock(FClientMutex);
        FClient = std::move(client);
        if (FAborted)
            FClient->Abort();
    }
    bool result = false;
    try {
        if (Connect(host)) {
            // From here on a stop ends the wait for any reply, as a terminate does, and the script with it.
            FClient->SetCommandStop(&StopEvent(), [this](const QString& text) { LogInfo(text); });
            RunScriptEvent("OnConnect");
            LogInfo("Connected!");
            result = RunItems();
            Disconnect();
        }
    } catch (const std::exception& error) {
        LogError(MessageOf(error));
        result = false;
    }
    // Closes what an exception left open; a terminate may still abort it meanwhile.
    FClient->Disconnect();
    const std::lock_guard lock(FClientMutex);
    FClient.reset();
    return result;
}

std::unique_ptr<TFtpClient> TCustomFTPAction::PrepareClient()
{
    TFtpClientSettings settings;
    const auto expanded = [this](const QString& text, const QString& failure, QString& value) {
        try {
            value = ExpandExpression(text);
            return true;
        } catch (const std::exception& error) {
            LogError(failure);
            LogError(MessageOf(error));
            return false;
        }
    };
    if (!expanded(GetHost(), "Error Expanding variables in Host", settings.Host) ||
        !expanded(GetUserID(), "Error Expanding UserID", settings.User))
        return nullptr;
    try {
        // The error of a secret's expansion quotes none of its text.
        settings.Password = ExpandSecret("Password", GetPassword());
    } catch (const std::exception& error) {
        LogError(MessageOf(error));
        return nullptr;
    }
    settings.Port = GetPort();
    settings.Passive = Passive;
    settings.TransferType = TransferType;
    if (UseProxy) {
        const std::optional<TFtpProxy> proxy = ExpandedProxy();
        if (!proxy)
            return nullptr;
        settings.Proxy = *proxy;
    }
    return std::make_unique<TFtpClient>(
        settings, TFtpEvents{.Line = [this](TFtpLineKind kind, const QString& line) { OnLine(kind, line); },
                             .WorkBegin = [this](TFtpDirection way, std::int64_t bytes) { OnWorkBegin(way, bytes); },
                             .Work = [this](TFtpDirection way, std::int64_t done) { OnWork(way, done); },
                             .WorkEnd = [this](TFtpDirection way) { OnWorkEnd(way); }});
}

std::optional<TFtpProxy> TCustomFTPAction::ExpandedProxy()
{
    TFtpProxy proxy;
    proxy.Port = ProxyPort;
    proxy.Type = ProxyType;
    try {
        proxy.Password = ExpandSecret("Proxy Password", ProxyCookie);
    } catch (const EFailAction& failure) {
        LogError(failure.Message());
        return std::nullopt;
    }
    if (!TryExpandExpression("Proxy Username", ProxyUsername, proxy.User, false) ||
        !TryExpandExpression("Proxy Server", ProxyServer, proxy.Host, true))
        return std::nullopt;
    return proxy;
}

bool TCustomFTPAction::Connect(const QString& host)
{
    LogInfo("Connection to host : " + host);
    try {
        FClient->Connect(&StopEvent(), &TerminateEvent());
        return true;
    } catch (const std::exception& error) {
        LogError("Error Connecting to : " + host);
        LogError(MessageOf(error));
        return false;
    }
}

bool TCustomFTPAction::RunItems()
{
    for (const TRef<TFTPScriptItem>& item : FItems) {
        if (Aborted())
            return ReportAborted();
        if (!item->Enabled)
            continue;
        try {
            item->Run(*this);
        } catch (const std::exception& error) {
            LogError(MessageOf(error));
            if (!item->IgnoreError)
                return false;
        }
    }
    // A terminate or stop during the last item fails the action as one between items does.
    return Aborted() ? ReportAborted() : true;
}

bool TCustomFTPAction::ReportAborted()
{
    LogError("User Aborted Action!");
    return false;
}

void TCustomFTPAction::Disconnect()
{
    LogInfo("Disconnecting from Host....");
    FClient->Disconnect();
    RunScriptEvent("OnDisconnect");
    LogSuccess("Disconnected!");
}

// ----- What the items report

void TCustomFTPAction::ChangedDir(const QString& dir)
{
    FCurrentDir = dir;
    RunScriptEvent("OnChangeDir", {{"CurrentDir", dir}});
}

void TCustomFTPAction::Uploaded(const QString& local, const QString& remote)
{
    RunScriptEvent("OnUploadCompleted", {{"LocalFile", local}, {"RemoteFile", remote}});
}

void TCustomFTPAction::Downloaded(const QString& local, const QString& remote)
{
    RunScriptEvent("OnDownloadCompleted", {{"LocalFile", local}, {"RemoteFile", remote}});
}

void TCustomFTPAction::OnLine(TFtpLineKind kind, const QString& line)
{
    if (!DetailedLogging)
        return;
    LogInfo(LineLabel(kind) + " : " +
            ShownEscaped(kind == TFtpLineKind::Sent ? ShownSentLine(line, u"pass xxx"_s) : line));
}

// ----- Progress

TTransferMeter& TCustomFTPAction::Meter(TFtpDirection direction)
{
    return direction == TFtpDirection::Download ? FDownloads : FUploads;
}

void TCustomFTPAction::OnWorkBegin(TFtpDirection direction, std::int64_t expected)
{
    FLastDirection = direction;
    Meter(direction).Begin(expected);
}

void TCustomFTPAction::OnWork(TFtpDirection direction, std::int64_t done)
{
    Meter(direction).Advance(done);
}

void TCustomFTPAction::OnWorkEnd(TFtpDirection direction)
{
    Meter(direction).End();
}

} // namespace Quillax
