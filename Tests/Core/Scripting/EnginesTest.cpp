/*
 * Runs scripts through the pooled engines and through the scripting control, mostly once per
 * language with equivalent texts. The engine tests lease an engine from the provider, hand it a
 * script definition and read results back through its parameters. The control tests bind script
 * procedures to component events and check that the old handlers return on closing. The rest
 * covers the objects around the engines: the context given to a user action's script, mailboxes,
 * class information and the debugger connection. Hooks and the engine pool are shared state, so
 * tests that use them clear or restore them.
 */
#include "Core/Scripting/Scripts.h"

#include "Core/Interfaces/UserScriptDef.h"
#include "Core/Object/IoC.h"
#include "Core/ProjectObjects/PropertySets/PropertyStore.h"
#include "Core/Scripting/Contexts/ActionContexts.h"
#include "Core/Scripting/Contexts/Mailbox.h"
#include "Core/Scripting/Dispatch/ClassInfoCache.h"
#include "Core/Scripting/Dispatch/Component.h"
#include "Core/Scripting/Engines/Provider.h"
#include "Core/Scripting/Host/Debugging.h"
#include "Core/Scripting/Host/ScriptControl.h"
#include "Core/Scripting/Objects/HostHooks.h"
#include "Core/Stepping/ActionInfo.h"
#include "Support/Memory.h"

namespace Quillax::Test {
namespace {

// Tests of this fixture run once per language. Pick takes the JavaScript variant first and the
// VBScript one second.
FOR_BOTH_LANGUAGES(Engines);

// A function script built from a signature and a text. GetParams returns the stored parameters by
// reference, so a test can set inputs before the run and read "var" parameters after it.
struct TDefinition : TObject, IJQUserScriptDef {
    TDefinition(const QString& signature, QString text) : Text(std::move(text)) { Params.Declare(signature); }
    QString GetName() const override { return "OnExecute"; }
    QString GetScript() const override { return Text; }
    TJQScriptType GetScriptType() const override { return TJQScriptType::stFunction; }
    TScriptParams& GetParams() override { return Params; }

    QString Text;
    TScriptParams Params;
};

TEST(EngineProvider, PoolsFourEnginesAndResetsThem)
{
    const auto action = Step("A").Build<TJQAction>();
    const auto provider = TCoreScripting::Provider();
    EXPECT_THAT(provider->GetLanguages().mid(0, 2), ElementsAre("VBScript", "JavaScript"));
    EXPECT_EQ(RaisedBy([&] { provider->GetEngine("Cobol"); }), "No script engine registered for language : Cobol");

    std::vector<TRef<IJQActionScriptEngine>> engines;
    // The pool is shared with other tests, so it has to be empty for the counts below to hold.
    Supports<TJQScriptEngineProvider>(provider)->ClearPool();
    for (int count = 0; count < 5; ++count)
        engines.push_back(provider->GetEngine("vbscript"));
    // Gives one engine an action, so that its release can be seen to remove it: the provider then
    // no longer finds an engine for that action.
    engines[0]->SetAction(action);
    EXPECT_EQ(provider->FindEngineForAction(*action), engines[0]);
    for (const auto& engine : engines)
        provider->ReleaseEngine(engine);
    EXPECT_FALSE(provider->FindEngineForAction(*action) || engines[0]->GetAction());

    // Neither this request, with its extra argument, nor the one for another language may be
    // served with the first pooled engine.
    EXPECT_NE(provider->GetEngine("VBScript", true), engines[0]);
    EXPECT_NE(provider->GetEngine("JavaScript"), engines[0]);
    // Engines return in the order of their release. Indexes 0 to 3 match, and the fifth was not
    // kept. The vector still owns all five, so a new engine can't share an address with one of
    // them and match by accident.
    for (int index = 0; index < 5; ++index)
        EXPECT_EQ(provider->GetEngine("VBScript") == engines[index], index < 4);
}

TEST_P(Engines, RunDefinitionScriptsWithTheirCommonScripts)
{
    UseCore();
    const TScriptEngineLease engine(nullptr, Language());
    // Both variants fail on their second line when x is 1, which gives the line number expected
    // below.
    const QString ofAction =
        Pick("function Twice(x) {\n  return x.a.b;\n}", "Function Twice(x)\n  Twice = x.a\nEnd Function");
    const QString ofPackage = Pick("function Half(x) { return x ? x / 2 : null.a; }",
                                   "Function Half(x) : Half = x * x / 2 / x : End Function");
    // Starts with a marker, because a script that assigns no function result must leave this
    // variable alone.
    TVariant result = "as it was";
    const auto execute = [&](TDefinition& script) {
        return engine->ExecuteScript(script, result, false, ofAction, ofPackage);
    };

    TDefinition halves("Given, var Answer", "Answer = Half(Given)");
    halves.Params.GetParam(0)->Value = 10;
    EXPECT_TRUE(execute(halves));
    // The answer travels through the "var" parameter and not through the function result.
    EXPECT_EQ(halves.Params.GetParam(1)->Value.ToInt32(), 5);
    EXPECT_EQ(result.ToString(), "as it was");
    TDefinition answers("", Pick("return false", "OnExecute = False"));
    EXPECT_TRUE(execute(answers));
    EXPECT_EQ(result, TVariant(false));

    for (const auto& [signature, text, location] :
         {std::tuple{"Given", "Twice(1)", "\r\nIn Action CommonScript, Line: 2\r\n"},
          {"Given", "Half(0)", "\r\nIn Package Common Script, Line: 1\r\n"},
          {"", "\n) = 1", "\r\nLine : 3\r\nChar : 1"}}) {
        TDefinition script(signature, text);
        EXPECT_THAT(RaisedBy([&] { execute(script); }),
                    testing::AllOf(HasText("Error Executing script : OnExecute\r\n"), HasText(location)));
    }
}

TEST_P(Engines, KeepNothingOfARunOnceItHasEnded)
{
    // Each turn runs the script twice, as the action's BeforeAction and as the action itself. It declares a name of
    // its own, so that each run has a scope of its own, and it reaches the system's objects.
    const QString text =
        Pick("var name = Action.Description; X = X + 1", "Dim name : name = Action.Description : X = X + 1");
    auto run = Prepare(Variable("Turns", 0), Variable("X", 0),
                       Action("action.forloop", {{"FromValue", 1}, {"UseToVariable", true}, {"ToVariable", "Turns"}},
                              Action("action.script.run")
                                  .Script("BeforeAction", text, Language())
                                  .Script("OnExecute", text, Language())));
    const auto growthOver = [&](int runs) {
        // Each turn runs the script twice, so 1,000 runs take 500 turns. X goes up by one per run
        // and must end at the number of runs, which proves that the measured work was really done.
        run.Set("Turns", runs / 2).Set("X", 0);
        // What the test records of the run's messages goes with them.
        const long growth = ResidentGrowthMebibytes([&] { run.Run().Forget(); });
        EXPECT_EQ(run["X"], QString::number(runs));
        return growth;
    };
    // What the first runs set up once is there to stay, and a sanitizer's allocator keeps what a run of that size
    // has freed.
    growthOver(5'000);
    const long few = growthOver(1'000);
    // Comparing two measurements cancels what a run costs regardless of its length, so the bound
    // applies to the 4,000 additional runs.
    const long many = growthOver(5'000);
    // Had each run kept 90 KB, the 4,000 more would keep 350 MiB more. The bound leaves room for the collector's rounds
    // and, wider, for the sanitizers' allocators, which keep some of what has been freed.
    EXPECT_LT(many - few, MemoryIsMeasured ? 32 : 128)
        << few << " MiB kept after 1,000 runs, " << many << " after 5,000";
}

TEST_P(Engines, CheckSyntaxWithoutRunningAnything)
{
    UseCore();
    // The hook turns an execution of the script into a test failure. It is global, so it is set
    // back to null at the end.
    SetCaptionMethod = [](const QString&) { ADD_FAILURE() << "The script ran"; };
    const TScriptEngineLease engine(nullptr, Language());
    int line = 0, character = 0;
    QString message;
    // "list" is declared nowhere, which would matter in a run but is no syntax error.
    EXPECT_TRUE(engine->CheckScriptSyntax("JQSetCaption(\"ran\")\nlist.Values(1) = 2", line, character, message))
        << message;
    EXPECT_FALSE(engine->CheckScriptSyntax("JQSetCaption(\"ran\")\n  ) = 1", line, character, message));
    // The bracket follows two spaces on the second line: the line counts from 1 and the character
    // from 0.
    EXPECT_EQ(std::pair(line, character), std::pair(2, 2));
    EXPECT_NE(message, "");
    SetCaptionMethod = nullptr;
}

TEST_P(Engines, RouteTheEventsOfComponentsWhileTheyAreOpen)
{
    UseCore();
    QStringList seen;
    const auto page = Create<TComponent>();
    const auto edit = page->Components.emplace_back(Create<TComponent>());
    edit->Name = "txtName";
    // This handler stands for the program's own. It records the key as it arrives, after the
    // script may have changed it.
    edit->Events["OnKeyPress"] = {"TKeyPressEvent", [&](TObject&, auto keys) { seen << keys[0].ToString(); }};
    edit->Events["OnPaint"] = {"TPaintEvent"};
    // The handler is looked up in the map at each press, so whichever is bound at that moment is
    // called. The key lies in a writable array, which lets a handler alter it.
    const auto press = [&] {
        std::array<TVariant, 1> key{"a"};
        edit->Events["OnKeyPress"].Handler(*edit, key);
    };

    TQuillaxActiveScriptingEngine control;
    // Setting an unknown language raises nothing; the error comes from Run.
    control.Language = "Cobol";
    EXPECT_THROW(control.Run(), EOleException);
    control.Language = Language();
    control.AddObjectToScript(page, "Page");
    // The procedure is bound by name before the script text exists.
    control.CreateEvent(edit, "OnKeyPress", true, "Pressed");
    EXPECT_EQ(RaisedBy([&] { control.CreateEvent(edit, "OnPaint", true, ""); }),
              "No Wrapper class registered for : TPaintEvent");
    EXPECT_THAT(RaisedBy([&] { control.CreateEvent(edit, "OnFly", true, ""); }),
                HasText("Event OnFly is not published"));

    // Calling a procedure that isn't there gives an empty value and no error.
    EXPECT_TRUE(control.CallNoParamsMethod("Pressed").IsEmpty());
    control.SetScriptText(Pick("function Pressed(Sender, Key) { Page.Name = Sender.Name + Key }",
                               "Sub Pressed(Sender, Key) : Page.Name = Sender.Name + Key : Key = \"bc\" : End Sub"));
    press();
    // The script appended "a" to the page's name, and the page also answers to its component's
    // name in another case.
    EXPECT_EQ(control.Evaluate("Page.Name + Page.TXTNAME.Name").ToString(), "txtNameatxtName");
    control.SetActive(false);
    press();
    // The VBScript procedure sets Key to "bc", and the program's handler gets "b", one character.
    // JavaScript can't assign through a parameter, so it gets "a". The second entry comes from the
    // press after closing, which the script no longer sees.
    EXPECT_THAT(seen, ElementsAre(Pick("a", "b"), "a"));
    EXPECT_FALSE(control.GetActive());
}

TEST_P(Engines, HandEachTypeOfEventItsArguments)
{
    UseCore();
    // The script assigns 0 to every argument, and only those by reference keep it.
    const std::tuple<QString, std::vector<TVariant>, QString, QString> cases[] = {
        {"TNotifyEvent", {}, "", ""},
        {"TKeyEvent", {65, 1}, "65 1", "0 1"},
        {"TStateChangeEvent", {1, 2}, "1 2", "1 2"},
        {"TStateChangingEvent", {1, 2, true}, "1 2 -1", "1 2 0"},
        {"TMouseEvent", {1, 2, 3, 4}, "1 2 3 4", "1 2 3 4"},
        {"TMouseMoveEvent", {1, 2, 3}, "1 2 3", "1 2 3"},
        {"TMouseActivateEvent", {1, 2, 3, 4, 5, 6}, "1 2 3 4 5 6", "1 2 3 4 5 0"}};
    // The row is copied because the handler writes into the arguments while the table is constant.
    for (auto [type, arguments, given, kept] : cases) {
        QString parameters, body;
        for (std::size_t index = 0; index < arguments.size(); ++index) {
            parameters += QString(", p%1").arg(index);
            // VBScript's CInt turns True into -1, so the JavaScript text writes -1 for true to
            // give the same string.
            body += Pick("Sender.Name += ' ' + (p%1 === true ? -1 : p%1); p%1 = 0\n",
                         "Sender.Name = Sender.Name & \" \" & CInt(p%1) : p%1 = 0\n")
                        .arg(index);
        }
        const auto component = Create<TComponent>();
        component->Events["OnIt"] = {type};
        TQuillaxActiveScriptingEngine control;
        control.Language = Language();
        control.SetScriptText(Pick("function It(Sender%1) { Sender.Name = 'fired'\n%2}",
                                   "Sub It(Sender%1) : Sender.Name = \"fired\"\n%2End Sub")
                                  .arg(parameters, body));
        control.CreateEvent(component, "OnIt", false, "It");
        control.SetActive(true);
        component->Events["OnIt"].Handler(*component, arguments);

        QStringList after;
        for (const TVariant& argument : arguments)
            after << QString::number(argument.ToInt32());
        // Without arguments the expected text would end in a space, hence the trimming.
        EXPECT_EQ(component->Name, QString("fired " + given).trimmed()) << type;
        // JavaScript parameters are copies, so there the arguments must come back as given.
        EXPECT_EQ(after.join(' '), Pick(given, kept)) << type;
    }
}

/// What an "Action" object asks of its action.
class TUserAction : public TJQAction,
                    public IJQTimeoutAction,
                    public IJQCustomActionEvents,
                    public IJQActionValidation {
    QUILLAX_CLASS(TUserAction, TJQAction);

public:
    // These members exist to satisfy the interfaces: they return false or zero and do nothing.
    bool GetEnableTimeout() const override { return {}; }
    void SetEnableTimeout(bool) override {}
    unsigned GetTimeoutLength() const override { return {}; }
    void SetTimeoutLength(unsigned) override {}
    bool GetCanTimeout() const override { return {}; }
    int GetBaseEventCount() const override { return {}; }
    void AddValidationErrorMessage(const QString&, const QString&) override {}
    void AddOptionsValidationError(const QString&, const IInterface*) override {}

    // Set by the test before the run. Calling an empty std::function throws, so Execute needs it
    // filled.
    std::function<bool(TUserAction&)> Body;
    bool Execute() override { return Body(*this); }
};

void TUserAction::Describe(TClassBuilder<Self>&) {}

TEST_P(Engines, HandAContextToTheScriptOfAUserAction)
{
    const auto store = Create<TPropertyStore>();
    store->Add({"Count", TJQUserActionPropertyType::ptInteger, "40"});
    store->Add({"Text", TJQUserActionPropertyType::ptString, "%Out%"});
    // The text is valid in both languages. Count becomes 40 + 1 + 1 = 42, as "text" has index 1.
    // "%Out%" is expanded on the second line, before the third overwrites Out with the number of
    // file sets, 0.
    TDefinition script(
        "Context",
        "Context.Properties.count = Context.Properties(\"Count\") + Context.Properties.IndexOf(\"text\") + 1\n"
        "Context.SendLogMessage(Context.TryExpandExpression(\"Text\", Context.Properties.Item(1).Value, true))\n"
        "x = Context.SetVariable(\"Out\", Context.FileSetService.GetFileSetList().Count)");
    // A reference into the script's parameters, so the context object is still at hand after the
    // action has ended.
    TVariant& context = script.Params.GetParam(0)->Value;
    const auto body = [&](TUserAction& action) {
        // The call object limits the context to this execution: when it goes, the script's copy
        // stops working, which the last check relies on.
        const TContextCall<ICustomActionExecuteContext> call(Create<TJQActionInfo>(RefTo(&action), TVariant()), store);
        context = call.Context;
        TVariant result;
        return TScriptEngineLease(RefTo(&action), Language())->ExecuteScript(script, result, false, {}, {});
    };
    const auto run = RunActions(Variable("Out", "expanded"),
                                Action<TUserAction>().With<TUserAction>([&](auto& action) { action.Body = body; }));
    EXPECT_THAT(run, Succeeds());
    EXPECT_THAT(run.Lines(TStatusTag::Information), testing::Contains("expanded"));
    // Joins the new count "42" and the stored "0" into "420".
    EXPECT_EQ(store->Find("Count")->Text + run["Out"], "420");
    EXPECT_THAT(RaisedBy([&] { GetProperty(*context.ToDispatch(), "Properties"); }), HasText("after the call"));
}

TEST(Mailboxes, DeliverOnceThoughAttachedToEachOther)
{
    UseCore();
    TQuillaxActiveScriptingEngine control;
    const auto first = Create<TCustomActionMailbox>(), second = Create<TCustomActionMailbox>();
    control.SetScriptText("var got = ''");
    // Both openers append to the same script variable, so its text shows how often each message
    // arrived in total.
    for (const auto& mailbox : {first, second})
        mailbox->SetOpener(control.Evaluate("({OnMailReceived: function (message) { got += message }})").ToDispatch());
    // The two attachments form a cycle, which a delivery must not follow twice: "a" arrives once
    // at each box. After the detaching, "b" reaches the first box alone, which makes "aab".
    first->AttachMailbox(second);
    second->AttachMailbox(first);
    first->DeliverMessage("a", {});
    first->DetachMailbox(second);
    first->DeliverMessage("b", {});
    EXPECT_EQ(control.Evaluate("got").ToString(), "aab");
}

TEST(ClassInformation, NamesTypesAsAManagedHostKnowsThem)
{
    UseCore();
    const QString text = ClassInfoCache()->GetClassInfo(&TJQAction::StaticClassInfo())->ToString();
    // The expected parts include their line ends and indentation, so the layout counts along with
    // the names and types.
    for (const char* part : {"type\r\n TJQAction = class\r\n public\r\n",
                             "  procedure SendProgress(const statustext : String, const progress : Int32);\r\n",
                             "  function Parent : TJQAction;\r\n", "  Property Enabled : Int32;\r\n"})
        EXPECT_THAT(text, HasText(part));
}

/// Linux has no debug manager: this one notes what it is asked.
struct TDebugManager : TObject, IProcessDebugManager, IDebugApplication, IDebugDocument {
    // One object plays manager, application and document at once, so whatever the engine asks of
    // any of them ends up in the same place.
    TRef<IDebugApplication> CreateApplication(const QString&) override { return RefTo(this); }
    void AddApplication(const TRef<IDebugApplication>&) override {}
    void RemoveApplication(const TRef<IDebugApplication>&) override {}
    TRef<IDebugDocument> CreateDocument(IDebugApplication&, IActiveScript&, const QString& name,
                                        const QString&) override
    {
        // Records document names, breakpoint lines and detaching in one list, so their order can
        // be checked too.
        Calls << name;
        return RefTo(this);
    }
    TRef<IApplicationDebugger> GetDebugger() const override { return Debugger; }
    void ConnectDebugger(const TRef<IApplicationDebugger>& debugger) override { Debugger = debugger; }
    void DisconnectDebugger() override { Debugger = nullptr; }
    bool CanJitDebug() const override { return true; }
    void SetBreakPoint(int line) override { Calls << QString::number(line); }
    void Detach() override { Calls << "detached"; }

    TRef<IApplicationDebugger> Debugger;
    QStringList Calls;
};

TEST(ScriptDebugging, GoesThroughAManagerWhereThereIsOne)
{
    UseCore();
    TQuillaxActiveScriptingEngine control;
    control.BreakPoints = {1, 3};
    control.SetScriptText("debugger;");
    // Without a manager, breakpoints and a "debugger" statement must not disturb a script.
    EXPECT_EQ(control.Evaluate("1"), TVariant(1));
    control.SetActive(false);

    const auto manager = Create<TDebugManager>();
    // The delegate returns the manager created above, so what the engine connects to is the object
    // the test inspects.
    TCoreIoCRegister::RegisterDelegate<IProcessDebugManager>([manager] { return manager; }, TLifetime::Singleton);
    for (const bool disable : {false, true}) {
        control.SetDisableDebugger(disable);
        control.Run();
        control.SetActive(false);
        // With debugging disabled a dummy debugger is what stays connected, and otherwise it
        // isn't.
        EXPECT_EQ(Supports<TQuillaxActiveScriptingDummyDebugger>(manager->Debugger) != nullptr, disable);
    }
    // The list covers both rounds and still holds one document, its two breakpoints and one
    // detaching, so the disabled round added nothing.
    EXPECT_THAT(manager->Calls, ElementsAre("Quillax", "1", "3", "detached"));

    const auto own = Create<TQuillaxActiveScriptingDebugger>();
    control.SetDisableDebugger(true);
    // Creating a debugger connects it, and disabling the control's debugging afterwards must not
    // push it out.
    EXPECT_EQ(manager->Debugger, own);
    own->ShutDown();
}

} // namespace
} // namespace Quillax::Test
