/*
 * Runs small projects and checks the log title that their actions report: how variables in it are
 * expanded, that passwords stay masked, and when a title that cannot be expanded leads to a
 * warning. Titles reads the titles out of the start or end records of a finished run, so one title
 * can be compared before and after its action has worked.
 */
#include "Core/Messaging/Messages.h"
#include "Support/Run.h"

namespace Quillax::Test {
namespace {

using testing::ElementsAre;
using testing::Not;

const QString Failed = u"Expanding log title failed : "_s;

template <class TRecord>
QStringList Titles(const TTestRun& run)
{
    QStringList titles;
    for (const TRecord& record : run.Records<TRecord>())
        titles.append(record.ActionLogTitle);
    return titles;
}

TEST(LogTitle, ShowsAtTheEndWhatTheActionChangedAndNeverAPassword)
{
    // The first action changes the variable its own title shows, so its start record says "old"
    // and its end record "new". The second has no title set and reports a generated one.
    const auto run =
        RunActions(Variable("Greeting", "old"), Password("Secret", "hunter2"),
                   Action("action.variable.set", {{"VariableName", "Greeting"}, {"NewValue", "new"}})
                       .Set("ActionLogTitle", "%Greeting% for %Secret%"),
                   Action("action.variable.set", {{"VariableName", "Greeting"}, {"NewValue", "%Secret%"}}));
    ASSERT_THAT(run, Succeeds());
    EXPECT_THAT(Titles<TCoreActionStartMessage>(run),
                ElementsAre("old for *****", "Set Variable Greeting to [ ***** ]"));
    EXPECT_THAT(Titles<TCoreActionEndMessage>(run), ElementsAre("new for *****", "Set Variable Greeting to [ ***** ]"));
    EXPECT_THAT(run.Transcript(), Not(HasText("hunter2")));
    EXPECT_EQ(run.Warnings(), "");
}

/// The title is checked as the action executes, after the scripts that run before it.
TEST(LogTitle, IsCheckedAgainstWhatTheScriptsBeforeTheActionLeft)
{
    struct TCase {
        const char *Inner, *Event, *Script;
        bool Warns;
    };
    // The value left by the script decides, not the one the run began with: "%Nowhere%" repaired
    // to "fine" gives no warning, the reverse gives one. Condition scripts end in true so that the
    // action still runs.
    const TCase cases[] = {
        {"fine", "", "", false},
        {"%Nowhere%", "", "", true},
        {"fine", "BeforeAction", "JQVariables.Inner = '%Nowhere%'", true},
        {"%Nowhere%", "BeforeAction", "JQVariables.Inner = 'fine'", false},
        {"fine", "BeforeAction", "Action.ActionLogTitle = '%Nowhere%'", true},
        {"fine", "Condition", "JQVariables.Inner = '%Nowhere%'; true", true},
        {"%Nowhere%", "Condition", "JQVariables.Inner = 'fine'; true", false},
    };
    for (const TCase& item : cases) {
        SCOPED_TRACE(item.Script);
        TNode probe = Step("A").Set("ActionLogTitle", "Title %Inner%");
        if (*item.Event)
            probe = probe.Script(item.Event, item.Script);
        auto run = Prepare(Variable("Inner"), probe).Set("Inner", item.Inner).Run();
        ASSERT_THAT(run, Succeeds());
        EXPECT_EQ(run.Steps(), "A");
        EXPECT_EQ(run.Lines(TStatusTag::Warning).size(), item.Warns ? 1 : 0);
        if (item.Warns) {
            EXPECT_THAT(run.Warnings(), HasText(Failed + "[Expression Error]"));
        }
    }
}

TEST(LogTitle, ThatCannotBeExpandedIsShownAsWrittenAndWarnedOfOncePerExecution)
{
    const auto run = RunActions(Variable("Number", "0"),
                                Action("action.forloop", {{"JQVariable", "Number"}, {"FromValue", 1}, {"ToValue", 2}},
                                       Step("A").Set("ActionLogTitle", "A %Nowhere%")));
    ASSERT_THAT(run, Succeeds());
    EXPECT_EQ(run.Steps(), "A A");
    EXPECT_THAT(run.Lines(TStatusTag::Warning), ElementsAre(HasText(Failed), HasText(Failed)));
    // The loop reports titles of its own, so the matching ones are counted instead of comparing
    // the whole list.
    const QStringList titles = Titles<TCoreActionEndMessage>(run);
    EXPECT_EQ(titles.count("A %Nowhere%"), 2);
}

} // namespace
} // namespace Quillax::Test
