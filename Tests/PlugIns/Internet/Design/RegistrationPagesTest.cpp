/*
 * Checks which property pages the internet package registers for its action classes, and in which
 * tab order. The expected lists are compared whole through TabsOf, so an added, renamed or moved
 * page makes the test fail. No action is created: the class descriptions are enough.
 */
#include "PageTabs.h"

#include "Core/ActionBase/ActionService.h"
#include "PlugIns/Internet/Ftp/Actions/FtpConnectionAction.h"
#include "PlugIns/Internet/Ftp/Actions/FtpUploadFileAction.h"
#include "PlugIns/Internet/Ftp/Actions/FtpWaitForFileAction.h"
#include "PlugIns/Internet/Http/HttpGetAction.h"
#include "PlugIns/Internet/Icq/IcqAction.h"
#include "PlugIns/Internet/Telnet/TelnetClientAction.h"
#include "Support/Host.h"
#include "Support/Widgets/User.h"

namespace Quillax::Test {
namespace {

TEST(InternetPackage, GivesAStudioThePagesOfEachActionInTabOrder)
{
    UseWidgets();
    // The pages belong to the package, so it has to be loaded before the first question.
    UsePackage("JQInternetActions");
    EXPECT_EQ(TabsOf(TJQInetHTTPGetAction::StaticClassInfo()), (QStringList{"HTTP Get File", "HTTP Proxy"}));
    EXPECT_EQ(TabsOf(TTelnetClientAction::StaticClassInfo()), (QStringList{"Options", "Script"}));
    EXPECT_EQ(TabsOf(TICQAction::StaticClassInfo()), QStringList{"Send ICQ Message"});
    EXPECT_EQ(TabsOf(TFTPConnectionAction::StaticClassInfo()),
              (QStringList{"FTP Connection", "Server && Authentication", "FTP Proxy"}));
    EXPECT_EQ(TabsOf(TFTPUploadFileAction::StaticClassInfo()), (QStringList{"Upload file", "Update Options"}));
    EXPECT_EQ(TabsOf(TFTPWaitForFileAction::StaticClassInfo()), (QStringList{"Wait For File", "Wait Options"}));
    // An index below zero would mean that the class has no image.
    for (const auto* type : {&TJQInetHTTPGetAction::StaticClassInfo(), &TTelnetClientAction::StaticClassInfo(),
                             &TICQAction::StaticClassInfo()})
        EXPECT_GE(ActionService()->GetImageIndexByClass(*type), 0) << type->Name;
}

} // namespace
} // namespace Quillax::Test
