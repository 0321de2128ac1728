// The entry of the package. Each step names the unit that performs it; a unit's function registers its rows of the
// action table in table order.

#include "Core/Application/PackageEntry.h"
#include "Core/Object/SerializationRegistry.h"
#include "PlugIns/Internet/Ftp/FtpRegistration.h"
#include "PlugIns/Internet/Ftp/Script/FtpScriptAction.h"
#include "PlugIns/Internet/Http/HttpGetAction.h"
#include "PlugIns/Internet/Icq/IcqAction.h"
#include "PlugIns/Internet/Mail/EmailOptions.h"
#include "PlugIns/Internet/Mail/MailRegistration.h"
#include "PlugIns/Internet/Registration.h"
#include "PlugIns/Internet/Sftp/Registration.h"
#include "PlugIns/Internet/Telnet/TelnetClientAction.h"
#include "PlugIns/Internet/Vaults/AwsGetSecretAction.h"
#include "PlugIns/Internet/Vaults/AzureGetSecretAction.h"
#include "PlugIns/Internet/Vaults/HashiCorpGetSecretAction.h"
#include "PlugIns/Internet/WinScp/WinSCPAction.h"
#include "PlugIns/Internet/WinScp/WinSCPOptions.h"

QUILLAX_PACKAGE(context)
{
    using namespace Quillax;
    // 1. E-mail: the action, the address classes, their script members and constants; a studio's editors come with
    // its pages.
    RegisterEmailActions();
    // 2. E-mail options.
    RegisterEmailOptions();
    // 3. HTTP download.
    RegisterInternetAction<TJQInetHTTPGetAction>("JQHTTP");
    // 4. Telnet.
    RegisterInternetAction<TTelnetClientAction>("JQTELNET");
    TSerializationRegistry::RegisterClasses<TTelnetScriptItem>();
    // 5. ICQ, news, the named-connection FTP actions, WinSCP and the three vaults.
    RegisterInternetAction<TICQAction>("HICQ");
    RegisterNewsAction();
    RegisterFtpConnectionActions();
    RegisterInternetAction<TWinSCPAction>("WINSCP");
    RegisterInternetAction<TAzureKVGetSecretAction>("AZUREKV");
    RegisterInternetAction<TAWSGetSecretAction>("AWSSECRET");
    RegisterInternetAction<THashiCorpVaultGetSecretAction>("HASHICORP");
    // 6. The stored option sub-objects of the FTP mirror.
    RegisterFtpMirrorOptionClasses();
    // 7. The SFTP actions.
    RegisterSftpActions();
    // 8. The mirror's direction constants.
    RegisterFtpMirrorConstants();
    // 9. The scripted FTP action with its items and pages.
    RegisterFtpScriptAction();
    // 10. FTP options.
    RegisterFtpOptions();
    // 11. WinSCP options.
    RegisterWinSCPOptions();
    // 12. In a studio, the option pages and property pages.
    RegisterDesign(context, "JQInternetActions");
}
