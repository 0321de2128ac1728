/*
 * Pages of the text actions are operated through their controls, and the tests check captions,
 * enabled states and the properties that Write stores. What one page shows can depend on choices
 * made on another page of the same action, so tests switch pages between clicks. The remaining
 * cases cover stored values that must be converted, kept in pairs or left alone.
 */
#include "Core/ActionBase/Action.h"
#include "Support/Run.h"
#include "Support/Widgets/PageHost.h"

namespace Quillax::Test {
namespace {

class TextPages : public testing::Test {
protected:
    // This runs before each test body, and so before Prepare loads an action whose pages are
    // needed.
    void SetUp() override { UseWidgets(); }
};

TEST_F(TextPages, TheReplacePageFollowsTheFindPage)
{
    auto run = Prepare(Action("action.text.find", {{"ReplacementMode", "trDestinationFile"}}));
    TPageHost pages(run.Find());
    EXPECT_FALSE(IsEnabled(pages, "chkSubstitute"));
    Click(pages, "chkWildcards");
    Click(pages, "rbVariable");
    // The find page is set first and the replace page read only after switching to it: wildcards
    // enable substitution, and a variable as source changes the caption.
    pages.setCurrentIndex(1);
    EXPECT_TRUE(IsEnabled(pages, "chkSubstitute"));
    EXPECT_EQ(TextOf(pages, "rbOriginal"), "Replace text and write back to variable");

    pages.setCurrentIndex(0);
    Click(pages, "rbFileSet");
    pages.setCurrentIndex(1);
    // The stored mode is trDestinationFile, but with a file set as source the single destination
    // file is not available.
    EXPECT_FALSE(IsEnabled(pages, "edtDestinationFile"));
    pages.setCurrentIndex(2);
    EXPECT_TRUE(IsEnabled(pages, "rbCountAll"));
    EXPECT_EQ(TextOf(pages, "rbFailOnLess"), "Fail if there is LESS than");
}

TEST_F(TextPages, ChangingTheTypeOfAnIniValueConvertsIt)
{
    auto run = Prepare(Action("action.ini.read", {{"DefaultValue", " TRUE"}, {"ExpandVariablesInValue", true}}));
    TPageHost pages(run.Find());
    // Each row converts what the row before it left, so the order matters. " TRUE" becomes "True",
    // then "1", and stays "1" as a string; back as a Boolean, "1" counts as "False", which then
    // turns into "0".
    for (const auto& [button, value] : {std::pair{"rbBoolean", "True"},
                                        {"rbInteger", "1"},
                                        {"rbString", "1"},
                                        {"rbBoolean", "False"},
                                        {"rbString", "False"},
                                        {"rbInteger", "0"}}) {
        Click(pages, button);
        pages.Write();
        EXPECT_EQ(run.Property("DefaultValue"), value) << button;
    }
    EXPECT_EQ(run.Property("ExpandVariablesInValue"), "False");
}

TEST_F(TextPages, TheGridKeepsEachVariableWithItsType)
{
    // Names and types are paired by line. "Gone" is no existing variable and must drop out
    // together with its Boolean; if only the name went, AAB would inherit the wrong type.
    auto run =
        Prepare(Variable("AAA"), Variable("AAB"),
                Action("action.variables.load", {{"Variables", "Gone\nAAB"}, {"VariableTypes", "Boolean\nInteger"}}));
    TPageHost pages(run.Find());
    ToggleItem(pages, "gvVars", "AAA");
    EXPECT_EQ(TextOf(pages, "lblSelected"), "2 variables selected");
    pages.Write();
    EXPECT_THAT(SplitLines(run.Property("Variables")), ElementsAre("AAA", "AAB"));
    EXPECT_THAT(SplitLines(run.Property("VariableTypes")), ElementsAre("String", "Integer"));
}

TEST_F(TextPages, AnEmptyCustomSeparatorKeepsTheOldOne)
{
    auto run = Prepare(Action("action.text.getline", {{"LineSepType", "tlsCustom"}, {"CustomLineSepChar", ";"}}));
    TPageHost pages(run.Find());
    Type(pages, "edtCustomChar", "");
    pages.Write();
    // An empty separator is not stored, so the former ";" survives the write.
    EXPECT_EQ(run.Property("CustomLineSepChar"), ";");
}

} // namespace
} // namespace Quillax::Test
