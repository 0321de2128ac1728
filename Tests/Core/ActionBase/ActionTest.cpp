#include "Fixture.h"

#include "Core/ActionBase/BreakPoint.h"
#include "Core/ActionBase/StatusMessage.h"
#include "Core/Interfaces/Project.h"
#include "Platform/Base/Finally.h"
#include "Platform/Text/ControlEscape.h"
#include "Platform/Threads/ManualClock.h"
#include "Platform/Threads/Wait.h"
#include "Support/ChangedSettings.h"

#include <poll.h>
#include <sched.h>

#include <thread>

namespace Quillax::Test {
namespace {

using namespace std::chrono_literals;
using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;
using testing::Not;
using enum TJQActionStatus;

using ActionData = TActionTest;
using ActionRun = TActionTest;
using ActionLog = TActionTest;

/// Declares an event of its own after the standard ones.
class TEventfulAction : public TJQAction {
    QUILLAX_CLASS(TEventfulAction, TJQAction);

protected:
    void AddActionScripts() override
    {
        // The inherited events must be added first, since the test of the events compares the list
        // in order and expects the own event in sixth place.
        Inherited::AddActionScripts();
        AddScript("OnOwnEvent", "Action");
    }
};

void TEventfulAction::Describe(TClassBuilder<Self>&) {}

QStringList EventNames(const TJQAction& action)
{
    QStringList names;
    for (const auto& script : action.Scripts())
        names.append(script->Name);
    return names;
}

// Joins the targets of the children in order, so that one-letter targets show an arrangement as a
// word such as "bacd". Each child must be a probe action.
QString Targets(const TJQAction& parent)
{
    QString targets;
    for (const auto& child : parent.ChildActions())
        targets += As<TProbeAction>(*child).Target;
    return targets;
}

TEST_F(ActionData, StoresOnlyWhatDiffersFromANewAction)
{
    const auto action = Add();
    // Differs from the default only in case, and the list of written properties below leaves it
    // out, so such a change does not count as one.
    action->SetDescription("PROBE ");
    action->SetActionLogTitle("Probe ");
    action->Target = "x";
    // The title was set to the text that a new action has, which does not freeze it: it still
    // follows the target.
    EXPECT_EQ(action->GetActionLogTitle(), "Probe x");

    QStringList written;
    // Three tests decide together: the property is one to store, it does not hold its default, and
    // its text is not empty. A new action with a target is left with its ID and that target.
    for (const TPropertyInfo* property : action->ClassInfo().Properties)
        if (property->IsStored(*action) && !property->HoldsDefault(*action) &&
            !property->Get(*action).ToString().isEmpty())
            written.append(property->Name);
    EXPECT_THAT(written, ElementsAre("ID", "Target"));
    // A new action has events but no text in them, and such blank scripts must not reach the
    // callback.
    action->GetChildren([](const auto&) { FAIL() << "a blank script was handed out"; });

    // Too long a pause is cut to the maximum rather than refused.
    action->SetPauseInterval(20'000'000);
    EXPECT_EQ(action->GetPauseInterval(), 18'000'000u);
}

TEST_F(ActionData, MovesAChildDirectlyBesideTheReferenceFromEitherSide)
{
    std::vector<TRef<TProbeAction>> a;
    for (const char* name : {"a", "b", "c", "d"})
        a.emplace_back(Add())->Target = name;
    // From "abcd", a moves right to stand before c. Next b moves right to stand after c, which
    // gives "acbd". Then d moves left to stand before a. Both directions matter because taking the
    // child out shifts the places of those behind it.
    Root->MoveChildBefore(*a[0], *a[2]);
    EXPECT_EQ(Targets(*Root), "bacd");
    Root->MoveChildAfter(*a[1], *a[2]);
    EXPECT_EQ(Targets(*Root), "acbd");
    Root->MoveChildBefore(*a[3], *a[0]);
    // Adding a child that is already there must leave it in place; moving it to the end would give
    // "dcba".
    Root->AddChildAction(a[0]);
    EXPECT_EQ(Targets(*Root), "dacb");

    // With a now under b, the root holds d, c and b, so c follows d directly. The parent's ID of b
    // is empty, as b lies under the root. The last check refuses a circle: b cannot go under its
    // own child.
    a[0]->SetParent(a[1]);
    EXPECT_EQ(a[3]->GetNextSibling(), a[2]);
    EXPECT_EQ(a[0]->GetParentActionID(), a[1]->GetObjectID());
    EXPECT_EQ(a[1]->GetParentActionID(), "");
    EXPECT_THROW(a[1]->SetParent(a[0]), EAssertionFailed);
}

TEST_F(ActionData, ACloneHasTheScriptsMonitorsAndBreakpointsAndMirrorsItsRunToTheOriginal)
{
    const auto original = Add();
    const auto child = Add(original);
    original->Target = "x";
    original->SetDescription("Mine");
    // The name is given in lower case and the text with a line end. The clone's script at index 4
    // must show "retry" alone, so the name is found whatever its case and the line end is dropped.
    original->GetScriptByName("onretry")->SetScript("retry\r\n");
    Monitor(*original, TMonitorBehaviour::mbSuppress, "noise");
    child->CreateBreakPoint()->SetPassCount(3);
    // This uses up one pass of the three. The copy's breakpoint then holds on its first call and
    // fires on its second, so the pass made here counts for the copy too.
    EXPECT_FALSE(child->GetBreakPoint()->Evaluate(*child));

    const auto copy = original->CloneAction(true, {}, true);
    EXPECT_NE(copy->GetObjectID(), original->GetObjectID());
    EXPECT_EQ(copy->GetOriginalActionID(), original->GetObjectID());
    // The ID is looked up in lower case, so the match must not depend on case.
    EXPECT_EQ(copy->GetActionByOriginalID(child->GetObjectID().toLower()), copy->GetChildAction(0));
    EXPECT_EQ(copy->GetDescription(), "Mine");
    EXPECT_EQ(copy->GetScript(4)->GetScript(), "retry");
    EXPECT_EQ(copy->GetScript(4)->GetParams().GetParamByName("allowretry")->ParamType, TScriptParamType::ptVar);
    EXPECT_EQ(copy->GetOutputMonitors().at(0)->MatchString, "noise");
    const auto breakPoint = copy->GetChildAction(0)->GetBreakPoint();
    EXPECT_EQ(breakPoint->GetActionID(), "");
    EXPECT_FALSE(breakPoint->Evaluate(*copy));
    EXPECT_TRUE(breakPoint->Evaluate(*copy));
    // With both flags off, the clone comes without the children.
    EXPECT_FALSE(original->CloneAction(false, {}, false)->GetHasChildActions());

    // From here the copy's run shows in the original: two steps of the copy count as two
    // completions there, and resetting the copy makes the original ready again.
    copy->Inject(original);
    Step(*copy);
    Step(*copy);
    EXPECT_EQ(original->GetStatusText(), "Completed x 2");
    copy->ResetBuildStatus();
    EXPECT_EQ(original->GetActionStatus(), bsReady);
}

TEST_F(ActionData, PersistedPropertiesOutliveTheirValueUntilTheActionIsDeleted)
{
    const auto action = Add();
    // Only a property that the class has can be registered, and the message names the one that was
    // asked for.
    EXPECT_EQ(RaisedBy([&] { action->RegisterDynamicProperty("Nope"); }),
              "Cannot register dynamic property Nope. Property does not exist.");
    action->RegisterDynamicProperty("Target");
    // The value is saved as "kept" and then overwritten, so reading "kept" after the load proves
    // that it came from the store and not from the action.
    action->Target = "kept";
    EXPECT_TRUE(action->SaveDynamicProperties());
    action->Target = "lost";
    action->LoadDynamicProperties();
    EXPECT_EQ(action->Target, "kept");

    // Clearing the root deletes the action, and the stored value must go with it. An empty text is
    // what the project returns for a value it does not have.
    Root->Clear();
    EXPECT_EQ(Project->ProjectInfoActionRetrieveValue(action->GetObjectID(), "Target"), "");
}

TEST_F(ActionData, ValidationListsTheEnabledActionsThatHaveProblems)
{
    // Three actions could report a problem. This one has no target; its child has one and is fine;
    // the last has none either but is disabled. Hence exactly one error is expected.
    const auto bad = Add();
    Add(bad)->Target = "fine";
    Add()->Enabled = false;
    const auto errors = Create<TJQActionValidateErrorList>();
    errors->SetActionList("id", "Main");
    EXPECT_FALSE(Root->InternalValidate({}, *errors, true));
    ASSERT_EQ(errors->GetErrorCount(), 1);
    EXPECT_EQ(errors->GetValidationErrors(0)->GetActionID(), bad->GetObjectID());
    EXPECT_EQ(errors->GetValidationErrors(0)->GetActionListName(), "Main");
    EXPECT_EQ(errors->GetValidationErrors(0)->GetActionDesc(), bad->GetDescription());
    EXPECT_EQ(errors->GetValidationErrors(0)->GetImageIndex(), bad->GetImageIndex());
    EXPECT_THAT(errors->GetValidationErrors(0)->GetErrors(), ElementsAre("Target=Not set"));

    // The class's own section and property come after the inherited ones, so the end of the list
    // shows both.
    EXPECT_THAT(bad->GetPropertyAlias().last(3), ElementsAre("ActionComment=Comment", "[Probe]", "Target=Destination"));
    EXPECT_THAT(bad->GetHiddenProperties(), testing::IsSupersetOf({"Token", "ImpersonateUser"}));
}

// The events are made when first asked for, so whoever asks first, on whichever thread, must find the same list.
TEST_F(ActionData, EventsOfTheClassComeInOrderOnceWhoeverAsksFirst)
{
    const QStringList expected = {"Condition",       "BeforeAction", "AfterAction",
                                  "OnStatusMessage", "OnRetry",      "OnOwnEvent"};
    const auto byName = Create<TEventfulAction>();
    // The class declares this event, yet it counts as present only once it has a text. Until then
    // there is no filled script to return.
    EXPECT_FALSE(byName->HasScriptEvent("OnOwnEvent"));
    EXPECT_EQ(byName->GetFilledScript("OnOwnEvent"), nullptr);
    // Adding a name that the class declares must fill that event, not make a second: the list that
    // follows still has six names.
    byName->AddScript("OnOwnEvent").SetScript("Seen = 1");
    EXPECT_EQ(EventNames(*byName), expected);
    EXPECT_TRUE(byName->HasScriptEvent("onownevent"));
    EXPECT_EQ(byName->GetFilledScript("OnOwnEvent"), byName->GetScriptByName("OnOwnEvent"));

    // Eight threads ask a fresh action for its count at the same time. Events made twice would
    // give a number other than 6 in some of them.
    const auto shared = Create<TEventfulAction>();
    std::vector<std::jthread> askers;
    std::vector<int> counts(8);
    for (int& count : counts)
        askers.emplace_back([&] { count = shared->GetScriptCount(); });
    // Destroying the threads joins them, so each count is written before it is read. Each thread
    // writes only its own element.
    askers.clear();
    EXPECT_THAT(counts, Each(6));
    EXPECT_EQ(EventNames(*shared), expected);

    shared->GetCondition()->SetScript("true");
    // Clearing takes the texts and keeps the events, so the names stay while the condition no
    // longer counts.
    shared->ClearScripts();
    EXPECT_EQ(EventNames(*shared), expected);
    EXPECT_FALSE(shared->ActionHasCondition());
}

TEST_F(ActionData, ScriptBreakpointsReadWhatIsANumber)
{
    const auto script = CreateScriptObject();
    // The letter and the blank entry are dropped, and a repeated number stays as stored. Adding 3,
    // which is already there, changes nothing.
    script->SetBreakPointsStore("3,x,,7,7");
    script->AddBreakPoint(3);
    EXPECT_EQ(script->GetBreakPointsStore(), "3,7,7");
}

TEST_F(ActionRun, MakesFourAttemptsForThreeRetries)
{
    // In this mode the pauses between attempts take no real time, but the clock still adds them
    // up: three pauses make the three seconds checked below.
    const TManualClock clock(TManualClock::TMode::SkipWaits);
    const auto action = Add([](auto&) -> bool { throw EFailAction("No"); });
    action->MaxRetryAttempts = 3;
    EXPECT_FALSE(Step(*action));
    EXPECT_THAT(Lines(), ElementsAre("E No", "W Retrying action (1 of 3)...", "E No", "W Retrying action (2 of 3)...",
                                     "E No", "W Retrying action (3 of 3)...", "E No"));
    EXPECT_EQ(clock.Elapsed(), 3s);
    // Each of the four attempts counts as an error, while the text of the errors holds the
    // repeated message once.
    EXPECT_EQ(action->GetErrorCount(), 4);
    EXPECT_EQ(action->GetErrors(), "No");

    action->SetIgnoreFailure(true);
    Context->SetScript(*action, "OnRetry", [](TScriptParams& params) {
        // Allows a retry only while its number is below 2, so the first goes ahead and the second
        // is refused, although three are permitted.
        params.GetParamByName("AllowRetry")->Value = params.GetParamByName("CurrentRetry")->Value.ToInt32() < 2;
        return true;
    });
    EXPECT_FALSE(Step(*action));
    EXPECT_EQ(action->GetRetryCount(), 1u);
    EXPECT_EQ(action->GetStatusText(), "Error Ignored");
    // The two owners are the variable here and the parent's list. A third would mean that the
    // parameters handed to the retry script were not released after the run.
    EXPECT_EQ(action.use_count(), 2) << "the script's parameters still hold the action";
}

TEST_F(ActionRun, NoAttemptFollowsAStopOrATerminateInTheRetryPause)
{
    for (const auto request : {&TJQAction::StopSignalled, &TJQAction::TerminateAction}) {
        const TManualClock clock;
        int attempts = 0;
        // Counts the attempt and always fails it, as the count is never below zero.
        const auto action = Add([&](auto&) { return ++attempts < 0; });
        action->MaxRetryAttempts = 3;
        // The request waits until something waits on the clock, so it arrives in the pause after
        // the first attempt and not before it. The thread is declared after the action and the
        // clock, so it is joined before they go.
        const std::jthread host([&] {
            clock.AwaitWaiters();
            std::invoke(request, *action);
        });
        EXPECT_FALSE(Step(*action));
        EXPECT_EQ(attempts, 1);
    }
    EXPECT_THAT(Lines(), ElementsAre("W Retrying action (1 of 3)...", "E Stop signalled.",
                                     "W Retrying action (1 of 3)...", "E Terminating..."));
}

TEST_F(ActionRun, NoRetryFollowsARequestThatEndedTheAttemptItWoke)
{
    // A call blocked on a request's own descriptor, as a network wait is, fails the attempt as soon as it wakes: a
    // moment, perhaps, before the interrupt that the request sets after it.
    // On one processor, a host that has used up its share gives way to the action that its request wakes.
    cpu_set_t all;
    // The old set of processors is kept and put back however the test ends, since the narrower one
    // would otherwise stay with the thread for later tests.
    sched_getaffinity(0, sizeof all, &all);
    const TFinally restore([&] { sched_setaffinity(0, sizeof all, &all); });
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    // Threads started from here on inherit the mask, which puts each host on the same processor as
    // the action it wakes.
    sched_setaffinity(0, sizeof one, &one);
    // The outcome hangs on which thread runs first, so one pass would prove little: each request
    // is tried 50 times.
    for (const auto request : {&TJQAction::StopSignalled, &TJQAction::TerminateAction})
        for (int attempt = 0; attempt < 50; ++attempt) {
            TEvent waiting;
            const auto action = Add([&](TJQAction& self) {
                waiting.Set();
                // Both descriptors are watched, so the same work serves for either request.
                pollfd descriptors[] = {{self.StopEvent().Descriptor(), POLLIN, 0},
                                        {self.TerminateEvent().Descriptor(), POLLIN, 0}};
                WaitForDescriptors(descriptors);
                return false;
            });
            // A single permitted retry is enough to show a request that was missed, as a line with
            // "Retrying".
            action->MaxRetryAttempts = 1;
            const std::jthread host([&] {
                waiting.WaitFor();
                // Spins on purpose. A sleep would give up the processor and leave the host's share
                // unspent, and then the request would not hand over to the action at once.
                for (const auto end = std::chrono::steady_clock::now() + 2ms; std::chrono::steady_clock::now() < end;) {
                }
                std::invoke(request, *action);
            });
            EXPECT_FALSE(Step(*action));
        }
    EXPECT_FALSE(Lines().join('\n').contains("Retrying"));
}

TEST_F(ActionRun, ThePauseCanBeSkippedAndMissesNoEarlierTerminate)
{
    const TManualClock clock;
    const auto action = Add();
    // With the longest pause allowed, the step can end in reasonable time only if the skip works.
    action->SetPauseInterval(TJQAction::MaxPauseInterval);
    {
        // Waits for the line that opens the pause, so the skip cannot come too early. The
        // enclosing block joins the thread before the second step, which must get through its
        // pause without help.
        const std::jthread host([&] {
            Context->AwaitLine("pausing");
            action->SkipPause();
        });
        EXPECT_TRUE(Step(*action));
    }
    // Terminates the action and still reports success. The pause that follows must end at once,
    // though the request came before it began, and the step must fail all the same.
    action->Work = [](auto& self) { return self.TerminateAction(), true; };
    EXPECT_FALSE(Step(*action));
    EXPECT_THAT(Lines(), ElementsAre("pausing", "continuing", "E Terminating...", "pausing", "continuing",
                                     "E Action Terminated."));
}

TEST_F(ActionRun, AStopDoesNotWaitForTheStatusScript)
{
    const auto action = Add([](auto& self) { return self.Succeed("Done"); });
    // The thread's identity is taken when the lambda is made, on the thread that runs the step,
    // and the script must run on that same thread.
    Context->SetScript(*action, "OnStatusMessage", [&, thread = std::this_thread::get_id()](TScriptParams&) {
        EXPECT_EQ(std::this_thread::get_id(), thread);
        // The stop comes from another thread, which is joined inside the script. If a stop waited
        // for the script to end, the two would wait for each other forever. The check keeps a
        // later call of the script from signalling again.
        if (!action->GetStopSignalled())
            std::thread([&] { action->StopSignalled(); }).join();
        return true;
    });
    EXPECT_FALSE(Step(*action));
    EXPECT_THAT(Lines(), ElementsAre("S Done", "E Stop signalled."));
}

TEST_F(ActionRun, ABrokenStatusScriptFailsTheActionWithoutEscaping)
{
    const auto action = Add([](auto& self) { return self.Succeed("Done"); });
    // A script that returns false stands for one that does not compile. The message that it was to
    // handle is not logged; the failure is reported in its place, and nothing is thrown out of the
    // step.
    Context->SetScript(*action, "OnStatusMessage", [](TScriptParams&) { return false; });
    EXPECT_FALSE(Step(*action));
    EXPECT_THAT(Lines(), ElementsAre("E An Unhandled Exception occured in Action : Probe ",
                                     "E OnStatusMessage script failed to compile."));
    // Once the settings hold a support address, the report gains a line that names it.
    const TChangedSettings address([](TSettings& settings) { settings.SupportAddress = "help@quillax.test"; });
    EXPECT_FALSE(Step(*action));
    EXPECT_THAT(Lines(), Contains("E Please report this error to help@quillax.test"));
}

TEST_F(ActionLog, AGroupClosesWithItsWorstTagWhateverTheScriptMakesOfIt)
{
    const auto action = Add([](TProbeAction& self) {
        // The groups close when their variables go out of scope, the inner ones before the failure
        // and the outer one as the work ends. The group whose condition is false leaves no line at
        // all.
        const auto outer = self.MessageGroup("Outer");
        {
            const auto inner = self.MessageGroup("Inner");
            const auto none = self.MessageGroupIf(false, "None");
            self.LogWarning("one\ntwo\n");
        }
        // This would return true for an empty value, so the failed step comes from
        // `ExpandRequired` itself.
        return self.ExpandRequired("Target", self.Target).Value.isEmpty();
    });
    Context->SetScript(*action, "OnStatusMessage", [](TScriptParams& params) {
        // Turns each message into a debug one. The lines show D accordingly, yet the groups close
        // with W and E and the error is still counted, so both go by the tag from before the
        // script.
        As<TActionStatusMessageScriptImpl>(*params.GetParam(1)->Value.ToObject()).StatusTag = TStatusTag::Debug;
        return true;
    });
    EXPECT_FALSE(Step(*action));
    EXPECT_THAT(Lines(), ElementsAre("{ Outer", "{ Inner", "D one\r\ntwo", "} W", "} E", "D Target is empty"));
    EXPECT_EQ(action->GetErrorCount(), 1);
}

TEST_F(ActionLog, MasksAndEscapesWhatTheStatusScriptWritesIntoAMessage)
{
    const QString secret = u"first-line-of-a-key\nsecond-line-of-a-key"_s;
    Define("Pw", secret, TVariableType::btPassword);
    const auto action = Add([](TProbeAction& self) { return self.Succeed("Done"); });
    Context->SetScript(*action, "OnStatusMessage", [&](TScriptParams& params) {
        auto& message = As<TActionStatusMessageScriptImpl>(*params.GetParam(1)->Value.ToObject());
        // Adds the whole secret, a control sequence and then the secret's first line alone. The
        // whole value becomes one mask in spite of its line break, and the single line is masked
        // too, so masking and escaping must come after the script.
        message.SetMessageText(message.GetMessageText() + ' ' + secret + u" \x1B[2J\nfirst-line-of-a-key"_s);
        return true;
    });
    EXPECT_TRUE(Step(*action));
    EXPECT_THAT(Lines(), ElementsAre("S Done **** \\x1B[2J\r\n****"));
}

TEST_F(ActionLog, EveryBreakOfAMessageBecomesCrLfAndNoneEndsIt)
{
    // A carriage return directly before a line feed makes one break with it, while the reverse
    // order makes two, as the fifth case shows. In the sixth, a lone return is followed by a full
    // pair. A break at the start stays, and one at the end is dropped.
    const std::pair<QString, QString> cases[] = {
        {"one\r\ntwo\r\nthree", "one\r\ntwo\r\nthree"},
        {"one\ntwo", "one\r\ntwo"},
        {"one\rtwo", "one\r\ntwo"},
        {"one\r\ntwo\nthree", "one\r\ntwo\r\nthree"},
        {"one\n\rtwo", "one\r\n\r\ntwo"},
        {"one\r\r\ntwo", "one\r\n\r\ntwo"},
        {"\r\none", "\r\none"},
        {"one\r\n", "one"},
        {"one\r\ntwo\r", "one\r\ntwo"},
    };
    for (const auto& [text, logged] : cases) {
        // The recorder goes on from case to case, so only the lines added by this step are
        // searched.
        const qsizetype before = Lines().size();
        const auto action = Add([text](TProbeAction& self) { return self.LogWarning(text), true; });
        EXPECT_TRUE(Step(*action));
        EXPECT_THAT(Lines().mid(before), Contains("W " + logged)) << text.toStdString();
    }
}

TEST_F(ActionLog, SuppressedErrorsStillCountAndTheCaptureCanFailTheAction)
{
    Define("Number", "1", TVariableType::btInteger);
    // Logs an error and then reports success by negating the result, so the step can fail only for
    // some other reason.
    const auto action = Add([](auto& self) { return !self.Fail("text"); });
    action->LogToVariable = "Number";
    action->SuppressStatusMessages = true;
    EXPECT_TRUE(Step(*action));
    EXPECT_THAT(Lines(), IsEmpty());
    EXPECT_EQ(action->GetErrors(), "text");

    // The same work now fails. With its messages no longer suppressed, the text "text" goes to an
    // integer variable, which cannot take it.
    action->SuppressStatusMessages = false;
    EXPECT_FALSE(Step(*action));
    EXPECT_THAT(Lines(), ElementsAre("E text", HasText("E Log to Variable failed : ")));
}

TEST_F(ActionLog, ShowsNoSecret)
{
    Define("Pw", "hunter2", TVariableType::btPassword);
    const auto action = Add([](TProbeAction& self) {
        QString token;
        self.LogInfo(self.Expand("Target", "%Pw%").Masked);
        return self.TryExpandExpression("Token", self.Token, token, true);
    });
    // Four characters, a break and 55 more make 60. The logged property shows 50 of them, with the
    // break as a blank, and then dots: 5 and 45. The variable's name appears, not its value.
    action->Target = "%Pw%\n" + QString(55, u'x');
    // The lone percent sign makes the expansion fail, and the password stands in the text itself,
    // so the error message must not quote it in the clear.
    action->Token = "50%hunter2";
    action->LogActionProperties = true;
    EXPECT_FALSE(Step(*action));
    EXPECT_THAT(Lines(), Each(Not(HasText("hunter2"))));
    EXPECT_THAT(Lines(), Contains("I Target = %Pw% " + QString(45, u'x') + "..."));
    EXPECT_THAT(Lines().last(), HasText("E Error expanding Token : "));
    EXPECT_THAT(action->GetErrorActionDescription(), Not(HasText("hunter2")));
    EXPECT_EQ(action->DecryptString(action->EncryptString("hunter2")), "hunter2");
}

TEST_F(ActionLog, MasksItsHeadingAsItsMessages)
{
    // A plain copy of a password: the messages seek every password's value, and so do the heading and its failure.
    Define("Pw", "hunter2", TVariableType::btPassword);
    Define("Copy", "hunter2");
    const auto action = Add([](TProbeAction& self) { return self.Fail("now " + self.ExpandExpression("%Copy%")); });
    action->SetDescription("later %Copy%");
    EXPECT_FALSE(Step(*action));
    EXPECT_THAT(Lines(), Contains("E now ****"));
    EXPECT_EQ(action->ShownLogTitle(action->GetActionLogTitle()), "later ****");
    EXPECT_EQ(action->GetErrorActionDescription(), "later ****");
}

TEST_F(ActionLog, MasksEveryKindOfReportMadeThroughAPlainActionReference)
{
    Define("Pw", "hun\x1Bter2", TVariableType::btPassword);
    const auto action = Add([](TProbeAction& self) {
        // Calls through the base class, so that members which a derived class might hide are not
        // the ones chosen here.
        TJQAction& plain = self;
        const QString secret = plain.ExpandSecret("Token", self.Token);
        const QString target = plain.Expand("Target", self.Target).Value;
        const auto group = plain.MessageGroup("Group " + secret);
        plain.LogInfo("Info " + secret);
        plain.LogWarning("Warning " + target);
        // The secret arrives already escaped here, and so does the target in the progress report.
        // The password holds a control character, so its escaped form differs from its value and
        // must be recognised as well.
        plain.LogDebug("Debug " + ShownEscaped(secret));
        plain.SendProgress("Progress " + ShownEscapedInLines(target), 50);
        plain.LogSuccess("Success " + secret);
        return plain.Fail("Failure " + target);
    });
    action->Token = "vault-%Pw%";
    action->Target = "user:%Pw%@host";
    EXPECT_FALSE(Step(*action));
    const QStringList reports = Lines() + Context->Progress;
    // Looks for each half by itself, because a password that escaping had split would not be found
    // whole.
    for (const char* part : {"hun", "ter2"})
        EXPECT_THAT(reports, Each(Not(HasText(part))));
    // An expanded password shows as five asterisks, while one that is only found by its value in a
    // message shows as four in the other tests.
    EXPECT_THAT(reports, IsSupersetOf({"{ Group vault-*****", "I Info vault-*****", "W Warning user:*****@host",
                                       "D Debug vault-*****", "Progress user:*****@host 50", "S Success vault-*****",
                                       "E Failure user:*****@host"}));
}
TEST_F(ActionLog, MasksEachLineOfAPasswordOfSeveralLinesAsAProgramPrintsIt)
{
    // A hundred long lines, all different, make sure that each line of a long chain is sought and
    // not just the first few.
    QStringList chain;
    for (int line = 0; line < 100; ++line)
        chain.append(u"certificate-line-%1-"_s.arg(line) + QString(40, u'c'));
    // Each case pairs a password with the forms in which a program might print it. For the one
    // with a control character these are the text without it and the text with it escaped.
    const struct {
        QString Secret;
        QStringList Printed;
    } cases[] = {
        {u"first-half\r\nsecond-half\nend"_s, {u"first-half"_s, u"second-half"_s, u"end"_s}},
        {u"half\x1Bway"_s, {u"halfway"_s, u"half\\x1Bway"_s}},
        {chain.join(u'\n') + u"\nend"_s, chain + QStringList{u"end"_s}},
    };
    for (const auto& [secret, printed] : cases) {
        // A new recorder for each case keeps the lines of the earlier ones out of the checks.
        Context = Create<TRecorder>();
        Define("Key", secret, TVariableType::btPassword);
        const auto action = Add([&printed](TProbeAction& self) {
            for (const QString& line : printed)
                self.LogProgramOutput(line);
            return true;
        });
        EXPECT_TRUE(Step(*action));
        EXPECT_THAT(Lines(), Each(Not(testing::AnyOf(HasText("half"), HasText("certificate")))))
            << Lines().join(u'|').left(200).toStdString();
        EXPECT_THAT(Lines(), Contains(testing::AnyOf(u"I ****"_s, u"I *****"_s)));
        // A line as short as "end" is not masked by itself, so it must come through as printed.
        if (printed.last() == u"end") {
            EXPECT_THAT(Lines(), Contains(u"I end"_s));
        }
    }
}

TEST_F(ActionLog, MasksASecretThatEscapeSequencesCutIntoPieces)
{
    // A colour around a match in the middle of a key's line, a link around a part of one, a sequence cut off by the
    // message's end; the text around the secret and a sequence outside it stay, and are escaped as ever. A peer's text
    // comes escaped, in which `\\x1B` stands for the four characters.
    Define("Key", u"first-line-of-a-key\nsecond-line-of-a-key"_s, TVariableType::btPassword);
    // The message cut off early holds only part of the key's line, so nothing in it is masked. The
    // same goes for a text in which the four characters of an escape were there from the start:
    // escaping doubles the backslash, so it is not read as a sequence.
    const struct {
        QString Message;
        QString Shown;
    } cases[] = {
        {u"first-\x1B[01;31m\x1B[Kline\x1B[m\x1B[K-of-a-key"_s, u"I ****"_s},
        {u"\x1B[1mbold\x1B[0m second-\x1B]8;;file:///k\x1B\\line-of\x1B]8;;\x1B\\-a-key end"_s,
         u"I \\x1B[1mbold\\x1B[0m **** end"_s},
        {u"first-line-of-a\x1B[31"_s, u"I first-line-of-a\\x1B[31"_s},
        {ShownEscaped(u"a peer's first-\x1B[7mline-of\x1B[27m-a-key"_s), u"I a peer's ****"_s},
        {ShownEscaped(u"first-\\x1B[7mline-of-a-key"_s), u"I first-\\\\x1B[7mline-of-a-key"_s},
        // A title that a bell ends, escaped as every control of a peer's line is, and one that a line break cuts off.
        {ShownEscaped(u"\x1B]0;t\a first-\x1B[7mline-of\x1B[27m-a-key"_s), u"I \\x1B]0;t\\x07 ****"_s},
        {ShownEscaped(u"\x1B]0;t\nfirst-\x1B[7mline-of\x1B[27m-a-key"_s), u"I \\x1B]0;t\\x0A****"_s},
        // A terminal reads a C1 control as the ESC sequence that it stands for, in a child's line and escaped.
        {u"first-\u009B31mline-of\u009Dt\u009C-a-key"_s, u"I ****"_s},
        {ShownEscaped(u"first-\u009B31mline-of-a-key"_s), u"I ****"_s},
    };
    for (const auto& [message, shown] : cases) {
        Context = Create<TRecorder>();
        const auto action = Add([&message](TProbeAction& self) {
            self.LogInfo(message);
            return true;
        });
        EXPECT_TRUE(Step(*action));
        EXPECT_THAT(Lines(), ElementsAre(shown));
    }
}

TEST_F(ActionLog, LeavesTheLinesAroundAPasswordOfSeveralLinesInAnExpansionAsTheyAre)
{
    // A here-document that a program prints back: only its password's lines are secret.
    Define("Key", u"first-line-of-a-key\nsecond-line-of-a-key"_s, TVariableType::btPassword);
    const auto action = Add([](TProbeAction& self) {
        // Takes the real value, not the masked one, and logs it line by line as a program would
        // print it. Each of the key's two lines gets its own mask, and the header and footer stay
        // whole.
        for (const QString& line : SplitLines(self.Expand("Target", self.Target).Value))
            self.LogProgramOutput(line);
        return true;
    });
    action->Target = "header-line\n%Key%\nfooter-line";
    EXPECT_TRUE(Step(*action));
    EXPECT_THAT(Lines(), ElementsAre("I header-line", "I *****", "I *****", "I footer-line"));
    EXPECT_THAT(Lines(), Each(Not(HasText("line-of-a-key"))));
}

TEST_F(ActionLog, EscapesTheControlsThatAValueBringsIntoAnyReportButAProgramsOutput)
{
    // A value put in as it stands, as a switch, a case or a list item shows it. Its escaped form shows once.
    Define("V", u"red\x1B[31m\a\u009B2J\r\nnext\tline "_s + QChar(0xDC9B) + u" \\x41"_s);
    // Escape, bell and the C1 control turn into visible codes, and so does the lone surrogate,
    // which shows as the same code as the C1 control. The tab and the line break stay, and the
    // backslash that was already in the value is not doubled.
    const QString shown = u"red\\x1B[31m\\x07\\x9B2J\r\nnext\tline \\x9B \\x41"_s;
    const auto action = Add([](TProbeAction& self) {
        const QString value = self.Expand("Target", self.Target).Masked;
        const auto group = self.MessageGroup("Group " + value);
        self.LogInfo("Info " + value);
        self.SendProgress("Progress " + value, 50);
        // A program's output is the exception: its control character is expected in the log
        // unchanged.
        self.LogProgramOutput(u"output \u009B"_s);
        return self.Fail("Failure " + value);
    });
    action->Target = "%V%";
    EXPECT_FALSE(Step(*action));
    EXPECT_THAT(Lines() + Context->Progress,
                IsSupersetOf({"{ Group " + shown, "I Info " + shown, "Progress " + shown + " 50", u"I output \u009B"_s,
                              "E Failure " + shown}));
}

TEST_F(ActionLog, MonitorsJudgeHideAndGather)
{
    using enum TMonitorBehaviour;
    using enum TMonitorMatchMode;
    // In the expected log a tilde parts the messages and a bar stands for a line break within one.
    // Each case feeds the same two lines, "a1 b22" and "c3", to one monitor. A plain string
    // matches whatever its case, so "A1" is found, but a dot in it is only a dot, so "a." is not.
    const struct {
        TMonitorBehaviour Behaviour;
        TMonitorMatchMode Mode;
        QString Text;
        bool Succeeds;
        QString Log;
        QString Found = {};
    } cases[] = {
        {mbFailIfFound, mmString, "A1", false, "E a1 b22|c3~E Output Monitor : Failing because \"A1\" found."},
        {mbFailIfFound, mmString, "a.", true, "W a1 b22|c3"},
        {mbFailIfNotFound, mmString, "z", false, "E a1 b22|c3~E Output Monitor : Failing because \"z\" not found."},
        {mbSucceedIfFound, mmWildcard, "a*2", true, "S a1 b22|c3~S Output Monitor : Succeeding because \"a*2\" found"},
        {mbSucceedIfNotFound, mmString, "z", true, "S a1 b22|c3~S Output Monitor : Succeeding because \"z\" not found"},
        {mbSuppress, mmString, "b", true, "W c3"},
        {mbSuppressNonMatching, mmString, "z", true, ""},
        {mbTerminateIfFound, mmString, "c", false,
         "E c3~E Output Monitor Error : Cannot terminate this action.~W a1 b22~"
         "E Output Monitor : Failing because \"c\" found. Unable to terminate action."},
        {mbFirstMatchToVariable, mmString, "2", true,
         "I a1 b22|c3~I Output Monitor : Matching string for \"2\" written to variable Found", "a1 b22"},
        {mbLastMatchToVariable, mmRegex, "[ab]", true,
         "I a1 b22|c3~I Output Monitor : Matching string for \"[ab]\" written to variable Found", "b"},
        {mbAllMatchesToVariable, mmRegex, "\\d+", true,
         "I a1 b22|c3~I Output Monitor : 3 matches for \"\\d+\" written to variable Found", "1\r\n22\r\n3"},
        {mbMatchCountToVariable, mmString, "z", true,
         "W a1 b22|c3~I Output Monitor : 0 matches for \"z\". Count written to variable Found", "0"},
    };
    for (const auto& each : cases) {
        Context = Create<TRecorder>();
        Define("Found");
        // Logs a warning, so a monitor that stays out of it leaves a W. A verdict or a gathered
        // match changes that letter to E, S or I, while the count and the suppressing monitors
        // leave it.
        const auto action = Add([](auto& self) { return self.LogWarning("a1 b22\nc3"), true; });
        Monitor(*action, each.Behaviour, each.Text, each.Mode);
        EXPECT_EQ(Step(*action), each.Succeeds) << each.Log;
        EXPECT_EQ(Lines().join('~').replace(CRLF, "|"), each.Log);
        // A plain string gathers the whole line that holds it, whereas a pattern gathers just the
        // matching parts: "\d+" finds 1, 22 and 3, and the last match of "[ab]" is b. The other
        // monitors leave the variable empty.
        EXPECT_EQ(action->GetVariableAsString("Found"), each.Found);
    }
}

TEST_F(ActionLog, AMonitorFollowsItsVariableAndReportsABadPatternAtTheEnd)
{
    Define("Pattern", "one");
    const auto action = Add([](auto& self) { return self.Succeed("one"); });
    // The variable is expanded anew at each step, so changing it below changes the pattern. At
    // first it matches the one message, and that step leaves no line.
    Monitor(*action, TMonitorBehaviour::mbSuppress, "%Pattern%", TMonitorMatchMode::mmRegex);
    EXPECT_TRUE(Step(*action));
    // Neither an empty pattern nor an unclosed bracket can be used. The message then passes
    // through unsuppressed, the error follows it, and the step fails although the work succeeded.
    for (const char* pattern : {"", "("}) {
        action->SetVariable("Pattern", pattern);
        EXPECT_FALSE(Step(*action));
    }
    const auto error = HasText("E Output Monitor : An error occurred while monitoring output : ");
    EXPECT_THAT(Lines(), ElementsAre("S one", error, "S one", error));
}

} // namespace
} // namespace Quillax::Test
