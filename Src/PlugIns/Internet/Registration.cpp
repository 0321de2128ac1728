// The entry of the package.

#include "Core/ActionBase/ActionService.h"
#include "Core/Application/PackageEntry.h"
#include "Core/Interfaces/Scripting.h"
#include "Core/Object/SerializationRegistry.h"
#include "PlugIns/Internet/Ftp/Actions/FtpConnectionAction.h"
#include "PlugIns/Internet/Ftp/Actions/FtpDirectoryActions.h"
#include "PlugIns/Internet/Ftp/Actions/FtpDownloadFileAction.h"
#include "PlugIns/Internet/Ftp/Actions/FtpFileActions.h"
#include "PlugIns/Internet/Ftp/Actions/FtpSessionActions.h"
#include "PlugIns/Internet/Ftp/Actions/FtpUploadFileAction.h"
#include "PlugIns/Internet/Ftp/Actions/FtpWaitForFileAction.h"
#include "PlugIns/Internet/Ftp/Mirror/FtpMirrorAction.h"
#include "PlugIns/Internet/Ftp/Options/FtpOptions.h"
#include "PlugIns/Internet/Ftp/Script/FtpScriptAction.h"
#include "PlugIns/Internet/Ftp/Script/FtpScriptItems.h"
#include "PlugIns/Internet/Http/HttpGetAction.h"
#include "PlugIns/Internet/Icq/IcqAction.h"
#include "PlugIns/Internet/Mail/EmailAction.h"
#include "PlugIns/Internet/Mail/EmailOptions.h"
#include "PlugIns/Internet/News/NNTPAction.h"
#include "PlugIns/Internet/Sftp/ConnectAction.h"
#include "PlugIns/Internet/Sftp/DisconnectAction.h"
#include "PlugIns/Internet/Sftp/DownloadActions.h"
#include "PlugIns/Internet/Sftp/FileAttributesAction.h"
#include "PlugIns/Internet/Sftp/RemoteFileActions.h"
#include "PlugIns/Internet/Sftp/RemoteQueryActions.h"
#include "PlugIns/Internet/Sftp/UploadActions.h"
#include "PlugIns/Internet/Telnet/TelnetClientAction.h"
#include "PlugIns/Internet/Vaults/AwsGetSecretAction.h"
#include "PlugIns/Internet/Vaults/AzureGetSecretAction.h"
#include "PlugIns/Internet/Vaults/HashiCorpGetSecretAction.h"
#include "PlugIns/Internet/WinScp/WinSCPAction.h"
#include "PlugIns/Internet/WinScp/WinSCPOptions.h"

namespace Quillax {

namespace {

// Puts an action into the "Internet" category under the given icon name. The order of the calls
// matters, as it sets the action's place in the palette, so a new action goes in where it should
// appear, not simply at the end.
template <class TAction>
void Register(const char* iconName)
{
    ActionService()->RegisterAction<TAction>("Internet", iconName);
}

// Makes names available to scripts. The two em constants are plain numbers written here, so a
// change to the values they stand for must be repeated by hand, while the TLS names come from the
// enum's own type information.
void RegisterEmailConstants()
{
    const TRef<ICoreScriptingService> scripting = CoreScriptingService();
    scripting->RegisterConstant("emNormal", 0);
    scripting->RegisterConstant("emIndividual", 1);
    scripting->RegisterEnumConstants(EnumInfo<TIdUseTLS>());
}

// Called from the middle of RegisterActions, so these actions appear as one block between the news
// action and WinSCP. TFTPAction is not part of the block: RegisterActions adds it after the SFTP
// actions.
void RegisterFtpActions()
{
    Register<TFTPConnectionAction>("FTPCONNECT");
    Register<TFTPUploadFileAction>("FTPUPLOAD");
    Register<TFTPDownloadFileAction>("FTPDOWNLOAD");
    Register<TFTPChangeDirAction>("FTPCHANGEDIR");
    Register<TFTPChangeUpAction>("FTPCHANGEUP");
    Register<TFTPGetRemoteDirAction>("FTPGETDIR");
    Register<TFTPListDirAction>("FTPLISTDIR");
    Register<TFTPGetFileSizeAction>("FTPGETSIZE");
    Register<TFTPCreateDirAction>("FTPCREATEDIR");
    Register<TFTPDeleteDirAction>("FTPDELETEDIR");
    Register<TFTPDeleteFileAction>("FTPDELETEFILE");
    Register<TFTPRenameFileAction>("FTPRENAMEFILE");
    Register<TFTPNoopAction>("FTPNOOP");
    Register<TFTPCheckIfConnectedAction>("FTPIFCONNECTED");
    Register<TFTPDisconnectAction>("FTPDISCONNECT");
    Register<TFTPWaitForFileAction>("FTPWAIT");
    Register<TFTPSendCMDAction>("FTPSENDCMD");
    Register<TFTPMirrorAction>("FTPMIRROR");
}

// Also one block in the palette, placed after the vault actions. Unlike the FTP actions, which
// each name an icon of their own, these share a single one.
void RegisterSftpActions()
{
    constexpr char icon[] = "SFTP2";
    Register<TSFTPConnectAction>(icon);
    Register<TSFTPDisconnectAction>(icon);
    Register<TSFTPCheckIfConnectedAction>(icon);
    Register<TSFTPCreateDirectoryAction>(icon);
    Register<TSFTPUploadFilesetAction>(icon);
    Register<TSFTPUploadFileAction>(icon);
    Register<TSFTPUploadFilesAction>(icon);
    Register<TSFTPDownloadFileAction>(icon);
    Register<TSFTPDownloadFilesAction>(icon);
    Register<TSFTPRemoveFileAction>(icon);
    Register<TSFTPRemoveFilesAction>(icon);
    Register<TSFTPRenameFileAction>(icon);
    Register<TSFTPListFilesAction>(icon);
    Register<TSFTPQueryAvailableSpaceAction>(icon);
    Register<TSFTPQueryHomeDirectoryAction>(icon);
    Register<TSFTPCopyRemoteFileAction>(icon);
    Register<TSFTPRemoveDirectoryAction>(icon);
    Register<TSFTPFileAttributesAction>(icon);
    Register<TSFTPCreateSymlinkAction>(icon);
}

/// In the order in which the palette shows them.
void RegisterActions()
{
    Register<TEmailAction>("JQEMAIL");
    // These classes are not actions and get no palette entry; they go to the serialization
    // registry instead. The same holds for the Telnet script item and the FTP retry and logging
    // options below.
    TSerializationRegistry::RegisterClasses<TJQEmailAddress, TJQAddressList>();
    RegisterEmailConstants();
    RegisterEmailOptions();
    Register<TJQInetHTTPGetAction>("JQHTTP");
    Register<TTelnetClientAction>("JQTELNET");
    TSerializationRegistry::RegisterClasses<TTelnetScriptItem>();
    Register<TICQAction>("HICQ");
    Register<TJQNNTPAction>("HNNTP");
    RegisterFtpActions();
    Register<TWinSCPAction>("WINSCP");
    Register<TAzureKVGetSecretAction>("AZUREKV");
    Register<TAWSGetSecretAction>("AWSSECRET");
    Register<THashiCorpVaultGetSecretAction>("HASHICORP");
    TSerializationRegistry::RegisterClasses<TFTPRetryOptions, TFTPLoggingOptions>();
    RegisterSftpActions();
    // The mirror action itself is registered in RegisterFtpActions; only the script names of its
    // operations are added here.
    CoreScriptingService()->RegisterEnumConstants(EnumInfo<TFTPMirrorOperation>());
    // Registered ahead of TFTPAction, the script action that follows.
    RegisterFtpScriptItems();
    Register<TFTPAction>("JQFTP");
    RegisterFTPOptions();
    RegisterWinSCPOptions();
}

} // namespace
} // namespace Quillax

// Runs the registrations first and then the design step, which gets the package's context and
// name. The macro stands outside the namespace, hence the qualified calls; RegisterActions can
// still be reached through Quillax although it sits in an unnamed namespace, but only from within
// this source file.
QUILLAX_PACKAGE(context)
{
    Quillax::RegisterActions();
    Quillax::RegisterDesign(context, "JQInternetActions");
}
