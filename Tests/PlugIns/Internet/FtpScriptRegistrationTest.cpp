#include "Core/ActionBase/Action.h"
#include "Core/ActionBase/ActionService.h"
#include "Core/Object/SerializationRegistry.h"
#include "Support/Run.h"

namespace Quillax::Test {
namespace {

const TClassInfo& ScriptedFtpAction()
{
    const TClassInfo* type = TSerializationRegistry::FindClass("action.ftp.script");
    if (!type)
        throw Exception("The scripted FTP action is not registered");
    return *type;
}

// RegistrationTest.cpp checks its place in the palette, after the SFTP actions.

TEST(InternetPackage, RegistersTheScriptedFtpActionWithItsItemsAndNoPagesForAConsole)
{
    UseCore();
    UsePackage("JQInternetActions");
    EXPECT_EQ(ScriptedFtpAction().ActionName, "FTP Client (DEPRECATED)");
    for (const char* item :
         {"ftp.script.getcurrentdir", "ftp.script.changedir", "ftp.script.changeup", "ftp.script.listdir",
          "ftp.script.makedir", "ftp.script.deletedir", "ftp.script.filesize", "ftp.script.deltefile",
          "ftp.script.renamefile", "ftp.script.uploadfile", "ftp.script.downloadfile"})
        EXPECT_TRUE(TSerializationRegistry::FindClass(item)) << item;
    EXPECT_TRUE(ActionService()->GetActionPropertyPages(ScriptedFtpAction()).empty());
}

TEST(InternetPackage, GivesTheScriptedFtpActionAPictureAndFourPagesInAStudio)
{
    UseStudio();
    UsePackage("JQInternetActions");
    EXPECT_GE(ActionService()->GetImageIndexByClass(ScriptedFtpAction()), 0);
    EXPECT_EQ(ActionService()->GetActionPropertyPages(ScriptedFtpAction()).size(), 4u);
}

} // namespace
} // namespace Quillax::Test
