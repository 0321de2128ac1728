#include "Core/Actions/Custom/Packages.h"

#include "Platform/Storage/ProgID.h"

namespace Quillax::Test {
namespace {

using testing::IsSupersetOf;

class PlugInActions : public TPackageTest {
protected:
    PlugInActions()
    {
        for (int index = 0; const char* progID : {"Sample.Standard", "Sample.Program", "Sample.Iterator"})
            RegisterComClass(progID, u"{0B000000-0000-0000-0000-00000000000%1}"_s.arg(index++),
                             BuildPath("tests/SampleActions.so"));
    }

    IJQUserActionDef& PlugIn(TJQUserActionBaseType base, const QString& progID)
    {
        IJQUserActionDef& type = Define(base, {}, atComObject);
        type.ProgID = progID;
        Load();
        return type;
    }
};

} // namespace

TEST_F(PlugInActions, AStandardObjectRunsValidatesAndIsTerminated)
{
    auto& type = PlugIn(StandardAction, "Sample.Standard");
    EXPECT_THAT(RunActions(Use(type, {{"Text", "yes"}})), Succeeds());
    EXPECT_THAT(RunActions(Use(type, {{"Text", "raise"}})), FailsWith("Error executing action : as asked"));
    EXPECT_THAT(Prepare(Use(type)).Validate(), ElementsAre("Text=is empty"));

    auto run = Prepare(Use(type, {{"Text", "wait"}}));
    EXPECT_TRUE(run.Start().AwaitLine("Saying wait").Terminate().Failed());
    EXPECT_THAT(run.Log(), HasText("Giving up wait"));
}

TEST_F(PlugInActions, ADecisionAsksItsObject)
{
    auto& type = PlugIn(DecisionAction, "Sample.Standard");
    const auto run = RunActions(Use(type, {{"Text", "yes"}}, Step("A")), Use(type, {{"Text", "no"}}, Step("B")));
    EXPECT_THAT(run, Succeeds());
    EXPECT_EQ(run.Steps(), "A");
}

TEST_F(PlugInActions, AProgramObjectGetsTheOutputAndJudges)
{
    auto& type = PlugIn(ExecuteProgramAction, "Sample.Program");
    const auto run = RunActions(Use(type, {{"Text", "echo a; echo b"}}),
                                Use(type, {{"Text", "echo c; echo d; echo e >&2; exit 4"}}));
    EXPECT_TRUE(run.Failed());
    EXPECT_THAT(run.Lines(), IsSupersetOf({"out a b", "out c", "out d", "err e", "exit 4"}));

    const TNode asStranger =
        Use(type,
            {{"Text", "touch " + Folder / "ran"}, {"ImpersonateUser", true}, {"ImpersonateUserName", "no-such-user"}});
    EXPECT_THAT(RunActions(asStranger), FailsWith("Error executing action : "));
    EXPECT_FALSE(Folder.Exists("ran"));
}

TEST_F(PlugInActions, AnIteratorObjectGivesTheValues)
{
    auto& type = PlugIn(IteratorAction, "Sample.Iterator");
    const auto run = RunActions(Variable("V"), Use(type, {{"Text", "a,b,raise"}, {"Variable", "V"}}, Step("%V%"))
                                                   .Script("OnAfterInitialisation", "neverRun();"));
    EXPECT_THAT(run, FailsWith("Error Setting Variable: Error calling OnGetCurrentValue: as asked"));
    EXPECT_EQ(run.Steps(), "a b");
}

TEST_F(PlugInActions, AMissingClassOrInterfaceFailsRunAndValidation)
{
    const std::tuple<const char*, QString, QString, QString> cases[] = {
        {"", "", "Error=", "ProgID not set in Action definition!"},
        {"No.Such", "Error executing action : ", "Error executing action=", "Invalid class string"},
        {"Sample.Program", "", "Error=", "Action does not implement IJQCustomAction interface!"}};
    for (const auto& [progID, logged, entry, error] : cases) {
        auto run = Prepare(Use(PlugIn(StandardAction, progID)));
        EXPECT_THAT(run.Validate(), ElementsAre(HasText(entry + error)));
        EXPECT_THAT(run.Run(), FailsWith(logged + error));
    }
}

} // namespace Quillax::Test
