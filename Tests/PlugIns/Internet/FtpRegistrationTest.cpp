#include "Core/ActionBase/Action.h"
#include "Core/ActionBase/ActionService.h"
#include "Core/Options/OptionsService.h"
#include "Support/Run.h"

namespace Quillax::Test {
namespace {

// RegistrationTest.cpp checks the order of the whole table; this checks what the FTP rows bring along.

TEST(InternetPackage, GivesAStudioAPicturePagesAndTheGlobalOptionsForEachFtpAction)
{
    UseStudio();
    UseCore();
    UsePackage("JQInternetActions");
    int ftpActions = 0;
    for (const TBuildActionCategory& category : ActionService()->GetCategories())
        for (const auto& type : category.Actions)
            if (type->ActionClass->SerializeName.startsWith("action.ftp.")) {
                ++ftpActions;
                EXPECT_GE(ActionService()->GetImageIndexByClass(*type->ActionClass), 0) << type->ActionClass->Name;
                EXPECT_FALSE(ActionService()->GetActionPropertyPages(*type->ActionClass).empty())
                    << type->ActionClass->Name;
            }
    EXPECT_GE(ftpActions, 17);
    ASSERT_TRUE(OptionsService()->GetOptions("Internet", "FTP Options"));
    bool hasPage = false;
    for (int index = 0; index < OptionsService()->GetOptionInfoCount(); ++index)
        if (const auto info = OptionsService()->GetOptionInfo(index); info->OptionClass->Name == u"TJQFTPOptions")
            hasPage = !info->PageClasses.empty();
    EXPECT_TRUE(hasPage);
}

} // namespace
} // namespace Quillax::Test
