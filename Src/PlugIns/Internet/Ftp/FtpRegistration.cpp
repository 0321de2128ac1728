/*
 * Announces the FTP plug-in to the rest of the program: its actions, the mirror's option classes,
 * the mirror's direction constants and the global options. Each function forwards to a registry or
 * to another registration function and keeps no state of its own. None of the four calls another,
 * so a caller that wants the whole plug-in has to call them all.
 */
#include "PlugIns/Internet/Ftp/FtpRegistration.h"

#include "PlugIns/Internet/Ftp/Actions/FtpConnectionAction.h"
#include "PlugIns/Internet/Ftp/Actions/FtpDirectoryActions.h"
#include "PlugIns/Internet/Ftp/Actions/FtpDownloadFileAction.h"
#include "PlugIns/Internet/Ftp/Actions/FtpFileActions.h"
#include "PlugIns/Internet/Ftp/Actions/FtpSessionActions.h"
#include "PlugIns/Internet/Ftp/Actions/FtpUploadFileAction.h"
#include "PlugIns/Internet/Ftp/Actions/FtpWaitForFileAction.h"
#include "PlugIns/Internet/Ftp/Mirror/FtpMirrorAction.h"
#include "PlugIns/Internet/Ftp/Options/FtpOptions.h"
#include "PlugIns/Internet/Registration.h"
#include "Core/Interfaces/Scripting.h"
#include "Core/Object/SerializationRegistry.h"

namespace Quillax {

void RegisterFtpConnectionActions()
{
    // Each call ties one action class to its own string. A new action goes in at its place in the
    // palette, since the order of these calls is the order that the header promises.
    RegisterInternetAction<TFTPConnectionAction>("FTPCONNECT");
    RegisterInternetAction<TFTPUploadFileAction>("FTPUPLOAD");
    RegisterInternetAction<TFTPDownloadFileAction>("FTPDOWNLOAD");
    RegisterInternetAction<TFTPChangeDirAction>("FTPCHANGEDIR");
    RegisterInternetAction<TFTPChangeUpAction>("FTPCHANGEUP");
    RegisterInternetAction<TFTPGetRemoteDirAction>("FTPGETDIR");
    RegisterInternetAction<TFTPListDirAction>("FTPLISTDIR");
    RegisterInternetAction<TFTPGetFileSizeAction>("FTPGETSIZE");
    RegisterInternetAction<TFTPCreateDirAction>("FTPCREATEDIR");
    RegisterInternetAction<TFTPDeleteDirAction>("FTPDELETEDIR");
    RegisterInternetAction<TFTPDeleteFileAction>("FTPDELETEFILE");
    RegisterInternetAction<TFTPRenameFileAction>("FTPRENAMEFILE");
    RegisterInternetAction<TFTPNoopAction>("FTPNOOP");
    RegisterInternetAction<TFTPCheckIfConnectedAction>("FTPIFCONNECTED");
    RegisterInternetAction<TFTPDisconnectAction>("FTPDISCONNECT");
    RegisterInternetAction<TFTPWaitForFileAction>("FTPWAIT");
    RegisterInternetAction<TFTPSendCMDAction>("FTPSENDCMD");
    RegisterInternetAction<TFTPMirrorAction>("FTPMIRROR");
}

void RegisterFtpMirrorOptionClasses()
{
    TSerializationRegistry::RegisterClasses<TFTPRetryOptions, TFTPLoggingOptions>();
}

void RegisterFtpMirrorConstants()
{
    // The constants come from the enumeration's own description, so an enumerator added to
    // TFTPMirrorOperation needs no second list here.
    CoreScriptingService()->RegisterEnumConstants(EnumInfo<TFTPMirrorOperation>());
}

void RegisterFtpOptions()
{
    // This is another function, not a recursion: the two names differ in the case of "FTP".
    RegisterFTPOptions();
}

} // namespace Quillax
