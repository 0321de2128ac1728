#include "PlugIns/Internet/Design/Registration.h"
#include "PlugIns/Internet/Design/Sftp/Registration.h"

#include "Core/Application/PackageEntry.h"
#include "PlugIns/Internet/Design/Ftp/FtpDesign.h"
#include "PlugIns/Internet/Design/Ftp/Script/FtpScriptDesign.h"
#include "PlugIns/Internet/Design/Mail/MailDesign.h"

QUILLAX_PACKAGE_DESIGN(context)
{
    using namespace Quillax;
    // Option pages: e-mail, FTP, WinSCP.
    RegisterEmailOptionsPage();
    RegisterFtpOptionPages();
    RegisterWinSCPOptionPage();
    // Property pages, in the order of the package's action table: e-mail, HTTP download, telnet, ICQ, news, the
    // named-connection FTP actions, WinSCP, the vaults, SFTP.
    RegisterMailDesign();
    RegisterHttpDesign();
    RegisterTelnetDesign();
    RegisterIcqDesign();
    RegisterNewsDesign();
    RegisterFtpConnectPages();
    RegisterFtpCommandPages();
    RegisterFtpMirrorPages();
    RegisterWinSCPPages();
    RegisterVaultPages();
    RegisterSftpPages();
    RegisterFtpScriptPages();
}
