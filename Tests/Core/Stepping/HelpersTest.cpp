// The objects that the engine offers to actions and hosts.

#include "Core/Actions/FlowControl/RunActionListAction.h"
#include "Core/Actions/Misc/SetMetricsAction.h"
#include "Core/Stepping/ActionInfo.h"
#include "Core/Stepping/CustomActionMessage.h"
#include "Core/Stepping/Engine.h"
#include "Core/Stepping/UnitTestResults.h"
#include "Core/Stepping/WizardService.h"
#include "Core/Utils/DebugTiming.h"
#include "Platform/Threads/ManualClock.h"
#include "Platform/Xml/Xml.h"

namespace Quillax::Test {

using namespace testing;
using namespace std::chrono_literals;
using ActionInfo = TEngineTest;
using SetMetrics = TEngineTest;
using RunActionList = TEngineTest;

namespace {

class TBackedAction : public TJQAction,
                      public IJQTimeoutAction,
                      public IJQCustomActionEvents,
                      public IJQActionValidation {
public:
    QStringList Problems;
    unsigned Minutes = 0;

    bool GetEnableTimeout() const override { return false; }
    void SetEnableTimeout(bool) override {}
    unsigned GetTimeoutLength() const override { return Minutes; }
    void SetTimeoutLength(unsigned minutes) override { Minutes = minutes; }
    bool GetCanTimeout() const override { return true; }
    int GetBaseEventCount() const override { return 5; }
    void AddValidationErrorMessage(const QString&, const QString& message) override { Problems.append(message); }
    void AddOptionsValidationError(const QString&, const IInterface*) override {}
};

} // namespace

TEST_F(ActionInfo, ReachesTheActionByExactNamesForAsLongAsItLives)
{
    Define("Who", "you");
    auto action = Create<TBackedAction>();
    action->SetParent(Default({})->GetRootAction());
    const auto info = Create<TJQActionInfo>(action, TVariant());
    const std::pair<const char*, int> ids[] = {{"Get_Enabled", 200},       {"Get_LogToVariable", 216},
                                               {"Set_TimeoutLength", 227}, {"PrivateSetLogTitle", 248},
                                               {"get_enabled", -1},        {"Get_EnvironmentBlock", -1}};
    for (const auto& [name, id] : ids)
        EXPECT_EQ(info->GetIDOfName(name), id) << name;

    CallMethod(*info, "Set_Comment", {"noted"});
    CallMethod(*info, "Set_PauseInterval", {250});
    CallMethod(*info, "Set_TimeoutLength", {5});
    EXPECT_EQ(action->ActionComment, "noted");
    EXPECT_EQ(action->Minutes, 5u);
    EXPECT_TRUE(CallMethod(*info, "Get_PauseInterval") == TVariant(250));
    EXPECT_TRUE(CallMethod(*info, "PrivateExecuteScriptEvent", {"OnRetry"}).ToBool());
    EXPECT_FALSE(CallMethod(*info, "PrivateExecuteScriptEvent", {"OnNothing"}).ToBool());

    const auto slot = std::make_shared<TVariant>();
    const auto validate = [&](const char* text) {
        return CallMethod(*info, "PrivateTryExpandExpressionValidate", {"Name", text, true, TVariant::ByRef(slot)});
    };
    EXPECT_TRUE(validate("%Who%").ToBool());
    EXPECT_FALSE(validate("").ToBool());
    EXPECT_EQ(slot->ToString(), "you");
    EXPECT_THAT(action->Problems, ElementsAre("Property Name cannot be blank!"));

    action.reset();
    Default({});
    EXPECT_THAT(RaisedBy([&] { CallMethod(*info, "Get_Enabled"); }), HasText("no longer exists"));
    EXPECT_THAT(RaisedBy([] { Create<TJQActionInfo>(Create<TJQAction>(), TVariant()); }),
                HasText("requires AAction to implement IJQTimeoutAction."));
}

TEST(CustomActionMessage, TakesItsPayloadThroughAMethodAndNotAPut)
{
    const auto message = Create<TJQCustomActionMessageImpl>("Hello");
    CallMethod(*message, "Set_Params", {"a=1"});
    EXPECT_EQ(CallMethod(*message, "Get_Params").ToString(), "a=1");
    EXPECT_THROW(PutProperty(*message, "Set_Name", "Other"), EOleException);
    EXPECT_EQ(message->Get_Name(), "Hello");
}

TEST_F(SetMetrics, SendsItsLinesUntilOneIsWrong)
{
    const auto action = Create<TJQSetMetricsAction>();
    action->SetParent(Default({})->GetRootAction());
    action->MetricsList = {"BuildInfo|TotalTime|12|0", "A|B|x, y", "A|C|1|7", "A|D|abc|0", "A|E|late"};
    EXPECT_FALSE(Run());

    const auto metrics = Host.Records<TCoreMetricsDataMessage>();
    ASSERT_EQ(metrics.size(), 2u);
    EXPECT_EQ(metrics[0].Category + '.' + metrics[0].Name, "Build_Info.Total_Time");
    EXPECT_EQ(metrics[0].IntValue, 12);
    EXPECT_EQ(metrics[1].StringValue, "x, y");
    EXPECT_THAT(Host.Lines(), ElementsAre("Error Sending Metric : A,D,abc", "'abc' is not a valid integer value"));

    action->MetricsList = {"A|B", "C|D"};
    EXPECT_EQ(action->GetDescription(), "Set Metrics [(A - B),(C - D)]");
}

TEST_F(RunActionList, ConvertsOlderParametersAndOffersThemToSearchAndRename)
{
    const auto call = Create<TRunActionListAction>();
    call->ClassInfo().FindProperty(u"Parameters")->Set(*call, "First=one\r\nSecond=two");
    call->Loaded();
    const auto values = call->GetTargetParamValueList()->ToList();
    EXPECT_THAT(call->GetDefinedVariables(), ElementsAre("First", "Second"));

    values[0]->OutVariableName = "old";
    call->RenameVariableReference({"OLD=New"});
    call->DoInternalReplace("parameter.value", "TWO", "deux", true);
    QStringList found;
    call->DoInternalSearch([](const QString& text) { return text == "deux"; },
                           [&](const QString& path, const QString&) { found.append(path); });
    EXPECT_EQ(values[0]->OutVariableName, "New");
    EXPECT_THAT(found, ElementsAre("Parameter.Value"));
}

TEST(UnitTestResults, AreTotalledAndCannotBreakOutOfTheirXml)
{
    const TDateTime start = EncodeDateTime(2021, 1, 3, 14, 5, 0, 7);
    const TJQUnitTestRun run = GetResultsTotal(
        {{.Executed = true, .Name = "a\"b", .Message = "x]]]>y", .Time = 5, .StartTime = start, .EndTime = start},
         {.Result = true, .Executed = true, .Time = 2},
         {.Time = 100}},
        "R&D");
    EXPECT_THAT(run.AsXmlString().toStdString(),
                StartsWith(R"(<JQUnitTestRun Name="R&amp;D" TotalRun="3" TotalNotRun="1" TotalPassed="1" )"
                           R"(TotalFailed="1" TotalDuration="7"><Results><JQUnitTestResult Name="a&quot;b" )"
                           R"(Executed="true" Result="false" Time="5" StartTime="2021-01-03T14:05:00.007" )"
                           R"(EndTime="2021-01-03T14:05:00.007"> <Message><![CDATA[x]]]]]><![CDATA[>y]]></Message> )"
                           R"(<StackTrace><![CDATA[]]></StackTrace></JQUnitTestResult>)"));
    const TXmlDocument read = TXmlDocument::FromText(run.AsXmlString());
    EXPECT_EQ(read.Root().Child(u"Results").Child(u"JQUnitTestResult").Child(u"Message").Text(), "x]]]>y");
}

TEST(WizardService, DoesNothingWithoutAHost)
{
    EXPECT_EQ(&TCoreWizardService::GetActionClass("Try"), &TObject::StaticClassInfo());
    EXPECT_EQ(TCoreWizardService::InsertActionsInCurrentList({}, 1), 0);
}

TEST(DebugTiming, OnlyAStopwatchOfOnesOwnMeasures)
{
    TManualClock clock;
    TAccumilativeStopWatch own(0);
    for (auto* watch : {&own, &ZQDebug().GetAccumilativeTimer("any"), &own}) {
        watch->Start();
        clock.Advance(10ms);
        watch->Stop();
    }
    EXPECT_EQ(own.GetAccumilativeElapsedMilliseconds(), 20);
    EXPECT_EQ(ZQDebug().GetAccumilativeTimer("other").GetSectionsCounted(), 0);
}

} // namespace Quillax::Test
