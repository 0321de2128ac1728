#pragma once

// The scripted FTP action: connects afresh on every run, plays its list of items over that one session, and
// disconnects. It knows nothing of the named connections.

#include "Core/ActionBase/Action.h"
#include "PlugIns/Internet/Common/TransferMeter.h"
#include "PlugIns/Internet/Ftp/Client/FtpClient.h"
#include "PlugIns/Internet/Ftp/Script/FtpScriptItems.h"

namespace Quillax {

/// Whatever it logs shows the control characters of what the server sent escaped.
class TCustomFTPAction : public TJQAction, private IFtpScriptSession {
    QUILLAX_CLASS(TCustomFTPAction, TJQAction);

public:
    TCustomFTPAction();
    ~TCustomFTPAction() override;

    bool UseGlobalOptions = false;
    QString EncryptedPassword; ///< The action's own password; `Password` answers the global one while it is used.
    bool Passive = false;
    bool DetailedLogging = false;
    TFtpTransferType TransferType = TFtpTransferType::Binary;
    bool UseProxy = false;
    QString ProxyServer;
    int ProxyPort = 0;
    QString ProxyUsername;
    QString ProxyCookie; ///< The proxy password.
    TFtpProxyType ProxyType = TFtpProxyType::None;

    /// These answer the global FTP options while `UseGlobalOptions` is set; the setters always keep the action's own.
    QString GetHost() const;
    void SetHost(const QString& host) { FHost = host; }
    int GetPort() const;
    void SetPort(int port) { FPort = port; }
    QString GetUserID() const;
    void SetUserID(const QString& user) { FUser = user; }
    QString GetPassword() const;
    void SetPassword(const QString& password) { EncryptedPassword = password; }

    void AddItem(const TRef<TFTPScriptItem>& item) { FItems.push_back(item); }
    void ClearItems() { FItems.clear(); }
    int GetItemCount() const { return int(FItems.size()); }
    /// Null outside 0 to count - 1.
    TRef<TFTPScriptItem> GetItems(int index) const;

    QString GetFormattedDescription() const override;
    void TerminateAction() override;

protected:
    bool Execute() override;
    bool Validate(TJQActionValidationError& errors) override;
    void AddActionScripts() override;

private:
    /// The client for this run, or none when a value does not expand (the reason is logged).
    std::unique_ptr<TFtpClient> PrepareClient();
    std::optional<TFtpProxy> ExpandedProxy();
    bool Connect(const QString& host);
    /// False when the action is to fail.
    bool RunItems();
    void Disconnect();
    bool ReportAborted();

    void OnLine(TFtpLineKind kind, const QString& line);
    void OnWorkBegin(TFtpDirection direction, std::int64_t expected);
    void OnWork(TFtpDirection direction, std::int64_t done);
    void OnWorkEnd(TFtpDirection direction);
    TTransferMeter& Meter(TFtpDirection direction);

    // What the items use.
    TFtpClient& Client() override { return *FClient; }
    QString Expand(const QString& text) override { return ExpandExpression(text); }
    void Info(const QString& text) override { LogInfo(text); }
    void Success(const QString& text) override { SendMessage(text, TStatusTag::Success); }
    bool HasVariable(const QString& name) const override { return IsVariableDefined(name); }
    void StoreVariable(const QString& name, const QString& value) override { SetVariable(name, value); }
    /// A stop ends the script too: it has ended the session's waits.
    bool Aborted() const override { return FAborted || GetStopSignalled(); }
    void Pause(int milliseconds) override { Wait(TMilliseconds(milliseconds)); }
    const TEvent& StopEvent() const override { return TJQAction::StopEvent(); }
    QString CurrentDir() const override { return FCurrentDir; }
    void ChangedDir(const QString& dir) override;
    std::int64_t BytesTransferred() const override
    {
        return (FLastDirection == TFtpDirection::Download ? FDownloads : FUploads).Done();
    }
    void Uploaded(const QString& local, const QString& remote) override;
    void Downloaded(const QString& local, const QString& remote) override;

    QString FHost;
    int FPort = 21;
    QString FUser;
    std::vector<TRef<TFTPScriptItem>> FItems;

    std::atomic<bool> FAborted = false;
    std::mutex FClientMutex; ///< Guards `FClient` against `TerminateAction`.
    std::unique_ptr<TFtpClient> FClient;
    QString FCurrentDir = "/";
    // Their lines have always given the size, as nought where it is not known.
    TTransferMeter FDownloads{*this, "Download", TTransferMeter::TSizeShown::Always};
    TTransferMeter FUploads{*this, "Upload", TTransferMeter::TSizeShown::Always};
    TFtpDirection FLastDirection = TFtpDirection::Download;
};

/// The registered class.
class TFTPAction : public TCustomFTPAction {
    QUILLAX_CLASS(TFTPAction, TCustomFTPAction);
};

} // namespace Quillax
