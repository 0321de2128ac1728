#pragma once

#include "Core/ActionBase/ExecuteBaseAction.h"

namespace Quillax {

QUILLAX_ENUM(TWinSCPScriptSource, ssScript, ssFile);
QUILLAX_ENUM(TWinSCPProtocol, FTP, FTPS, FTPES, SCP, SFTP, S3, HTTP, HTTPS, WEBDAV, WEBDAVS);

/// The scheme that "WINSCP_PROTOCOL" carries for a protocol.
QString WinSCPProtocolScheme(TWinSCPProtocol protocol);

/// Runs a WinSCP script through the console program. The connection settings reach it as WINSCP_ environment
/// entries, which the script names as $WINSCP_HOST$ and so on; the password and pass phrase go no other way.
class TWinSCPAction : public TJQExecuteAbstractAction {
    QUILLAX_CLASS(TWinSCPAction, TJQExecuteAbstractAction);

public:
    TWinSCPAction();

    TStrings Arguments; ///< One a line, $1$, $2$ ... in the script.
    TWinSCPScriptSource Source = TWinSCPScriptSource::ssScript;
    QString Script;
    QString ScriptFile;
    QString UserName;
    QString HostName;
    int Port = 21;
    TWinSCPProtocol Protocol = TWinSCPProtocol::FTP;
    bool Passive = true;
    QString Password;
    QString LocalDirectory;
    QString RemoteDirectory;
    QString HostKey;
    QString PrivateKeyFile;
    QString ClientCertificateFile;
    QString ServerCertificate; ///< The server certificate's fingerprint.
    QString PassPhrase;

    QString GetFormattedDescription() const override;

protected:
    bool GetCommandLine(TCommandLine& commandLine) override;
    QString GetExecutable() override;
    bool LogWithGroups() const override { return false; }
    TStringList GetOwnEnvironment() override { return FRunEnvironment; }
    void OnStdOutData(IProcess& process, const QString& text) override;
    void OnStdErrData(IProcess& process, const QString& text) override;
    void AfterExecute(bool result) override;
    bool Validate(TJQActionValidationError&) override { return true; }

private:
    bool BuildCommandLine(TCommandLine& commandLine);
    void SetRunEnvironment();
    void SetEntry(const QString& name, const QString& value) { FRunEnvironment.SetValue(name, value); }
    QString ScriptText();
    void WriteScript(const QString& text) const;
    bool AddScriptArguments(TCommandLine& commandLine);
    void CleanUp();
    /// The program's output with this run's password and pass phrase hidden, should it print them.
    QString WithoutCredentials(QString text) const;

    QString FScriptPath;         ///< Of this run.
    TStringList FRunEnvironment; ///< The WINSCP_ entries of this run, never stored.
};

} // namespace Quillax
