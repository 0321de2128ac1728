#include "Core/Actions/FlowControl/RunActionListAction.h"
#include "Core/Messaging/VariableChangeMessage.h"
#include "Core/Project/TargetDependency.h"
#include "Core/Project/TargetParameters.h"
#include "Core/Stepping/Engine.h"
#include "Platform/Text/ShownValue.h"

namespace Quillax::Test {

using namespace testing;

namespace {

TRef<TTargetDependency> Depend(const TRef<TTarget>& list, const TRef<TTarget>& on)
{
    return list->GetDependencies()->Add(on->GetTargetID());
}

/// "Default" depends on B and C, which both depend on D.
class Dependencies : public TEngineTest {
protected:
    TRef<TTarget> A = Default("a"), B = List("B", "b"), C = List("C", "c"), D = List("D", "d");
    TRef<TTargetDependency> AOnB = Depend(A, B), AOnC = Depend(A, C), BOnD = Depend(B, D), COnD = Depend(C, D);
};

class Calls : public TEngineTest {
protected:
    void AddParameter(const TRef<TTarget>& list, const QString& name, TTargetParamType type, const QString& value = {})
    {
        const auto parameter = list->GetParameters()->AddNewParameter(name);
        parameter->SetParamType(type);
        parameter->SetDefaultValue(value);
    }

    static void Pass(TJQAction& call, const QString& name, const QString& value, const QString& outVariable = {})
    {
        As<TRunActionListAction>(call).GetTargetParamValueList()->AddParamValue(name, value)->OutVariableName =
            outVariable;
    }
};

} // namespace

TEST_F(Dependencies, RunOnceEachInEveryRun)
{
    for (int run = 0; run < 2; ++run) {
        EXPECT_TRUE(Run());
        EXPECT_EQ(Host.Steps(), "d b c a");
    }
    COnD->ResetDependencyChain = true;
    Run();
    EXPECT_EQ(Host.Steps(), "d b d c a");

    AOnB->Enabled = COnD->Enabled = false;
    Run();
    EXPECT_EQ(Host.Steps(), "d c a");
}

TEST_F(Dependencies, ShareTheirChainWithCallsAndChosenLists)
{
    A->GetDependencies()->Clear();
    Default("call:B call:C async{call:C} call:C");
    As<TRunActionListAction>(*A->GetRootAction()->GetChildAction(3)).ResetDependencyChain = true;
    EXPECT_TRUE(Run());
    EXPECT_EQ(Host.Steps(), "d b c d c d c");
    EXPECT_THAT(Host.Lines(), IsSupersetOf({"Running Dependencies For [C]", "1. D",
                                            "Skipping Action List [D]. It has already run in this call chain."}));

    Runner.SetTargetsToRun(Application, {B->GetTargetID(), C->GetTargetID()});
    Run();
    EXPECT_EQ(Host.Steps(), "d b c");
}

TEST_F(Dependencies, EndTheRunWhenOneFailsOrStops)
{
    List("B", "fail");
    EXPECT_FALSE(Run());
    EXPECT_EQ(Host.Steps(), "d fail");

    List("B", "stopok");
    EXPECT_TRUE(Run());
    EXPECT_EQ(Host.Steps(), "d");
}

TEST_F(Dependencies, AreLeftOutOnACycleAndRaiseWhenOneIsMissing)
{
    const auto cycle = Depend(D, A);
    EXPECT_TRUE(Run());
    EXPECT_EQ(Host.Steps(), "a");

    cycle->TargetID = "gone";
    EXPECT_FALSE(Run());
    EXPECT_THAT(Host.Raised(), HasText("[gone] not found"));
    EXPECT_EQ(Outline(), "run ran");

    D->GetDependencies()->Clear();
    EXPECT_TRUE(Run());
}

TEST_F(Calls, PassValuesInAndOut)
{
    using enum TTargetParamType;
    Define("Who", "you");
    Define("Result", "");
    const auto sub = List("Sub", "look");
    AddParameter(sub, "Text", paString);
    AddParameter(sub, "Kept", paString, "for %Who%");
    AddParameter(sub, "Number", paInteger, "7");
    AddParameter(sub, "Flag", paBoolean);
    AddParameter(sub, "When", paDateTime);
    Default("call:Sub");
    Pass(*Find("call:Sub"), "Text", " to@@-^-@@%Who% ");
    Pass(*Find("call:Sub"), "Kept", "");
    Pass(*Find("call:Sub"), "Number", "", "Result");
    Pass(*Find("call:Sub"), "flag", "true");
    Pass(*Find("call:Sub"), "When", "");
    Behaviours["look"] = [](TJQAction& probe) {
        EXPECT_EQ(probe.ExpandExpression("%Text%|%Kept%|%Number%|%Flag%"), "to\r\nyou|for you|0|False");
        probe.SetVariable("Number", 42);
        return true;
    };

    EXPECT_TRUE(Run());
    EXPECT_EQ(Host["Result"], "42");
    EXPECT_THAT(Host.Lines(), IsSupersetOf({"Parameter: [Number] = [0]", "Out variable [Result] was set to [42]."}));
}

TEST_F(Calls, FailInACatchableWayOnBadValuesAndNeverLogAPassword)
{
    Define("Secret", "hunter2", TVariableType::btPassword);
    const auto sub = List("Sub", "s");
    AddParameter(sub, "Text", TTargetParamType::paString);
    AddParameter(sub, "Number", TTargetParamType::paInteger);
    const auto attempt = [&](const QString& name, const QString& outVariable) {
        Default("try{call:Sub} catch{c} end");
        Find("call:Sub")->SetActionLogTitle("With %Secret%");
        Pass(*Find("call:Sub"), name, "%Secret%", outVariable);
        EXPECT_TRUE(Run());
        EXPECT_THAT(Host.Transcript(), Not(HasText("hunter2")));
        EXPECT_THAT(Host.Records<TCoreActionEndMessage>(),
                    Each(Field(&TCoreActionEndMessage::ActionLogTitle, Not(HasText("hunter2")))));
        for (const auto& change : Host.Records<TCoreVariableChangeMessage>())
            EXPECT_THAT(change.Value.ToStringDef(), Not(HasText("hunter2"))) << change.Name;
        return Host.Steps();
    };

    EXPECT_EQ(attempt("Text", "Secret"), "s");
    EXPECT_EQ(attempt("Number", ""), "c");
    EXPECT_THAT(Host.Lines(), Contains(HasText("Error : Setting Parameter [Number] - ")));
    EXPECT_EQ(attempt("Text", "Undefined"), "s c");
    EXPECT_THAT(Host.Lines(),
                Contains(HasText("Unable to set out variable [Undefined]. [Undefined] does not exist in")));
}

TEST_F(Calls, ShowALongValueShortenedAndNoPasswordThatComesBackOut)
{
    using enum TTargetParamType;
    const QString value(ShownValueLimit + 10, u'a');
    Define("Long", value);
    Define("Back", "");
    Define("Word", "");
    Define("Secret", "hunter2", TVariableType::btPassword);
    const auto sub = List("Sub", "reveal");
    AddParameter(sub, "Text", paString);
    AddParameter(sub, "Copy", paString);
    Default("call:Sub");
    Pass(*Find("call:Sub"), "Text", "%Long%", "Back");
    Pass(*Find("call:Sub"), "Copy", "x", "Word");
    Behaviours["reveal"] = [](TJQAction& probe) {
        probe.SetVariable("Copy", u"hunter2"_s);
        return true;
    };

    EXPECT_TRUE(Run());
    EXPECT_EQ(Host["Back"], value);
    EXPECT_THAT(Host.Transcript(), Not(HasText("hunter2")));
    EXPECT_THAT(Host.Lines(), IsSupersetOf({"Parameter: [Text] = [" + ShownValue(value) + "]",
                                            "Out variable [Back] was set to [" + ShownValue(value) + "]."}));
}

TEST_F(Calls, NeedAListAndMayInsistOnActions)
{
    List("Empty", "x#");
    Default("call:Empty");
    auto& call = Find<TRunActionListAction>("call:Empty");
    EXPECT_TRUE(Run());
    EXPECT_EQ(call.GetDescription(), "Run Action List [ Empty ]");
    call.FailIfActionListEmpty = true;
    EXPECT_FALSE(Run());
    EXPECT_THAT(Host.Lines(), ElementsAre("Action List Has No Actions"));
    call.SetActionListID("gone");
    EXPECT_FALSE(Run());
    EXPECT_THAT(Host.Lines(), ElementsAre("Action List : gone not found in project!"));
}

TEST_F(Calls, RecurseWithOutVariablesToADepthOfAHundred)
{
    Define("Total", "0");
    int limit = 0;
    Behaviours["descend"] = [&](TJQAction& probe) {
        const int depth = probe.GetVariableValue("Depth").ToInt32() + 1;
        probe.SetVariable("Depth", depth);
        return depth < limit;
    };
    Behaviours["add"] = [](TJQAction& probe) {
        probe.SetVariable("Sum", probe.GetVariableValue("Sum").ToInt32() + probe.GetVariableValue("Depth").ToInt32());
        return true;
    };
    const auto sub = List("Sub", {});
    AddParameter(sub, "Depth", TTargetParamType::paInteger);
    AddParameter(sub, "Sum", TTargetParamType::paInteger);

    for (const QString call : {"call:Sub", "async{call:Sub}"}) {
        SCOPED_TRACE(call);
        List("Sub", "try{descend} catch{add exit} end " + call + " add");
        Pass(*Find("call:Sub"), "Depth", "%Depth%");
        Pass(*Find("call:Sub"), "Sum", "0", "Sum");
        Pass(*Default("call:Sub")->GetRootAction()->GetChildAction(0), "Sum", "0", "Total");

        limit = 100;
        EXPECT_TRUE(Run());
        EXPECT_EQ(Host["Total"], "5050");
        limit = 101;
        EXPECT_FALSE(Run());
        EXPECT_THAT(Host.Lines(), Contains("Error: Call stack limit has been reached!"));
        Default({});
    }
}

} // namespace Quillax::Test
