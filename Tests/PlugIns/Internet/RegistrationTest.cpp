/*
 * Loads the Internet package and compares what it registered with the application's services
 * against a fixed table. InternetActions() reads the class names back from the action service, and
 * the test calls it twice: after the first load, and after a copy of the package was loaded too.
 * The order of the table counts, so a new action must be entered at the place where the package
 * registers it.
 */
#include "Core/ActionBase/Action.h"
#include "Core/ActionBase/ActionService.h"
#include "Core/Options/OptionsService.h"
#include "Support/Folders.h"
#include "Support/Run.h"

#include <filesystem>

namespace Quillax::Test {
namespace {

/// The package's action classes, all 47, in the order of their registration.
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

// Collects names from every category called "Internet", in the order the service returns them.
// Without such a category the list is empty, and the comparison with the table fails.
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
    // The core comes first, because the package registers with its services.
    UseCore();
    UsePackage("JQInternetActions");
    const QStringList registered = InternetActions();
    // Guards the table itself, so that an entry lost or added by mistake is told apart from a
    // change in the package.
    ASSERT_EQ(ActionClasses.size(), 47);
    // Joined into one text with a name per line, so that a failure shows where the two lists part.
    EXPECT_EQ(registered.join(u'\n'), ActionClasses.join(u'\n'));
    // This goes through all categories, not just the package's own.
    for (const TBuildActionCategory& category : ActionService()->GetCategories())
        for (const auto& type : category.Actions)
            EXPECT_TRUE(ActionService()->GetActionPropertyPages(*type->ActionClass).empty()) << type->ActionClass->Name;
    QStringList options;
    for (int index = 0; index < OptionsService()->GetOptionInfoCount(); ++index) {
        const auto info = OptionsService()->GetOptionInfo(index);
        if (info->OptionClass->Name.startsWith(u"TJQEmail") || info->OptionClass->Name.startsWith(u"TJQFTP") ||
            info->OptionClass->Name.startsWith(u"TWinSCP")) {
            // Collected by prefix rather than by full name, so an unexpected further class such as
            // a second TJQFTP one would make the comparison below fail.
            options.append(info->OptionClass->Name);
            EXPECT_TRUE(info->PageClasses.empty()) << info->OptionClass->Name;
        }
    }
    EXPECT_EQ(options, QStringList({"TJQEmailOptions", "TJQFTPOptions", "TWinSCPOptions"}));

    // A second copy of the package registers nothing more.
    const TScratchFolder folder;
    // The copy is a file of its own under another path; loading the first path again could simply
    // give back the library that is already there.
    std::filesystem::copy_file(BuildPath("bin/JQInternetActions.bpl").toStdString(),
                               (folder / "JQInternetActions.bpl").toStdString());
    UsePackage(folder / "JQInternetActions.bpl");
    // Compared with the list from before the copy, so a doubled entry shows as well as a lost or
    // moved one.
    EXPECT_EQ(InternetActions(), registered);
}

} // namespace
} // namespace Quillax::Test
