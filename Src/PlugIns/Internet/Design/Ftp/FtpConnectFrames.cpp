// The pages of the FTP connect action and the page of the global FTP options.

#include "PlugIns/Internet/Design/Ftp/FtpPageParts.h"
#include "PlugIns/Internet/Design/Registration.h"
#include "PlugIns/Internet/Ftp/Actions/FtpConnectionAction.h"
#include "PlugIns/Internet/Ftp/Options/FtpOptions.h"

namespace Quillax {

namespace {

using TConnect = TFTPConnectionAction;

class TFTPConnectFrame : public TActionPage {
public:
    TFTPConnectFrame() : TActionPage("FTP Connection")
    {
        Group("Connection name");
        auto& name = Edit("edtConnection", {&TConnect::GetFTPConnectionName, &TConnect::SetFTPConnectionName});

        Group("FTP options");
        auto& type = DropDown("cboConnectionType", &TConnect::UseSSL, {"FTP", "FTPS (SSL)"}).Label("Connection Type :");
        CheckBox("chkPassive", "Passive", &TConnect::Passive);
        CheckBox("chkDetailedLogging", "Detailed FTP logging", &TConnect::DetailedLogging);
        CheckBox("chkEnableKeepAlives", "Enable keep alives", &TConnect::EnableKeepAlives);
        CheckBox("chkUseHOST", "Use HOST command", &TConnect::UseHOST);
        CheckBox("chkUseEPSV", "Use EPSV/EPRT", &TConnect::UseEPSV);
        RadioGroup(&TConnect::TransferType, {{"optAscii", "ASCII transfer mode", TFtpTransferType::Ascii},
                                             {"optBinary", "Binary transfer mode", TFtpTransferType::Binary}});

        Group("FTPS options");
        Panel("pnlSSLOptions").EnabledBy(type.Is(true));
        using V = TFtpTlsVersion;
        CheckBox("chkTLS1", "TLS v1", Member(&TConnect::AllowedTLSVersions, V::tlsV1)).Label("TLS Versions :");
        CheckBox("chkTLS11", "TLS v1.1", Member(&TConnect::AllowedTLSVersions, V::tlsV1_1)).Beside();
        CheckBox("chkTLS12", "TLS v1.2", Member(&TConnect::AllowedTLSVersions, V::tlsV1_2)).Beside();
        DropDown("cboTLSMode", &TConnect::TLSMode, {"ImplicitTLS", "ExplicitTLS", "RequireTLS"}).Label("TLS Mode :");
        Edit("txtCiphers", &TConnect::SSLCipherList).Label("Ciphers :");
        CheckBox("chkAllowSelfSignedCert", "Accept Self Signed Certificates", &TConnect::AllowSelfSignedCertificate);
        CheckBox("chkEncryptDataChannel", "Encrypt Data Channel", &TConnect::EncryptDataChannel);
        CheckBox("chkLogSSLNeg", "Log SSL Negotiations", &TConnect::LogSSLNegotiation);
        EndPanel();

        AfterRead([this, &name] { FNameAsRead = name.Text(); });
        Check(
            [this, &name]() -> QString {
                const QString trimmed = name.Text().trimmed();
                name.SetText(trimmed);
                if (trimmed.isEmpty())
                    return "Please specify a connection name.";
                if (trimmed.compare(FNameAsRead, Qt::CaseInsensitive) != 0)
                    for (const QString& other : FtpConnectionNames())
                        if (other.compare(trimmed, Qt::CaseInsensitive) == 0)
                            return "Please specify a different connection name \r\nbecause that name is already being used";
                return {};
            },
            TMessageIcon::Warning);
    }

private:
    QString FNameAsRead;
};

/// Host, port and login, which show the global options while the action uses them.
class TFTPServerFrame : public TActionPage {
public:
    TFTPServerFrame() : TActionPage("Server && Authentication")
    {
        const TWhen own = ServerLoginControls(*this, {.UseGlobal = &TConnect::UseGlobalOpt,
                                                      .Host = {&TConnect::GetFTPHost, &TConnect::SetFTPHost},
                                                      .Port = {&TConnect::GetFTPPort, &TConnect::SetFTPPort},
                                                      .User = {&TConnect::GetUserID, &TConnect::SetUserID},
                                                      .Password = {&TConnect::GetPassword, &TConnect::SetPassword}});
        FileEdit("txtCertFile", &TConnect::ClientCertificateFile, "Select File", "Certificate Files (*.pem)|*.pem")
            .Label("Certificate File :")
            .EnabledBy(own);
        Password("txtCertPassword", &TConnect::ClientCertificatePassword).Label("Cert Password :").EnabledBy(own);
    }
};

class TFTPNewProxyFrame : public TInternetProxyFrame {
public:
    TFTPNewProxyFrame()
        : TInternetProxyFrame("FTP Proxy", {.UseProxy = &TConnect::UseProxy,
                                            .Server = &TConnect::ProxyServer,
                                            .Port = &TConnect::ProxyPort,
                                            .User = &TConnect::ProxyUsername,
                                            .Password = &TConnect::ProxyCookie,
                                            .ProxyType = &TConnect::ProxyType})
    {
        setObjectName("FTPNewProxy");
    }
};

class TFTPGlobalOptionsFrame : public TOptionsPage {
public:
    TFTPGlobalOptionsFrame() : TOptionsPage("FTP Options")
    {
        using T = TJQFTPOptions;
        Group("FTP server");
        Edit("txtHost", {&T::GetFTPServer, &T::SetFTPServer}).Label("Host :").Hint("FTP Host");
        // The options page once took six digits; a port is 0 to 65535.
        SpinEdit("spPort", {&T::GetFTPPort, &T::SetFTPPort}, 0, 65535).Label("Port :").SetNumber(21);
        Group("Authentication");
        Edit("txtUser", {&T::GetFTPUser, &T::SetFTPUser}).Label("User :").Hint("User Name");
        Password("txtPassword", {&T::GetFTPPassword, &T::SetFTPPassword}).Label("Password :");
    }
};

} // namespace

void RegisterFtpOptionPages()
{
    OptionsService()->RegisterOptionPage(TJQFTPOptions::StaticClassInfo(), OptionPageClasses<TFTPGlobalOptionsFrame>());
}

void RegisterFtpConnectPages()
{
    RegisterPages<TFTPConnectionAction, TFTPConnectFrame, TFTPServerFrame, TFTPNewProxyFrame>();
}

} // namespace Quillax
