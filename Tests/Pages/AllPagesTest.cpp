// Every page of every shipped package. QUILLAX_PAGES narrows that to the classes whose names hold one of its words.

#include "Core/ActionBase/ActionService.h"
#include "Support/Host.h"
#include "Support/Widgets/PageHost.h"

namespace Quillax::Test {

namespace {

// An unset or blank variable lets every class through. Otherwise one matching word is enough, and
// case counts: "Copy Zip" takes each class with either in its name.
bool IsWanted(const TClassInfo& type)
{
    const QStringList words = qEnvironmentVariable("QUILLAX_PAGES").split(u' ', Qt::SkipEmptyParts);
    return words.isEmpty() || std::ranges::any_of(words, [&](auto& word) { return type.Name.contains(word); });
}

} // namespace

TEST(AllPages, KeepUntouchedValuesAndWriteEveryEdit)
{
    UseWidgets();
    UseShippedPackages();

    // Counts the classes checked, so that a filter word matching nothing fails the test instead of
    // passing without a check.
    int walked = 0;
    for (const TBuildActionCategory& category : ActionService()->GetCategories())
        for (const auto& type : category.Actions)
            if (const auto pages = ActionService()->GetActionPropertyPages(*type->ActionClass);
                !pages.empty() && IsWanted(*type->ActionClass)) {
                CheckActionPages(*type->ActionClass, pages);
                ++walked;
            }
    // Options are walked by index and need an existing options object, found by its class, whereas
    // actions are checked from their class alone.
    for (int index = 0; index < OptionsService()->GetOptionInfoCount(); ++index)
        if (const auto info = OptionsService()->GetOptionInfo(index);
            !info->PageClasses.empty() && IsWanted(*info->OptionClass)) {
            CheckOptionPages(*FindOptions(*info->OptionClass), info->PageClasses);
            ++walked;
        }
    EXPECT_GT(walked, 0);
}

} // namespace Quillax::Test
