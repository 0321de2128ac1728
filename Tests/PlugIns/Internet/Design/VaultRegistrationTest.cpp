/*
 * Loads the internet package into the studio's services and compares the names, order and property
 * pages of the actions whose serialized name contains "winscp" or "getsecret" with a fixed list,
 * then looks for the WinSCP options page.
 */
#include "PageTabs.h"

#include "Core/ActionBase/Action.h"
#include "Core/ActionBase/ActionService.h"
#include "Support/Run.h"
#include "Support/Widgets/PageHost.h"

namespace Quillax::Test {
namespace {

TEST(InternetRegistration, GivesWinSCPAndTheVaultsPicturesAndPagesInTheirOrder)
{
    UseWidgets();
    UseStudio();
    UsePackage("JQInternetActions");
    QStringList mine;
    // `mine` grows in the order of this walk, so the ElementsAre below pins the order of
    // registration as well as the names and pages.
    for (const TBuildActionCategory& category : ActionService()->GetCategories())
        for (const auto& type : category.Actions)
            if (type->ActionClass->SerializeName.contains("winscp") ||
                type->ActionClass->SerializeName.contains("getsecret")) {
                EXPECT_EQ(category.Name, "Internet");
                EXPECT_GE(ActionService()->GetImageIndexByClass(*type->ActionClass), 0) << type->ActionClass->Name;
                mine.append(type->ActionClass->ActionName + ": " + TabsOf(*type->ActionClass).join(", "));
            }
    EXPECT_THAT(mine, ElementsAre("WinSCP Run Script: WinSCP, Script",
                                  "Azure Key Vault - Get Secret: Get Secret, "
                                  "Authentication",
                                  "AWS Secret Manager - Get Secret: Get Secret, Authentication",
                                  "HashiCorp Vault - Get Secret: Get Secret, Authentication"));

    bool hasOptions = false;
    for (int index = 0; index < OptionsService()->GetOptionInfoCount(); ++index)
        if (const auto info = OptionsService()->GetOptionInfo(index); info->Name == "Internet\\WinSCP Options") {
            // The expectations in this branch run only on a match; without the flag, a page that
            // was not registered would let the test pass.
            hasOptions = true;
            EXPECT_EQ(info->PageClasses.size(), 1u);
            EXPECT_EQ(info->PageClasses[0]()->GetPageName(), "WinSCP");
        }
    EXPECT_TRUE(hasOptions);
}

} // namespace
} // namespace Quillax::Test
