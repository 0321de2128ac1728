/*
 * Builds project files of older versions from small XML fragments, loads them and checks what the
 * import turns them into. OldList and OldProject nest the fragments for the later old versions,
 * while Version1 wraps content that must pass through ConvertJQ1Project before it can be loaded.
 * Outline reduces the loaded action lists to one line of text, so that whole structures can be
 * compared at once. Some tests save the result and load it again, and others run the project to
 * see that its failure list still does its work.
 */
#include "Core/Project/Files/Version1Import.h"
#include "Core/Project/RootAction.h"
#include "Core/Project/TargetCollection.h"
#include "Core/Variables/VariableNamespace.h"
#include "Specimen.h"
#include "Support/Run.h"

namespace Quillax::Test {
namespace {

// The actions go inside a TJQAction element, which serves as the root action of the list, so
// Outline shows them as the direct children of the list.
QString OldList(const QString& name, const QString& actions = {})
{
    return R"(<Object Class="TJQActionList"><Property name="Name" type="String">)" + name +
           R"(</Property><Object Class="TJQAction">)" + actions + "</Object></Object>";
}

// The members stand before the action lists, directly inside the project element, and both
// arguments are inserted as raw XML.
QString OldProject(const QString& lists, const QString& members = {})
{
    return R"(<ZQXML><Object Class="TJQProject">)" + members + R"(<Object Class="TJQActionListCollection">)" + lists +
           "</Object></Object></ZQXML>";
}

/// "Default(TJQTryAction(…)) Main()", with "-" in front of a disabled action.
QString Outline(const TJQAction& parent)
{
    // An action without children adds no brackets, which also ends the recursion. Two childless
    // children A and B, the second disabled, give "(A -B)".
    QStringList children;
    for (const auto& child : parent.ChildActions())
        children += (child->Enabled ? "" : "-") + child->ClassInfo().Name + Outline(*child);
    return children.isEmpty() ? QString() : '(' + children.join(u' ') + ')';
}

// The root action itself is not named, so an empty list shows as its bare name, as in "Default
// Main".
QString Outline(const IJQProject& project)
{
    QStringList lists;
    for (const auto& list : project.GetActionLists()->Lists())
        lists += list->GetListName() + Outline(*list->GetRootAction());
    return lists.join(u' ');
}

const QString AnyAction = R"(<Object Class="TJQEndBlockAction"/>)";
const QString DisabledAction =
    R"(<Object Class="TJQEndBlockAction"><Property name="Enabled" type="Boolean">False</Property></Object>)";

using OldProjects = TFormatTest;

TEST_F(OldProjects, GetAStartList)
{
    // %1 stands before the action that runs the failure list. It becomes "-" in the case where the
    // one action of OnFailure is disabled, so that the call is carried over but disabled as well.
    const QString start = "Default(TJQTryAction(TRunActionListAction) "
                          "TJQExceptAction(%1TRunActionListAction TJQStopBuildAction) TJQEndBlockAction) ";
    // With no actions in OnFailure, Main simply becomes Default and an empty OnFailure disappears.
    // With actions there, a new Default wraps both lists in a try block, and a list already called
    // Default moves aside as "Default_". The last two cases lack either OnFailure or Main, and
    // their lists stay as they are.
    const std::pair<QString, QString> cases[] = {
        {OldList("Main", AnyAction) + OldList("OnFailure"), "Default(TJQEndBlockAction)"},
        {OldList("Main", AnyAction), "Default(TJQEndBlockAction)"},
        {OldList("Main") + OldList("OnFailure", AnyAction) + OldList("Default"),
         start.arg("") + "Default_ Main OnFailure(TJQEndBlockAction)"},
        {OldList("Main") + OldList("OnFailure", DisabledAction), start.arg("-") + "Main OnFailure(-TJQEndBlockAction)"},
        {OldList("Default") + OldList("Main"), "Default Main"},
        {OldList("Default") + OldList("OnFailure"), "Default OnFailure"}};
    for (const auto& [lists, outline] : cases) {
        const auto project = Load("p.ovp4", OldProject(lists));
        EXPECT_EQ(Outline(*project), outline);
        // The third result again contains Default, Main and a filled OnFailure, the same names
        // that caused its upgrade, so a second upgrade would wrap it once more.
        Save(*project, "p.zqxml");
        EXPECT_EQ(Outline(*Load("p.zqxml")), outline) << "an export is not upgraded again";
    }
}

TEST_F(OldProjects, ScopesAndGlobalScriptsMoveToTheirCurrentPlaces)
{
    // The old VariableType holds what is now the scope, and the old BasicType holds what is now
    // the type. The CDATA text is still escaped once, so "1 &lt; 2" has to arrive as "1 < 2".
    const QString text = OldProject(OldList("Main"), R"(
        <Property name="GlobalJScript" type="string"><![CDATA[var a = 1 &lt; 2;]]></Property>
        <Property name="GlobalVBScript" type="string"/>
        <Object Class="TJQVariable">
          <Property name="BasicType" type="TBasicType">btInteger</Property>
          <Property name="Name" type="String">Count</Property>
          <Property name="VariableType" type="TJQVariableType">vtProject</Property>
        </Object>)");
    const auto project = Load("p.ovp2", text);
    // The count is 1 because the empty GlobalVBScript yields no script.
    EXPECT_EQ(project->GetProjectGlobalScriptCount(), 1);
    EXPECT_EQ(project->GetGlobalScriptText("JavaScript"), "var a = 1 < 2;");
    // The same text under a version 3 name yields no global scripts, so the extension decides
    // whether these two properties are converted.
    EXPECT_EQ(Load("p.ovp3", text)->GetProjectGlobalScriptCount(), 0);

    Save(*project, "p.zqxml");
    // Checking the project both in memory and after an export shows that scope and type are not
    // exchanged a second time on reading.
    for (const auto& each : {project, Load("p.zqxml")}) {
        EXPECT_EQ(each->GetVariables()->GetVariable("Count")->GetVariableScope(), TVariableScope::vtProject);
        EXPECT_EQ(each->GetVariables()->GetVariable("Count")->GetVariableType(), TVariableType::btInteger);
    }
}

QString Raise(const QString& message)
{
    return R"(<Object Class="TJQRaiseExceptionAction"><Property name="ExceptionMessage" type="String">)" + message +
           "</Property></Object>";
}

QString EmptyGroup(const QString& description)
{
    return R"(<Object Class="TGroupAction"><Property name="Description" type="String">)" + description +
           "</Property></Object>";
}

TEST_F(OldProjects, AZippedVersion2ProjectRunsItsFailureListAndFails)
{
    // The script of the failure action below uses this constant, so "answer 42" can reach the log
    // only if the global script was imported and had run before it.
    const QString script = R"(<Property name="GlobalVBScript" type="string">Const Answer = 42</Property>)";
    // The concatenation sign is escaped twice: "&amp;amp;" is "&amp;" after XML parsing and "&" in
    // the script that runs.
    const QString scripted = R"(<Object Class="TGroupAction"><Property name="Description" type="String">tidy</Property>
        <Object Class="TBuildScript"><Property name="Name" type="String">BeforeAction</Property>
        <Property name="ScriptLanguage" type="String">VBScript</Property>
        <Property name="Script" type="String">Action.Echo "answer " &amp;amp; Answer</Property></Object></Object>)";
    // "skipped" follows the raising action in Main, so its absence from the trace shows that the
    // error ended the list.
    const QString lists = OldList("Main", Raise("broken") + EmptyGroup("skipped")) + OldList("OnFailure", scripted);
    Folder.Write("project.jqp2", OldProject(lists, script).toStdString());
    ShellOutput("cd " + ShellWord(Folder.Path()) + " && zip -P 'kq3vbnrtzple;' old.ovz2 project.jqp2");

    auto run = TTestRun::FromFile(Folder / "old.ovz2").Run();
    // The run still reports the first error: carrying out the failure list does not turn the
    // failure into a success.
    EXPECT_THAT(run, FailsWith("broken"));
    EXPECT_THAT(run.Trace(), testing::AllOf(testing::Contains("tidy"), testing::Not(testing::Contains("skipped"))));
    EXPECT_THAT(run.Log(), HasText("answer 42"));
}

// The declared prefix is needed because some of the content below uses it on elements and
// attributes. Without it, a parser that knows namespaces would refuse the document.
QString Version1(const QString& content)
{
    return R"(<?xml version="1.0"?><ZQXML xmlns:quillax="urn:any">)" + content + "</ZQXML>";
}

TEST_F(OldProjects, Version1IsConverted)
{
    const QString converted = ConvertJQ1Project(Version1(R"(
        <projectvariable name="A" defaultvalue="é&amp;lt;" makeenv="1"/><projectvariable name="B" makeenv="0"/>
        <quillax:Object Class="TBuildAction"><quillax:Object Class="TJQEndBlockAction">
          <quillax:Property quillax:PropertyName="ActionComment" quillax:PropertyType="String">setruntitle</quillax:Property>
          <Object Class="TZQDotNetBuildAction"><Property name="F" type="TExportFormat">HTML</Property></Object>
        </quillax:Object></quillax:Object>)"));
    // The class and its value are checked in the converted text, since the outline below shows
    // that the loaded project does not contain this action.
    EXPECT_THAT(converted, testing::AllOf(HasText("\"TZQDotNetBuildAction\" XMLID=\"{"), HasText(">efHTML<")));

    const auto project = Load("p.ovp", converted);
    EXPECT_EQ(project->GetName(), "Imported JQ1 Project");
    // This is an ASSERT because the next check takes child 0, which must exist.
    ASSERT_EQ(Outline(*project), "Default(TJQEndBlockAction)");
    EXPECT_EQ(project->GetActionLists()->GetStartActionList()->GetRootAction()->GetChildAction(0)->ActionComment,
              "Action.SetLogTitle");
    // The attribute "é&amp;lt;" means the literal characters "é&lt;" once parsed. The conversion
    // must escape them again, or loading would turn them into "é<".
    EXPECT_EQ(project->GetVariables()->GetVariable("A")->GetDefaultValue(), "é&lt;");
    EXPECT_TRUE(project->GetVariables()->GetVariable("A")->GetMakeEnv());
    EXPECT_FALSE(project->GetVariables()->GetVariable("B")->GetMakeEnv());

    // Two failures are told apart: a version 1 document that is empty or malformed gives an empty
    // result, while a root without the marks of version 1 raises an error.
    EXPECT_EQ(ConvertJQ1Project(Version1("")), "");
    EXPECT_EQ(ConvertJQ1Project(Version1("<open>")), "");
    EXPECT_EQ(RaisedBy([] { ConvertJQ1Project("<ZQXML/>"); }), "Not a quellbrook 1 project file");
}

TEST_F(OldProjects, AConvertedVersion1ProjectRuns)
{
    // The first TBuildAction holds the main actions. A second one, passed as `more`, becomes the
    // failure list, as the last check shows.
    const auto run = [&](const QString& main, const QString& more = {}) {
        const QString source = Version1(R"(<Object Class="TBuildAction">)" + main + "</Object>" + more);
        Folder.Write("p.ovp", ConvertJQ1Project(source).toStdString());
        return TTestRun::FromFile(Folder / "p.ovp").Run();
    };
    const QString onFailure = R"(<Object Class="TBuildAction">)" + EmptyGroup("tidy") + "</Object>";
    // ElementsAre demands the exact trace, so without a failure list no wrapping action may show
    // up beside "work".
    EXPECT_THAT(run(EmptyGroup("work")).Trace(), testing::ElementsAre("work"));
    EXPECT_THAT(run(EmptyGroup("work"), onFailure), Succeeds());
    EXPECT_THAT(run(Raise("broken"), onFailure).Trace(), testing::Contains("tidy"));
}

} // namespace
} // namespace Quillax::Test
