#include "PlugIns/Internet/Design/Registration.h"

#include "Core/Application/PackageEntry.h"

QUILLAX_PACKAGE_DESIGN(context)
{
    using namespace Quillax;
    // Option pages: e-mail, FTP, WinSCP.
    RegisterEmailOptionsPage();
    RegisterFtpOptionPages();
    RegisterWinSCPOptionPage();
    // Property pages, in the order of the palette: e-mail, HTTP download, telnet, ICQ, news, the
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
