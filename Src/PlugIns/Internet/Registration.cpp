// The entry of the package. Each step names the unit that performs it; a unit's function registers its rows of the
// action table in table order.

#include "Core/Application/PackageEntry.h"
#include "PlugIns/Internet/Ftp/FtpRegistration.h"
#include "PlugIns/Internet/Registration.h"

QUILLAX_PACKAGE(context)
{
    using namespace Quillax;
    // 1. E-mail: the action, the address classes, their script members and constants, and in a studio its editors.
    // 2. E-mail options.
    // 3. HTTP download.
    // 4. Telnet.
    // 5. ICQ, news, the named-connection FTP actions, WinSCP and the three vaults.
    RegisterFtpConnectionActions();
    // 6. The stored option sub-objects of the FTP mirror.
    RegisterFtpMirrorOptionClasses();
    // 7. The SFTP actions.
    // 8. The mirror's direction constants.
    RegisterFtpMirrorConstants();
    // 9. The scripted FTP action with its items and pages.
    // 10. FTP options.
    RegisterFtpOptions();
    // 11. WinSCP options.
    // 12. In a studio, the option pages and property pages.
    RegisterDesign(context, "JQInternetActions");
}
