#include "Core/ActionBase/ActionService.h"
#include "Core/Options/OptionsService.h"
#include "PlugIns/CDBurner2/Options/CDOptions.h"
#include "Support/Host.h"
#include "Support/Run.h"

namespace Quillax::Test {
namespace {

std::vector<const TClassInfo*> RegisteredClasses()
{
    struct TListener : TObject, IActionRegistrationNotifier {
        void ActionTypeRegistered(const TJQActionTypeData& type) override { Classes.push_back(type.ActionClass); }
        void ActionTypeRemoved(const QString&) override {}

        std::vector<const TClassInfo*> Classes;
    };
    UseCore();
    const auto listener = Create<TListener>();
    ActionService()->AddRegistrationNotifier(listener, false);
    UsePackage("JQCDburner");
    return listener->Classes;
}

TEST(DiscPackage, RegistersItsFiveActionsInOrderWithTheOptionsAndNoPagesForAConsole)
{
    QStringList names;
    for (const TClassInfo* type : RegisteredClasses()) {
        names << type->SerializeName;
        EXPECT_TRUE(ActionService()->GetActionPropertyPages(*type).empty()) << type->Name;
    }
    EXPECT_EQ(names, QStringList({"action.burner.burn", "action.iso.create", "action.burner.burniso",
                                  "action.burner.checkready", "action.cd-dvd.erase"}));
    const auto options = CDOptions();
    ASSERT_TRUE(options);
    EXPECT_EQ(options->GetOptionsName(), "CD/DVD Burning");
    EXPECT_EQ(options->DefaultMaxImageSize, 640);
}

TEST(DiscPackage, GivesAStudioPicturesAndPages)
{
    UseStudio();
    const std::vector<int> pageCounts{2, 2, 1, 1, 1};
    const auto classes = RegisteredClasses();
    ASSERT_EQ(classes.size(), pageCounts.size());
    for (std::size_t index = 0; index < classes.size(); ++index) {
        EXPECT_GE(ActionService()->GetImageIndexByClass(*classes[index]), 0) << classes[index]->Name;
        EXPECT_EQ(ActionService()->GetActionPropertyPages(*classes[index]).size(), pageCounts[index])
            << classes[index]->Name;
    }
    EXPECT_FALSE(OptionsService()->GetOptionInfoFor(*CDOptions())->PageClasses.empty());
}

TEST(DiscActions, DescribeThemselvesAndValidateTheirSettings)
{
    const auto run = Prepare(
        Action("action.burner.burn", {{"UseFileSet", true}, {"CDBurner", "d"}, {"FileSetName", "S"}}).Named("A"),
        Action("action.iso.create").Named("B"),
        Action("action.burner.burniso", {{"CDBurner", "d"}, {"ISOFile", "x.iso"}}).Named("C"));
    EXPECT_EQ(run.Property("MaxImageSize", "A"), "640");
    const QStringList problems = run.Validate();
    EXPECT_THAT(problems.join(u'\n'), HasText("A ISO file has not been selected"));
    EXPECT_THAT(problems.join(u'\n'), HasText("No files have been specified"));
    EXPECT_THAT(problems.join(u'\n'), Not(HasText("A CD/DVD Burner has not been selected")));
}

} // namespace
} // namespace Quillax::Test
