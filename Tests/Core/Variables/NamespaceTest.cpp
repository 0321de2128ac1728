/*
 * Checks how variables are found, hidden, shared, reset and announced across a chain of
 * namespaces, and how the environment and system variables are loaded into it. The fixtures
 * inherit the chain, so tests use its namespaces and helpers directly and get a new one each time.
 * A reset is judged by the values it leaves: tests give a variable a current value that differs
 * from its default and see which one survives. Announcements adds a listener that turns messages
 * into text, and Take returns what has arrived since the previous call.
 */
#include "Core/Variables/VariableNamespace.h"

#include "Core/Messaging/Messaging.h"
#include "Core/Messaging/VariableChangeMessage.h"
#include "Core/Process/RunProcess.h"
#include "Core/Variables/Chain.h"
#include "Core/Variables/GlobalNamespaceManager.h"
#include "Core/Variables/Registration.h"
#include "Platform/System/Environment.h"
#include "Platform/Text/StringList.h"

#include <thread>

namespace Quillax::Test {
namespace {

struct Namespace : testing::Test, TChain {};

struct Announcements : Namespace {
    Announcements()
    {
        Target.On<TCoreVariableChangeMessage>([this](const TCoreVariableChangeMessage& message) {
            Heard.append((message.IsReset ? "reset " : "") + message.Name + "=" + message.Value.ToString());
        });
        // Project gets the channel, and a write that starts at Local is announced there as well.
        Dispatcher->SetTarget(&Target);
        Dispatcher->SetChannel(Channel);
        Project->SetMessageChannel(Channel);
    }
    // The handler writes to Heard, so the target is detached before the members are destroyed.
    ~Announcements() override { Dispatcher->SetTarget(nullptr); }

    QString Take()
    {
        // Delivery does not happen within the write itself, so without this wait the list could
        // still be incomplete.
        Dispatcher->WaitUntilDelivered();
        return std::exchange(Heard, {}).join("; ");
    }

    QStringList Heard;
    TMessageTarget Target;
    TRef<IMessageChannel> Channel = TMessageChannelFactory::CreateChannel();
    TRef<IMessageDispatcher> Dispatcher = TMessageDispatcherFactory::CreateDispatcher();
};

QString FullNames(const TVariableList& variables)
{
    QStringList names;
    for (const auto& variable : variables)
        names.append(variable->GetFullName());
    return names.join(" ");
}

} // namespace

TEST_F(Namespace, TheNearestDefinitionWinsWhateverItsCase)
{
    Define("n", "replaced");
    // Differs from the name above only in case and therefore replaces that variable.
    const auto outer = Define("N", "outer");
    const auto inner = Define(Local, "n", "inner");
    Define("b", "");
    // Called on Local, but the variable lands in Application, as the full name Application.Z shows
    // below.
    Local->AddSystemVariable("Z", "1", "");

    EXPECT_EQ(Local->ResolveVariable("N"), inner);
    EXPECT_EQ(Local->ResolveVariable("project", "n"), outer);
    EXPECT_EQ(Local->ResolveVariable(vtParameters, "n"), outer);
    EXPECT_EQ(Local->TryFindOverridden(*inner), outer);
    EXPECT_TRUE(Local->IsVariableOverriding("N") && Project->IsVariableOverridden(Local, "N"));
    EXPECT_FALSE(Project->IsVariableOverriding("N") || Project->IsVariableOverridden(Parameters, "N"));
    // Project.N is missing because Local.n hides it. With the filter of the next line Local does
    // not take part, so it appears.
    EXPECT_EQ(FullNames(Local->AllVariables()), "Local.n Project.b Application.Z");
    EXPECT_EQ(FullNames(Local->AllVariables({vtProject})), "Project.b Project.N");
    EXPECT_EQ(Local->GetRootVariableNamespace(), Environment);

    // Writing an unknown name neither creates it nor raises an error, and reading it gives an
    // empty text.
    Local->SetVariableValue("Unknown", 1);
    EXPECT_TRUE(Local->GetVariableValue("Unknown") == TVariant(""));
    EXPECT_EQ(RaisedBy([&] { Environment->AddSystemVariable("X", "", ""); }),
              "Application Variable Namespace not found");
    // Local already lies below Project, so this link would close a circle.
    EXPECT_THROW(Project->SetParentNamespace(Local), EAssertionFailed);
}

TEST_F(Namespace, VisiblePasswordsAreThoseOfTheFullListThatArePasswords)
{
    Define("Hidden", "outer", btPassword);
    // An ordinary variable that hides a password of the same name, so neither of them belongs in
    // the result.
    Define(Local, "HIDDEN", "inner");
    Define("b", "x", btPassword);
    Define("A", "y", btPassword);
    Define(Local, "Z", "z", btPassword);
    Environment->AddVariable("EnvSecret", "", btPassword, "", "e");
    Define("M", "%b%", btPassword)->SetIsMacro(true);

    // The slow way serves as the reference: take the full list and keep the passwords that are not
    // macros.
    TVariableList expected;
    for (const auto& variable : Local->AllVariables())
        if (variable->GetIsPassword() && !variable->GetIsMacro())
            expected.push_back(variable);
    EXPECT_EQ(FullNames(Local->VisiblePasswords()), FullNames(expected));
    EXPECT_EQ(FullNames(Local->VisiblePasswords()), "Local.Z Project.A Project.b Environment.EnvSecret");

    // The lists are kept between calls, and must follow every change of type, flag and membership.
    Project->GetVariable("A")->SetVariableType(btString);
    Project->GetVariable("M")->SetIsMacro(false);
    Local->RemoveVariable("Z");
    Define("C", "c")->SetVariableType(btPassword);
    // The clone in Local hides the original, so b is now listed under Local instead of Project.
    Local->AddVariable(Project->GetVariable("b")->Clone());
    EXPECT_EQ(FullNames(Local->VisiblePasswords()), "Local.b Project.C Project.M Environment.EnvSecret");
}

TEST_F(Namespace, AClonesValuesAreItsOwnAndACopysAreShared)
{
    Define("V", "start");
    // The clone has variables of its own, so V in the chain keeps its value. The copy below writes
    // to the same variable.
    Project->ThreadSafeClone()->SetVariableValue("V", "clone");
    EXPECT_EQ(Text("V"), "start");
    Project->Copy()->SetVariableValue("V", "copy");
    EXPECT_EQ(Text("V"), "copy");
}

TEST_F(Namespace, ProxiesShareTheCallersVariablesUntilTheyAreRemoved)
{
    const TChain caller;
    const auto shared = Define(caller.Local, "V", "caller");
    const auto macro = caller.DefineMacro("M", "%Where%");
    caller.Define("Where", "there");
    Define("Where", "here");
    const auto own = Define("V", "own");

    // The result is the variable that the proxy displaces, or null if the name was free.
    EXPECT_EQ(Project->InsertProxyOf(shared, vtProject), own);
    EXPECT_EQ(Project->InsertProxyOf(macro, vtProject), nullptr);
    Local->SetVariableValue("V", "written");
    TVariableAntiRecursion guard;
    // Were the proxy reset too, the shared variable would return to its default "caller".
    Project->ResetNonProxyVariables(Project->ExpandExpressionFunc(), guard, true);
    EXPECT_EQ(shared->GetAsString(), "written");
    // Asked through a namespace, the macro is expanded in that chain and finds "here". Asked
    // directly, as on the next line, it uses the caller's chain and finds "there".
    EXPECT_EQ(Local->GetVariableValue("M").ToString(), "here");
    EXPECT_EQ(Text("M"), "there");

    Project->RemoveProxies();
    // The displaced V does not come back when its proxy goes.
    EXPECT_EQ(FullNames(Project->Variables()), "Project.Where");
    EXPECT_THAT(RaisedBy([&] { Project->InsertProxyOf(shared, vtLocal); }), HasText("Invalid namespace was choosen"));
}

TEST_F(Namespace, AResetOrdersByEveryFormOfReference)
{
    for (const char* text : {"%Z%", "$(Z)", "%z%", "%!Z%", "%Project.Z%", "%Z.Trim%", "%Empty.dummy%$(x.dummy[%z%])"}) {
        Define("A", text);
        Define("Empty", "");
        Define("x", "-");
        // A comes before Z by name, so "fresh" reaches A only if the reset recognises the
        // reference and handles Z first.
        Define("Z", "fresh")->SetAsString("stale");
        Reset();
        EXPECT_THAT(Text("A"), HasText("fresh")) << text;
    }
}

TEST_F(Namespace, ThousandsOfVariablesResetInReverseOrder)
{
    // The padding makes the order by name equal to the order by number, which is exactly the wrong
    // order for the reset.
    const auto name = [](int index) { return QString("V%1").arg(index, 4, 10, QChar('0')); };
    for (int index = 0; index < 5000; ++index)
        Define(name(index), "%" + (index % 2 ? name(index + 1) : name(index + 1).toLower()) + "%")->SetAsString("");
    Define(name(5000), "end")->SetAsString("");
    Reset();
    EXPECT_EQ(Text(name(0)), "end");
}

TEST_F(Namespace, OnlyACircleOfPlainReferencesFailsAReset)
{
    Define("A", "a%b.Trim%")->SetAsString("");
    Define("B", "b%A%")->SetAsString("old");
    Reset();
    // The circle is tolerated because one reference calls a function. A is reset first from the
    // old B and becomes "aold", then B becomes "b" followed by that.
    EXPECT_EQ(Text("B"), "baold");

    Define("A", "$(B)");
    EXPECT_EQ(RaisedBy<EJQVariableRecursionException>([&] { Reset(); }),
              "Infinite loop in TJQVariablesNameSpace.ResetVariables - probably a recursive variable reference!");
    // The failed reset has left the value alone.
    EXPECT_EQ(Text("B"), "baold");

    Define("A", "$$(B) $(never closed, and rather long");
    // The message quotes the first twenty characters behind the opening bracket.
    EXPECT_EQ(RaisedBy<EVariableException>([&] { Reset(); }), "Missing end ) after : never closed, and ra");
}

TEST_F(Namespace, AResetSparesSystemVariablesAndFilteredScopes)
{
    // The default is 0 and the value 1, so a 1 in the results below marks a variable that was not
    // reset.
    for (const auto& nameSpace : {Application, Project, Parameters, Local})
        Define(nameSpace, nameSpace->GetName() + "Var", "0")->SetAsString("1");
    const auto values = [&] { return Expand("%ApplicationVar%%ProjectVar%%TargetParametersVar%%LocalVar%"); };

    TVariableAntiRecursion guard;
    // The last argument limits the reset to Local itself, so just the fourth digit changes.
    Local->ResetVariables(Local->ExpandExpressionFunc(), guard, true, {}, true);
    EXPECT_EQ(values(), "1110");
    // The set names scopes to leave out. Parameters is spared for that reason and Application
    // because it holds system variables, which gives 1010.
    Local->ResetVariables(Local->ExpandExpressionFunc(), guard, true, {vtParameters});
    EXPECT_EQ(values(), "1010");
}

TEST_F(Namespace, AppendsToTheUnformattedValue)
{
    Define("V", "", btString, "[%s]");
    // Nothing precedes the first part, so no separator is written. Appending to the formatted text
    // instead would end in [[a],2].
    Local->AppendToVariable("V", ",", "a");
    Local->AppendToVariable("V", ",", 2);
    EXPECT_EQ(Text("V"), "[a,2]");
}

TEST_F(Namespace, ParallelAppendsLoseNothing)
{
    Define("V", "");
    {
        std::vector<std::jthread> branches;
        for (int branch = 0; branch < 4; ++branch)
            branches.emplace_back([this] {
                // Cloning Local leaves its parents shared, so all four threads append to the same
                // V in Project.
                const auto own = Local->ThreadSafeClone();
                for (int count = 0; count < 1000; ++count) {
                    // Reading, extending and writing back must be one step. Otherwise two threads
                    // could start from the same text and the total would fall short of 4 times
                    // 1000.
                    own->AppendToVariable("V", "", "x");
                    TExpressionExpander::ExpandExpression(nullptr, own, "%V%", true);
                }
            });
    }
    EXPECT_EQ(Text("V").size(), 4000);
}

TEST_F(Announcements, AWriteAnnouncesItselfAndTheVisibleMacros)
{
    Define("A", "1", btInteger);
    DefineMacro("M", "<%A%>");
    DefineMacro("Hidden", "");
    // Hides the macro of the same name in Project, which is therefore not announced from here.
    Define(Local, "Hidden", "");
    const auto later = Define("Later", "%");
    Local->AddSystemVariable("Count", "0", "");

    Local->SetVariableValue("a", "02");
    // The message carries the value as it was written, while the macro reads the variable as an
    // integer and shows 2.
    EXPECT_EQ(Take(), "A=02; M=<2>");
    later->SetIsMacro(true);
    Local->AppendToVariable("A", "", "3");
    // A macro that cannot be expanded is announced with its error as the value, and the write
    // still succeeds.
    EXPECT_EQ(Take(), "A=23; Later=Error : [Expression Error]: Empty Variable Reference. [‸%]; M=<23>");
    Local->SetVariableValue("Count", 1);
    // A system variable announces itself without the macros.
    EXPECT_EQ(Take(), "Count=1");

    // The rejected write sends no message either. The empty result below covers both this line and
    // the disabled channel.
    EXPECT_THROW(Local->SetVariableValue("A", "x"), EVariableTypeException);
    Channel->SetEnabled(false);
    Local->SetVariableValue("A", 5);
    EXPECT_EQ(Take(), "");
}

TEST_F(Announcements, NeverShowAPassword)
{
    // The text contains what looks like references, and a reset must keep it literally because the
    // variable is a password.
    Define("Pwd", "se%cr$(et", btPassword);
    Define("Copy", "x%!Pwd%");
    DefineMacro("Header", "Bearer %!Pwd%");
    Reset();
    EXPECT_EQ(Text("Pwd"), "se%cr$(et");
    // Copy and Header are not passwords themselves, but their values contain one and are masked as
    // well.
    EXPECT_EQ(Take(), "reset Pwd=****; reset Copy=****; reset Header=****");

    DefineMacro("Number", "%!Pwd%", btInteger);
    Local->AppendToVariable("Pwd", "", "2");
    // The conversion error says that a password is involved without quoting the value. Copy is
    // absent because a write announces macros, not variables filled by a reset.
    EXPECT_EQ(Take(), "Pwd=*****; Header=****; Number=Error : Variable Number Is of Type Integer\r\n"
                      "Failed to set the value : The value, which holds a password, cannot be converted");
}

// A namespace takes over only the channel that its parent holds itself and looks further up when it writes, so one
// linked below a chain goes on announcing on the channel that the chain has, also once that is replaced.
TEST_F(Announcements, GoToTheChannelThatTheChainHasNow)
{
    Define("A", "1", btInteger);
    const auto group = Create<TVariableNamespace>("Group", vtLocal);
    group->SetParentNamespace(Local);
    group->SetVariableValue("A", 2);
    EXPECT_EQ(Take(), "A=2");

    // The dispatcher still listens to the old channel, so silence shows that the message went to
    // the new one.
    Project->SetMessageChannel(TMessageChannelFactory::CreateChannel());
    group->SetVariableValue("A", 3);
    EXPECT_EQ(Take(), "");
    Project->SetMessageChannel(Channel);
    group->SetVariableValue("A", 4);
    EXPECT_EQ(Take(), "A=4");
}

TEST(GlobalNamespaces, ChildrenInheritTheEnvironmentUnchangedAfterAReset)
{
    // The entries include two names that differ only in case, an empty value, leading zeros, stray
    // expression signs and two values that refer to each other.
    const QStringList inherited{"qx_proxy=lower", "QX_PROXY=upper", "QX_EMPTY=",   "QX_NUMBER=007",
                                "QX_FLAG=true",   "QX_ODD=5% $(x",  "QX_A=%QX_B%", "QX_B=%QX_A%"};
    // The second section runs from the first equals sign to the end, so a value may contain
    // further ones.
    for (const QString& entry : inherited)
        TEnvironment::Set(entry.section('=', 0, 0), entry.section('=', 1));
    const TChain chain;
    Create<TGlobalVariablesNamespaceManager>()->ReloadEnvironmentVariables(*chain.Environment);
    // An exact match comes before one that ignores case, which keeps the two proxies apart while
    // qx_number still finds its variable.
    EXPECT_EQ(chain.Expand("%qx_proxy% %QX_PROXY% %qx_number% %QX_FLAG%"), "lower upper 007 true");

    chain.Local->SetVariableValue("QX_NUMBER", 8);
    // The write leaves the Environment variable as it was, and the value 8 is found before it.
    EXPECT_EQ(chain.Expand("%QX_NUMBER% %Environment.QX_NUMBER%"), "8 007");
    // Expanding these values would fail on the circle and the open bracket, so the reset has to
    // leave them alone.
    chain.Reset();
    TStringList output;
    // The env command prints the environment it was given. ASSERT stops here on failure, since the
    // output would then prove nothing.
    ASSERT_EQ(RunProcess("env", "", true, true, "", &output), 0);
    EXPECT_THAT(SplitLines(output.Text()), testing::IsSupersetOf(inherited));
}

TEST(GlobalNamespaces, HoldTheSystemVariables)
{
    RegisterVariableTypes();
    const TChain chain;
    TCoreGlobalVariableNamespaceManager::Service()->ReloadSystemVariables(*chain.Application);
    // An exact count, so adding or removing a system variable means changing this number.
    EXPECT_EQ(chain.Application->GetCount(), 29);
    EXPECT_EQ(chain.Expand("%SYSDIR% %DOSCMD% %PROGRAMFILESX86% %OVVERSION%"), "/usr/bin /bin/sh /opt 5.0.0.0");
    // Compares with a typed value, so a text reading "True" would not do.
    EXPECT_TRUE(chain.Local->GetVariableValue("IS64BITOS") == TVariant(true));
    // True is written as -1 in this variable.
    EXPECT_EQ(chain.Text("OVISELEVATED"), ShellOutput("id -u").trimmed() == "0" ? "-1" : "0");
    EXPECT_TRUE(chain.Text("ORVANTADIR").endsWith("/bin/"));
    // The names are given in lower case to show that case is ignored. SYSDIR was loaded as a
    // system variable above and is still not protected.
    EXPECT_TRUE(IsProtectedVariable("errorcount") && !IsProtectedVariable("SYSDIR") && IsReservedWord("local"));
}

} // namespace Quillax::Test
