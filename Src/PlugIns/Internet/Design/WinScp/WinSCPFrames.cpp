#include "Core/Design/Page.h"
#include "PlugIns/Internet/Design/Registration.h"
#include "PlugIns/Internet/WinScp/WinSCPAction.h"
#include "PlugIns/Internet/WinScp/WinSCPOptions.h"

namespace Quillax {

namespace {

using T = TWinSCPAction;

/// The port a protocol usually has; the WebDAV entries are as the page has always had them.
int DefaultPort(TWinSCPProtocol protocol)
{
    using enum TWinSCPProtocol;
    switch (protocol) {
    case FTPES:
        return 900;
    case SCP:
    case SFTP:
        return 22;
    case S3:
    case HTTPS:
        return 443;
    case HTTP:
        return 80;
    default:
        return 21;
    }
}

QStringList ProtocolNames()
{
    const TEnumInfo& info = EnumInfo<TWinSCPProtocol>();
    QStringList names;
    for (int value = 0; value < info.Count(); ++value)
        names.append(EnumName(TWinSCPProtocol(value)));
    return names;
}

class TWinSCPOptionsFrame : public TOptionsPage {
public:
    TWinSCPOptionsFrame() : TOptionsPage("WinSCP")
    {
        Group("WinSCP Install Location");
        FileEdit("txtWinSCPLocation", {&TWinSCPOptions::GetWinSCPLocation, &TWinSCPOptions::SetWinSCPLocation},
                 "Select WinSCP.com Location", "WinSCP Executable (WinSCP.com)|WinSCP.com")
            .Label("WinSCP.com executable location")
            .ButtonHint("Click to Select File");
    }
};

class TWinSCPActionFrame : public TActionPage {
public:
    TWinSCPActionFrame() : TActionPage("WinSCP")
    {
        using enum TWinSCPProtocol;
        Group("WinSCP");
        auto& protocol = DropDown("cboProtocol", &T::Protocol, ProtocolNames()).Label("Protocol :");
        Guide("$WINSCP_PROTOCOL$");
        Edit("txtHost", &T::HostName).Label("Host :");
        Guide("$WINSCP_HOST$");
        auto& port = Edit("txtPort").Numeric().Label("Port :");
        Bind(
            &T::Port, [&port](int value) { port.SetText(QString::number(value)); },
            [&port] {
                bool isNumber = false;
                const int value = port.Text().toInt(&isNumber);
                return isNumber ? value : 22;
            });
        Guide("$WINSCP_PORT$");
        protocol.OnChange([this, &protocol, &port] {
            const auto chosen = TWinSCPProtocol(protocol.Index());
            if (chosen != Subject<T>().Protocol)
                port.SetText(QString::number(DefaultPort(chosen)));
        });
        Edit("txtUserName", &T::UserName).Label("UserName :");
        Guide("$WINSCP_USER$");
        Password("txtPassword", &T::Password).Label("Password :");
        Guide("$WINSCP_PASSWORD$");
        FolderEdit("txtLocalDirectory", &T::LocalDirectory, "Select Local Directory")
            .Label("Local Directory :")
            .ButtonHint("Select local directory");
        Guide("$WINSCP_LOCALDIR$");
        Edit("txtRemoteDirectory", &T::RemoteDirectory).Label("Remote Directory :");
        Guide("$WINSCP_REMOTEDIR$");

        const TWhen isSsh = protocol.Is(SCP) || protocol.Is(SFTP);
        const TWhen isTls = protocol.Is(FTPS) || protocol.Is(FTPES) || protocol.Is(WEBDAVS);
        Group("SCP/SFTP", "grpSsh");
        Edit("txtHostKey", &T::HostKey).Label("HostKey :").EnabledBy(isSsh);
        Guide("$WINSCP_HOSTKEY$");
        FileEdit("txtPrivateKeyFile", &T::PrivateKeyFile, "Select Private Key File", "All Files (*.*)|*.*", ".*")
            .Label("Private Key :")
            .ButtonHint("Select private key file")
            .EnabledBy(isSsh);
        Guide("$WINSCP_PRIVATEKEY$");
        Group("FTPS/WEBDAVS", "grpTls");
        Edit("txtServerCertificate", &T::ServerCertificate).Label("Server Fingerprint :").EnabledBy(isTls);
        Guide("$WINSCP_CERTIFICATE$");
        FileEdit("txtClientCertificate", &T::ClientCertificateFile, "Select Client CertificateFile",
                 "PFX Files(*.pfx)|*.pfx|P12 Files(*.p12)|*.p12|PEM Files(*.pem)|*.pem|All Files (*.*)|*.*", ".pfx")
            .Label("Client Certificate :")
            .ButtonHint("Select client certificate file")
            .EnabledBy(isTls);
        Guide("$WINSCP_CLIENTCERT$");
        Group("SCP/SFTP/FTPS/WEBDAVS", "grpKeys");
        Password("txtPassphrase", &T::PassPhrase).Label("Passphrase :").EnabledBy(isSsh || isTls);
        Guide("$WINSCP_PASSPHRASE$");
        CheckBox("chkPassive", "Passive", &T::Passive).EnabledBy(protocol.Is(FTP));
        Guide("$WINSCP_PASSIVE$");
        Note("The above fields can be referenced in the script using the $WINSCP_XXX$ format");
    }

private:
    /// The greyed placeholder beside a field.
    void Guide(const QString& placeholder) { Note(placeholder).Beside().Disabled(); }
};

class TWinSCPScriptFrame : public TActionPage {
public:
    TWinSCPScriptFrame() : TActionPage("Script")
    {
        Group("WinSCP Script");
        auto& source = RadioGroup(&T::Source);
        auto& useScript = source.Add("rbUseScript", "Use Script", TWinSCPScriptSource::ssScript);
        auto& useFile = source.Add("rbUseScriptFile", "Use Script File", TWinSCPScriptSource::ssFile);
        FileEdit("txtScriptFile", &T::ScriptFile, "Select WinSCP Script file", "Text Files|*.txt|All Files|*.*")
            .ButtonHint("Select WinSCP script file")
            .EnabledBy(useFile);
        Memo("txtScript", &T::Script).EnabledBy(useScript);
        Group("Arguments");
        Memo("txtArguments", &T::Arguments);
        Note("One per line - these are passed as argments to the script referenced as $1$ $2$ etc").Disabled();
    }
};

} // namespace

void RegisterWinSCPOptionPage()
{
    OptionsService()->RegisterOptionPage(TWinSCPOptions::StaticClassInfo(), OptionPageClasses<TWinSCPOptionsFrame>());
}

void RegisterWinSCPPages()
{
    RegisterPages<TWinSCPAction, TWinSCPActionFrame, TWinSCPScriptFrame>();
}

} // namespace Quillax
