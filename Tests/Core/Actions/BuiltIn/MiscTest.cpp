/*
 * Checks the smaller built-in actions: how they are registered and describe themselves, and what
 * log export, project saving, status reporting, trigger files and credentials do when run. Most
 * tests run a short list of actions and then look at files, variables or recorded messages. Some
 * rely on state shared by the whole process, such as the action registry, the host's hooks and the
 * trigger file service, so they set it up before the run and, for the hooks, clear it afterwards.
 */
#include "Parts.h"

#include "Core/ActionBase/ActionService.h"
#include "Core/Actions/Misc/TriggerFilesIteratorAction.h"
#include "Core/Application/Init.h"
#include "Core/Interfaces/TriggerFiles.h"
#include "Core/Messaging/Messages.h"
#include "Core/Object/IoC.h"
#include "Core/Scripting/Objects/HostHooks.h"
#include "Platform/Base/Finally.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Files/KnownFolders.h"
#include "Support/Keyring.h"
#include "Support/OwnProcess.h"

namespace Quillax::Test {
namespace {

TNode Export(const QString& file, const char* format = "efXML")
{
    return Action("action.log.export", {{"OutputFile", file}, {"ExportFormat", format}});
}

// Dropping null characters makes a text file in a two-byte encoding searchable for plain ASCII
// words, whose letters then have a zero byte beside them. Text beyond ASCII would not come out
// right this way.
QString TextOf(const TScratchFolder& folder, const QString& name)
{
    return QString::fromStdString(folder.Read(name)).remove(QChar());
}

} // namespace

TEST(CoreActions, RegisterOnceInOrderEachWithItsIconAndHelpPage)
{
    // The core's actions register once in a process, and have icons only when it was a studio by then.
    if (!InOwnProcess())
        return;
    // Comes before the core is set up, because icons are there only if the process is a studio
    // when the actions register.
    UseStudio();
    UseCore();
    // An action that got registered twice would appear twice in the joined names compared below.
    RegisterCoreActions();
    std::map<QString, QStringList> palette;
    for (const auto& category : ActionService()->GetCategories())
        for (const auto& type : category.Actions) {
            // Keeps the part after the last dot, so "action.loop.exit" is listed as "exit". The
            // same short name can therefore stand in several categories, as "define" does.
            palette[category.Name].append(type->ActionClass->SerializeName.section('.', -1));
            EXPECT_GE(type->ImageIndex, 15) << type->Name;
            const QString& page = type->ActionClass->QuickHelpFilename;
            EXPECT_TRUE(page.isEmpty() || FileExists(ProgramFolder() + "/QuickHelp/" + page)) << page;
        }

    // Order counts as well as membership, since the names are joined and compared as one string. A
    // category that is not there yields an empty string and fails too.
    const std::pair<const char*, const char*> expected[] = {
        {"Misc", "comment"},
        {"Flow Control", "group parallel while exit include execute exit stop try catch finally end raise ifthen else "
                         "prevfailed switch case delay forloop"},
        {"Orvanta IDE", "export saveproject setprogress setstatus"},
        {"Variables", "append set ifdefined reset define"},
        {"Property Sets", "define loadfromini loadfromreg loadfromjqd savetoini savetoregistry savetojqd incvalue "
                          "logvalues setvalues tovariable"},
        {"File Sets", "define tovariable logfiles refresh deletefiles"},
        {"Stacks & Queues", "define logitems push pop peek count insert isempty clear contains iterator"},
        {"Windows", "read write delete"}};
    for (const auto& [category, members] : expected)
        EXPECT_EQ(palette[category].join(' '), members);
}

TEST(CoreActions, DescribeThemselvesByTheirSettings)
{
    // Builds a set action from its properties alone, so the rows below can vary them freely: the
    // description depends on whether a new value is given or the existing one is changed, and a
    // value forced to be a password is masked.
    const auto set = [](TProperties properties) { return Action("action.variable.set", std::move(properties)); };
    const auto onSet = [](const char* verb, TProperties properties) {
        return Action(QString("action.propertyset.") + verb, std::move(properties)).Set("PropertySetName", "S");
    };
    const std::pair<TNode, const char*> cases[] = {
        {set({{"VariableName", "V"}, {"NewValue", "x"}, {"Modifier", "smTrim"}}), "Set Variable V to Trim[ x ]"},
        {set({{"VariableName", "V"}, {"NewValue", "x"}, {"ForceType", "ftPassword"}}), "Set Variable V to [ ***** ]"},
        {set({{"VariableName", "V"}, {"ApplyToExisting", true}, {"Modifier", "smIncrement"}}),
         "Set Variable [ Increment variable V ]"},
        {set({{"VariableName", "V"}, {"ApplyToExisting", true}, {"ForceType", "ftInteger"}}),
         "Force variable V to a Integer"},
        {Action("action.variable.append", {{"VariableName", "V"}}), "Append To Variable[V]"},
        {Action("action.variable.reset", {{"JQVariable", "V"}}), "Reset variable V to default"},
        {Action("action.variable.ifdefined", {{"JQVariable", "V"}}), "If Variable Defined [V]"},
        {Action("action.saveproject", {{"SaveAs", true}, {"TargetPath", "a.ovp5"}}), "Save copy of project as a.ovp5"},
        {Action("action.saveproject"), "Save Orvanta Project"},
        {Action("action.propertyset.define", {{"PropertySetName", "S"}}), "PropertySet define [ S ]"},
        {onSet("savetoini", {{"INIFilename", "f"}}), "PropertySet  [ S ] Save To [ f ]"},
        {onSet("savetojqd", {}), "PropertySet  [ S ] Save to Proj Info"},
        {onSet("loadfromreg", {{"RegKey", "k"}}), "PropertySet  [ S ] Load From [ k ]"},
        {onSet("loadfromjqd", {}), "PropertySet  [ S ] Load From Proj Info"},
        {onSet("incvalue", {{"TheProperty", "p"}}), "PropertySet [ S ] increment [ p ]"},
        {onSet("tovariable", {{"JQVariable", "V"}}), "PropertySet  [ S ] To Variable [ V ]"},
        {onSet("logvalues", {}), "PropertySet log current values [ S ]"},
        {Action("action.fileset.tovariable", {{"FileSetName", "F"}, {"JQVariable", "V"}}),
         "FileSet to Variable [ F ] -> [ V ]"},
        {Action("action.stack-queue.push", {{"ListName", "L"}}), "Stack/Queue Push Item"},
        {Action("action.stack-queue.define", {{"ListName", "L"}}), "Stack/Queue define [ L ]"},
        {Action("action.stack-queue.define", {{"ListName", "L"}}, Action("list", {{"ListType", "ltStack"}})),
         "Define stack [L]"},
        {Action("action.project.include", {{"ProjectFile", "p"}, {"RunActionList", "A"}}),
         "Include Project - [ p : A ]"},
        {Action("action.switch", {{"SwitchValue", "v"}}), "Switch [v]"},
        {Action("action.case", {{"CaseValue", "v"}}), "Case [v]"},
        {Action("action.while"), "While Loop []"},
        {Action("action.ifthen",
                {{"LHSStorageString", "a\nb"}, {"OperatorsStorageString", "=\n<>"}, {"RHSStorageString", "c\nd"}}),
         "If [a] = [c]  or  [b] <> [d]"},
        {Action("action.log.export", {{"OutputFile", "f"}, {"ExportFormat", "efText"}}),
         "Export log as Text to file: f"},
        {Action("action.setstatus", {{"StatusMessage", "m"}}), "Set Run Status Message to \"m\""},
        {Action("action.setprogress"), "Set Estimated Progress Total (Deprecated) to 100"}};
    // The action is only built, never run, so a description has to come from the stored settings.
    // In the ifthen row the three strings are read line by line in step: a, = and c form the first
    // term, b, <> and d the second.
    for (const auto& [node, text] : cases)
        EXPECT_EQ(node.Build<TJQAction>()->GetDescription(), text);
}

TEST(ExportLog, WritesTheWholeRunOrAPartOfIt)
{
    const TScratchFolder folder;
    const auto list = Export(folder / "list.txt", "efText").Set("ExportFragment", "expActionList");
    // The three exports run at the same point and differ in scope: the included project's own
    // part, the log from the root, and the log from the caller. The last two must also hold what
    // the caller did before the include.
    const QString other = WriteProject(folder, "Other.ovp5", Echo("inside"), Export(folder / "included.xml"),
                                       Export(folder / "root.xml").Set("ExportFromRoot", true),
                                       Export(folder / "parent.xml").Set("ExportFromParentTarget", true));
    // An export can hold only what has been logged by then, so "called" and "inside" are both
    // produced ahead of the exports that should contain them. The last action asks for a list that
    // does not exist and is the one that fails.
    auto run = RunActions(List("Sub", Echo("called")), Echo("first").Set("ID", "First"), Call("Sub"),
                          Action("action.project.include", {{"ProjectFile", other}}),
                          Export(folder / "all.html", "efHTML"), list.Set("ActionListID", "Sub"),
                          Export(folder / "action.xml").Set("ExportFragment", "expAction").Set("ActionID", "First"),
                          list.Set("ActionListID", "None"));
    EXPECT_EQ(run.Errors(), "Failed");
    // Both words are checked in each file for presence or absence, so an export that takes too
    // much fails just as one that takes too little.
    for (const auto& [name, words] : {std::pair{"all.html", "first called inside"},
                                      {"root.xml", "first called inside"},
                                      {"parent.xml", "first called inside"},
                                      {"list.txt", "called"},
                                      {"action.xml", "first"},
                                      {"included.xml", "inside"}})
        for (const char* word : {"called", "inside"})
            EXPECT_EQ(TextOf(folder, name).contains(word), QString(words).contains(word)) << name << ' ' << word;
    // The loop expects neither word in this file and would accept an empty one, so its real
    // content is checked here.
    EXPECT_THAT(TextOf(folder, "action.xml"), HasText("first"));

    auto older = Prepare(Export("").Set("TemplateFile", "ConvertLogToHTML.xsl").Set("HTMLStyle", "Tree"));
    // Joined, the two properties must read just "Flat": the older template name is turned into a
    // style and not kept as it was, and it wins over "Tree".
    EXPECT_EQ(older.Property("TemplateFile") + older.Property("HTMLStyle"), "Flat");
    EXPECT_THAT(older.Validate(), ElementsAre("Output File=An output file has not been specified"));
}

TEST(SaveProject, WritesACopyThatRuns)
{
    const TScratchFolder folder;
    const auto save = [&](const char* name) {
        return Action("action.saveproject", {{"SaveAs", true}, {"TargetPath", folder / name}});
    };
    EXPECT_THAT(RunActions(Step("a"), save("Copy.ovz5")), Succeeds());
    // The copy holds the same actions as the project that wrote it, so running it gives the step
    // again.
    EXPECT_EQ(TTestRun::FromFile(folder / "Copy.ovz5").Run().Steps(), "a");
    // A save is refused by the extension of its target; the next line shows that a folder which
    // does not exist is not created but fails the save.
    EXPECT_THAT(RunActions(save("Copy.ovx5")), FailsWith("must be either .ovp5 or .ovz5"));
    EXPECT_THAT(RunActions(save("none/Copy.ovp5")), FailsWith("An error occured saving the project file to "));
}

TEST(StatusActions, TellTheHostAndRecordTheStatus)
{
    QString heard;
    SetEstimatedProgressTotalMethod = [&](int total) { heard += QString::number(total); };
    SetBuildStatusMethodEx = [&](const QString& status, bool, int, bool, bool isBold) {
        heard += isBold ? status : "";
    };
    // The hooks are global and hold a reference to the local "heard", so they must be cleared
    // before it goes away. Declared after it, this object is destroyed first, also when the test
    // leaves early.
    const TFinally unhook([] { SetEstimatedProgressTotalMethod = {}, SetBuildStatusMethodEx = {}; });

    // Without a setting the total is 100, so the host hears "100" and then "Linking", which counts
    // only because it arrives as bold. The total of -1 is rejected before it reaches the host, and
    // nothing more is heard.
    auto run = RunFromFile(Action("action.setprogress"),
                           Action("action.setstatus", {{"StatusMessage", "Linking"}, {"IsBold", true}}),
                           Action("action.setprogress", {{"EstimatedProgressTotal", "-1"}}));
    EXPECT_EQ(heard, "100Linking");
    EXPECT_EQ(run.Records<TCoreMetricsDataMessage>().at(0).StringValue, "Linking");
    EXPECT_THAT(run, FailsWith("The new progress total must be greater than zero"));
}

TEST(TriggerFilesIterator, SetsItsVariablesForEachFile)
{
    auto run = Prepare(Variable("File"), Variable("User"),
                       Action<TTrigerFilesIteratorAction>({{"FileNameVariable", "File"}, {"UserNameVariable", "User"}},
                                                          Step("%File%:%User%")));
    // The iterator takes its files from this shared service, which therefore has to be filled
    // before Run. Of each entry the test reads back the first value as the file and the last as
    // the user.
    TCoreIoC::Resolve<IJQTriggerFiles>()->Add("a.c", "1", "", "edit", "ann");
    TCoreIoC::Resolve<IJQTriggerFiles>()->Add("b.c", "2", "", "add", "bob");
    EXPECT_EQ(run.Run().Steps(), "a.c:ann b.c:bob");
}

TEST(CredentialActions, WriteReadAndDeleteInTheKeyring)
{
    // Without a keyring there is nothing to write to, and the test ends without checking anything.
    if (!HasKeyring())
        return;
    // Names that no environment has, since a variable of the environment would count as defined ($USER).
    const auto read =
        Action("action.windows.cred.read",
               {{"Application", "Deploy"}, {"UserNameVariable", "DeployUser"}, {"SecretVariable", "DeployKey"}});
    // The first read fills both variables. The second comes after the delete, finds no credential
    // and fails the run, but leaves the values from the first in place, so they can still be
    // compared afterwards.
    auto run = RunFromFile(
        Variable("DeployUser"), Variable("DeployKey"),
        Action("action.windows.cred.write", {{"Application", "Deploy"}, {"UserName", "ann"}, {"Secret", "hunter2"}}),
        read, Action("action.windows.cred.delete", {{"Application", "Deploy"}}), read);
    EXPECT_EQ(run["DeployUser"] + ':' + run["DeployKey"], "ann:hunter2");
    EXPECT_TRUE(run.Failed());
    EXPECT_EQ(run.Errors(), "");
    // The variables must exist beforehand: reading does not define them.
    EXPECT_THAT(RunActions(read), FailsWith("Variable not defined : DeployUser"));
}

} // namespace Quillax::Test
