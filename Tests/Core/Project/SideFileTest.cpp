/*
 * Checks what the project information and debugging information objects write beside a project
 * file, and what they read back. A typical test fills an object on a scratch folder, saves it,
 * then compares the text or loads it into a second object on the same path, so that values can
 * pass only through the disk. Other tests start from hand-written files, to cover old formats, odd
 * spellings and broken input. A change marks the object as modified, and a successful save clears
 * the mark.
 */
#include "Core/Project/DebuggingInfo.h"
#include "Core/Project/ProjectInfo.h"

#include "Core/Project/Project.h"
#include "Core/Variables/VariableNamespace.h"
#include "Support/Test.h"

namespace Quillax::Test {
namespace {

using enum TVariableType;

QString Text(const TScratchFolder& folder, const QString& name)
{
    // Dropping carriage returns and outer whitespace lets the raw strings below match whichever
    // line ends the writer uses.
    return QString::fromStdString(folder.Read(name)).remove('\r').trimmed();
}

TRef<TJQProject> ProjectWithPersistentVariables(const QString& fileName)
{
    const auto project = Create<TJQProject>();
    project->SetFileName(fileName);
    project->SetCryptoAlgorithm(TCryptoAlgorithm::AES256);
    const auto variables = project->GetVariables();
    // The last argument makes a variable persistent. "Passing" goes without it, so its changed
    // value must not survive a reload.
    variables->AddVariable("Counter", {}, btInteger, "Build %d", "0", false, false, true);
    variables->AddVariable("Token", {}, btPassword, {}, {}, false, false, true);
    variables->AddVariable("Passing", {}, btString, {}, "default");
    return project;
}

} // namespace

TEST(ProjectInfo, WritesItsLayout)
{
    const TScratchFolder folder;
    TJQProjectInfo info(folder / "p.ovp5");
    info.SetWatchesList({"%A% < 1"});
    info.SetCollapsedNodeStates({"{1}", "{2}"});
    info.ActionPersistValue("{a}", "Last", "1");
    // Id and name differ from the line before only in case, so both calls hit one entry: the value
    // becomes 2, while the first spelling, {a} and Last, stays.
    info.ActionPersistValue("{A}", "LAST", "2");
    // Characters that an XML element name can't hold here are escaped by code point: the leading 1
    // becomes _x0031_ and the space _x0020_.
    info.PropertySetPersistValue("Versions", "1st value", "3");
    info.SetPersistentVariableValue("V", "\"<x>\"");
    info.ApplyProjectProperties({"Ann", "\"a\" & b", EncodeDateTime(2024, 3, 4, 5, 6, 7), EncodeTime(0, 1, 2), true});
    EXPECT_TRUE(info.GetModified());
    info.Save();
    EXPECT_FALSE(info.GetModified());
    EXPECT_EQ(Text(folder, "p.ovpInf"), R"(<project>
  <watches>
    <watch>%A% &lt; 1</watch>
  </watches>
  <collapsedNodes>{1},{2}</collapsedNodes>
  <actions>
    <action id="{a}">
      <Last>2</Last>
    </action>
  </actions>
  <propertysets>
    <propertyset name="Versions">
      <_x0031_st_x0020_value>3</_x0031_st_x0020_value>
    </propertyset>
  </propertysets>
  <variables>
    <V>
      <![CDATA[&quot;&lt;x&gt;&quot;]]>
    </V>
  </variables>
  <properties>
    <Author>Ann</Author>
    <Notes>
      <![CDATA["a" &amp; b]]>
    </Notes>
    <LastBuildRun>00:01:02</LastBuildRun>
    <LastBuildStart>2024-03-04 05:06:07</LastBuildStart>
    <LastBuildState>True</LastBuildState>
  </properties>
</project>)");

    TJQProjectInfo loaded(folder / "p.ovp5");
    loaded.Load(false);
    EXPECT_EQ(loaded.GetCollapsedNodeStates(), QStringList({"{1}", "{2}"}));
    EXPECT_EQ(loaded.GetProjectProperties().LastBuildStart, EncodeDateTime(2024, 3, 4, 5, 6, 7));
    EXPECT_EQ(loaded.GetProjectProperties().LastBuildRun, EncodeTime(0, 1, 2));
}

TEST(ProjectInfo, AwkwardNamesAndValuesComeBackAsTheyWere)
{
    // Each text serves as a value and as a name. "a_x0041_" already looks like an escape and must
    // not come back as "aA", "]]>" would end a CDATA section early, and the lone surrogate has no
    // valid UTF-8 form.
    const QStringList texts{"",     " ",    " a b ", "1st",       "a:b",    "a_x0041_", "]]>",        "&#10; &amp;",
                            "a\nb", "a\rb", "\r\n",  "\x1b[0m\t", "größe😀", "<'\">",    QChar(0xDC80)};
    const TScratchFolder folder;
    TJQProjectInfo info(folder / "p.ovp5"), loaded(folder / "p.ovp5");
    info.SetWatchesList(texts);
    for (const QString& text : texts) {
        info.SetPersistentVariableValue(text, text);
        info.PropertySetPersistValue("Set", text, text);
    }
    info.Save();
    EXPECT_EQ(ShellOutput("xmllint --noout " + ShellWord(folder / "p.ovpInf")), "");
    loaded.Load(false);
    EXPECT_EQ(loaded.GetWatchesList(), texts);
    EXPECT_EQ(loaded.PropertySetGetNames("set"), texts);
    for (const QString& text : texts) {
        EXPECT_EQ(loaded.GetPersistentVariableValue(text), text);
        EXPECT_EQ(loaded.PropertySetRetrieveValue("set", text), text);
    }
}

TEST(ProjectInfo, KeepsPersistentVariablesUnformattedAndPasswordsEncrypted)
{
    const TScratchFolder folder;
    const auto first = ProjectWithPersistentVariables(folder / "p.ovp5");
    for (const auto& [name, value] : {std::pair{"Counter", "41"}, {"Token", "hunter2"}, {"Passing", "changed"}})
        first->GetVariables()->SetVariableValue(name, value);
    // Cleared here so that the flag checked below can only come from the update call.
    first->SetModified(false);
    first->ProjectInfoUpdatePersistentVariables(*first->GetVariables());
    EXPECT_TRUE(first->GetModified());
    first->SaveProjectInfo();
    EXPECT_FALSE(Text(folder, "p.ovpInf").contains("hunter2"));

    const auto second = ProjectWithPersistentVariables(folder / "p.ovp5");
    const auto variables = second->GetVariables();
    second->LoadProjectInfo(false);
    second->ProjectInfoLoadPersistentVariables(*variables);
    // The file holds the bare 41, and the format "Build %d" is applied again when the value is
    // read as text.
    EXPECT_EQ(variables->GetVariable("Counter")->GetAsString(), "Build 41");
    EXPECT_EQ(variables->GetVariable("Token")->GetAsString(), "hunter2");
    EXPECT_EQ(variables->GetVariable("Passing")->GetAsString(), "default");
}

TEST(ProjectInfo, IsFoundHoweverItsExtensionIsSpelt)
{
    // Only the extension is matched without regard to case: p.OVPINF serves p.ovp5 and is also the
    // file saved to, but Q.ovpInf is not taken for q.ovp5.
    const TScratchFolder folder{{"p.OVPINF", "<project><watches><watch>w</watch></watches></project>"},
                                {"Q.ovpInf", "another project's"}};
    TJQProjectInfo info(folder / "p.ovp5");
    info.Load(false);
    EXPECT_EQ(info.GetWatchesList(), QStringList{"w"});
    EXPECT_TRUE(info.GetProjectProperties().LastBuildState);
    info.Save();
    EXPECT_FALSE(folder.Exists("p.ovpInf"));
    EXPECT_EQ(TJQProjectInfo(folder / "q.ovp5").GetProjectInfoFilename(), folder / "q.ovpInf");
}

TEST(ProjectInfo, ReadsTheFilesOfOlderProjectsOnlyWhenUpgrading)
{
    const TScratchFolder folder{{"p.jqv", "<vars><V><![CDATA[a&amp;\r\nb]]></V><W>no section</W></vars>"},
                                {"p.jqd", "[{1}]\r\nLast=5\r\n[Versions]\r\nMajor=2\r\n"}};
    TJQProjectInfo info(folder / "p.ovp4");
    info.Load(false);
    EXPECT_FALSE(info.PersistentVariableExists("V"));
    info.Load(true);
    // The CDATA text is unescaped once more, so &amp; turns into &, and its CRLF survives. W has
    // plain text instead of a CDATA section and is passed over.
    EXPECT_EQ(info.GetPersistentVariableValue("v"), "a&\r\nb");
    EXPECT_FALSE(info.PersistentVariableExists("W"));
    // In the .jqd file the section named by a braced id belongs to an action, the other one to a
    // property set.
    EXPECT_EQ(info.ActionRetrieveValue("{1}", "last"), "5");
    EXPECT_EQ(info.PropertySetRetrieveValue("Versions", "Major"), "2");
}

TEST(ProjectInfo, FailuresNameTheFileAndLeaveItAlone)
{
    const TScratchFolder folder{{"p.ovpInf", "<project>"}};
    const QString file = folder / "p.ovpInf";
    ShellOutput("chmod a-w " + ShellWord(file));
    TJQProjectInfo info(folder / "p.ovp5");
    EXPECT_THAT(RaisedBy([&] { info.Load(false); }),
                HasText("Error loading project information file (" + file + "): "));
    info.SetWatchesList({});
    EXPECT_THAT(RaisedBy([&] { info.Save(); }), HasText("Error saving project info file : " + file + "\r\n"));
    // The flag must outlive a failed save, or the change would look as if it were stored.
    EXPECT_TRUE(info.GetModified());
    EXPECT_EQ(folder.Read("p.ovpInf"), "<project>");
}

TEST(DebuggingInfo, BreakpointsAreEscapedTwiceAndReadLeniently)
{
    // An empty enabled element reads as true and is written back as -1, and a pass count that is
    // no number becomes 0.
    const TScratchFolder folder{
        {"p.ovpbrk", "<project><breakpoints><breakpoint><actionid>{1}</actionid><enabled/><passcount>x</passcount>"
                     "</breakpoint><breakpoint><enabled>0</enabled></breakpoint></breakpoints></project>"}};
    TProjectDebuggingInfo info(folder / "p.ovp5");
    info.Load();
    const auto list = info.GetBreakpoints();
    ASSERT_EQ(list->GetCount(), 2);
    EXPECT_FALSE(list->GetByIndex(1)->GetEnabled());
    list->Remove(list->GetByIndex(1));
    // The condition is escaped before the XML writer escapes it again: < becomes &lt; and then
    // &amp;lt; in the file. Loading has to undo both steps.
    list->GetByIndex(0)->SetCondition("a < \"b\"");
    list->GetByIndex(0)->SetConditionLang("VBScript");
    info.SetBreakpoints(*list);
    info.Save();
    EXPECT_EQ(Text(folder, "p.ovpbrk"), R"(<project>
  <breakpoints>
    <breakpoint>
      <actionid>{1}</actionid>
      <enabled>-1</enabled>
      <condition>a &amp;lt; &amp;quot;b&amp;quot;</condition>
      <language>VBScript</language>
      <passcount>0</passcount>
    </breakpoint>
  </breakpoints>
</project>)");
    info.Load();
    EXPECT_EQ(list->GetByIndex(0)->GetCondition(), "a < \"b\"");
}

} // namespace Quillax::Test
