#include "Core/Actions/Action.h"
#include "Core/Actions/ActionService.h"
#include "Support/Folders.h"
#include "Support/Run.h"

#include <filesystem>

namespace Quillax::Test {
namespace {

/// The package's action classes in the order of their registration. Those whose units the package does not have yet
/// are passed over; the others must come in this order.
const QStringList ActionClasses{
    "TEmailAction",
    "TJQInetHTTPGetAction",
    "TTelnetClientAction",
    "TICQAction",
    "TJQNNTPAction",
    "TFTPConnectionAction",
    "TFTPUploadFileAction",
    "TFTPDownloadFileAction",
    "TFTPChangeDirAction",
    "TFTPChangeUpAction",
    "TFTPGetRemoteDirAction",
    "TFTPListDirAction",
    "TFTPGetFileSizeAction",
    "TFTPCreateDirAction",
    "TFTPDeleteDirAction",
    "TFTPDeleteFileAction",
    "TFTPRenameFileAction",
    "TFTPNoopAction",
    "TFTPCheckIfConnectedAction",
    "TFTPDisconnectAction",
    "TFTPWaitForFileAction",
    "TFTPSendCMDAction",
    "TFTPMirrorAction",
    "TWinSCPAction",
    "TAzureKVGetSecretAction",
    "TAWSGetSecretAction",
    "THashiCorpVaultGetSecretAction",
    "TSFTPConnectAction",
    "TSFTPDisconnectAction",
    "TSFTPCheckIfConnectedAction",
    "TSFTPCreateDirectoryAction",
    "TSFTPUploadFilesetAction",
    "TSFTPUploadFileAction",
    "TSFTPUploadFilesAction",
    "TSFTPDownloadFileAction",
    "TSFTPDownloadFilesAction",
    "TSFTPRemoveFileAction",
    "TSFTPRemoveFilesAction",
    "TSFTPRenameFileAction",
    "TSFTPListFilesAction",
    "TSFTPQueryAvailableSpaceAction",
    "TSFTPQueryHomeDirectoryAction",
    "TSFTPCopyRemoteFileAction",
    "TSFTPRemoveDirectoryAction",
    "TSFTPFileAttributesAction",
    "TSFTPCreateSymlinkAction",
    "TFTPAction",
};

QStringList InternetActions()
{
    QStringList names;
    for (const TBuildActionCategory& category : ActionService()->GetCategories())
        if (category.Name == u"Internet")
            for (const auto& type : category.Actions)
                names.append(type->ActionClass->Name);
    return names;
}

TEST(InternetPackage, RegistersItsActionsInTableOrderOnceAndNoPagesForAConsole)
{
    UseCore();
    UsePackage("JQInternetActions");
    const QStringList registered = InternetActions();
    QStringList expected;
    for (const QString& name : ActionClasses)
        if (registered.contains(name))
            expected.append(name);
    EXPECT_EQ(registered, expected);
    for (const QString required : {"TJQInetHTTPGetAction", "TTelnetClientAction", "TICQAction"})
        EXPECT_TRUE(registered.contains(required)) << required;
    for (const TBuildActionCategory& category : ActionService()->GetCategories())
        for (const auto& type : category.Actions)
            EXPECT_TRUE(ActionService()->GetActionPropertyPages(*type->ActionClass).empty()) << type->ActionClass->Name;

    // A second copy of the package registers nothing more.
    const TScratchFolder folder;
    std::filesystem::copy_file(BuildPath("bin/JQInternetActions.bpl").toStdString(),
                               (folder / "JQInternetActions.bpl").toStdString());
    UsePackage(folder / "JQInternetActions.bpl");
    EXPECT_EQ(InternetActions(), registered);
}

} // namespace
} // namespace Quillax::Test
