/*
 * Opens, saves and closes projects through the application object and checks what that does to
 * files, variables, logs and included projects. The fixture gives each test a scratch folder;
 * Store writes a project there and Open loads it into a new application. An application keeps its
 * log in use for as long as it has the project open, so the tests take care when one is released
 * before the same file is opened again. The log mode passed to Open decides whether there is a log
 * and where it lies.
 */
#include "Core/Application/Application.h"

#include "Core/ActionBase/Action.h"
#include "Core/ActionBase/BreakPoint.h"
#include "Core/Interfaces/Project.h"
#include "Core/Logging/Archive.h"
#include "Core/Messaging/Messaging.h"
#include "Core/Messaging/VariableChangeMessage.h"
#include "Core/Object/SerializationRegistry.h"
#include "Core/Utils/SystemUtils.h"
#include "Core/Variables/VariableNamespace.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Files/KnownFolders.h"
#include "Platform/Xml/Xml.h"
#include "Support/Run.h"

namespace Quillax::Test {
namespace {

using enum TProjectLogMode;

/// A user-defined action whose package is not there.
class TUndefinedAction : public TJQAction, public IJQCustomUserAction {
    // The class plays the part of a user action for which no definition is found: it is
    // registered, so files that hold it can be read, but no package defines it.
    QUILLAX_CLASS(TUndefinedAction, TJQAction);

public:
    void ReloadFromActionDef() override {}
};

void TUndefinedAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("test.undefined").ActionName("Lost");
}

class Application : public testing::Test {
protected:
    // Tests here create applications directly, so the core is set up before any test body runs.
    Application() { UseCore(); }

    /// Only the project file.
    QString Store(const QString& name, const TNodes& parts = {Step("A")})
    {
        TTestRun(parts).Application()->SaveProject(Folder / name, false);
        return Folder / name;
    }

    // The result holds the application, and with it the log. A test that keeps it blocks a second
    // Open of the same file, as RefusesALogThatIsInUseOrReadOnly shows.
    static TRef<TJQApplication> Open(const QString& file, TProjectLogMode mode = Load)
    {
        const auto application = Create<TJQApplication>(false);
        application->LoadProject(file, mode);
        return application;
    }

    static QString LogOf(const QString& file, TProjectLogMode mode)
    {
        // Only the name outlives this statement. The application is released with it, so the next
        // call can open the same log.
        return Open(file, mode)->GetLogFile()->GetFileName();
    }
    // The search ends with an error code when it finds nothing, which is the result these tests
    // want, so only the output is looked at.
    static QString TemporaryLogs() { return Shell("ls " + ShellWord(TempFolder()) + " | grep JQTempLog").Output; }

    TScratchFolder Folder;
};

TEST_F(Application, ProjectVariablesFollowTheFile)
{
    const QString names = "%PROJECTDIR%|%OVPROJECTDIR%|%OVPROJECT%|%PROJECTFILENAME%|%OVPROJECTFILE%|%PROJECTEXT%";
    // The folder's name looks like an escaped address. It must be taken literally and not turned
    // into "a b c".
    Folder.Write("a%20b%20c/", "");
    const QString file = Store("a%20b%20c/a.ovp5.ovp5");
    // Goes into the folder, out and in again; OVPROJECT must still give the plain path.
    const auto application = Open(Folder / "a%20b%20c/../a%20b%20c/a.ovp5.ovp5");
    const auto value = [&](const char* name) { return application->GetVariableNameSpace()->GetVariableValue(name); };
    EXPECT_EQ(value("OVPROJECT").ToString(), file);
    // Only the last extension is dropped: "a.ovp5.ovp5" becomes "a.ovp5".
    EXPECT_EQ(value("PROJECTFILE").ToString(), "a.ovp5");
    // Setting the project variables on loading must not count as a change by the user.
    EXPECT_FALSE(application->GetModified());

    EXPECT_TRUE(application->SaveProject(Folder / "b.ovx5", true));
    // In the order of names: the folder twice, the full path, the file name, the name without its
    // extension, and the extension.
    const QString renamed =
        QStringList({Folder.Path(), Folder.Path(), Folder / "b.ovx5", "b.ovx5", "b", ".ovx5"}).join(u'|');
    EXPECT_EQ(application->ExpandExpression(names, true), renamed);
    // Working the variables out afresh must give the same values as saving under a new name did.
    application->ReloadSystemVariables();
    EXPECT_EQ(application->ExpandExpression(names, true), renamed);
    EXPECT_THAT(application->ExportProjectAsXML(false, true).Xml(), HasText("OVPROJECTDIR"));
}

TEST_F(Application, AFailedLoadSaysWhyAndKeepsTheOpenProject)
{
    Folder.Write("bad.ovp5", "project begin target");
    const auto application = Open(Store("good.ovp5"));
    // Neither a missing file nor an unreadable one may cost the user the open project, so the old
    // one and its log must still be there after both failures.
    EXPECT_EQ(RaisedBy([&] { application->LoadProject("none.ovp5", Load); }), "File : none.ovp5 - does not exist!");
    EXPECT_THROW(application->LoadProject(Folder / "bad.ovp5", Load), EJQProjectLoadException);
    EXPECT_EQ(application->GetProjectFileName(), Folder / "good.ovp5");
    EXPECT_TRUE(application->GetLogFile()->GetIsOpen());
}

TEST_F(Application, AnActionWithoutItsDefinitionIsDroppedUnlessTheHostObjects)
{
    TSerializationRegistry::RegisterClasses<TUndefinedAction>();
    // Two such actions stand side by side, so a removal that steps over the next sibling would
    // leave the second one behind.
    const QString file =
        Store("p.ovp5", {Action("action.group", Action<TUndefinedAction>(), Action<TUndefinedAction>(), Step("A"))});
    // The test host treats the missing definition as an error, so the load throws. For an included
    // project the same message fails the run instead.
    EXPECT_EQ(RaisedBy<EJQProjectLoadException>([&] { TTestRun::FromFile(file); }),
              "JQAP Definition not found for action: Lost");
    const QString including = Store("outer.ovp5", {Action("action.project.include", {{"ProjectFile", file}})});
    EXPECT_THAT(TTestRun::FromFile(including).Run(), FailsWith("JQAP Definition not found for action: Lost"));

    // A plain application has no such objection: it loads the file without the two actions, and
    // saving makes that permanent. The file can then be loaded by the test host too.
    Open(file)->SaveProject(file, true);
    EXPECT_THAT(TTestRun::FromFile(file).Run().Trace(), ElementsAre("Action Group", "A"));
}

TEST_F(Application, SideDataComesBack)
{
    {
        // The block ends before the file is opened again, so that the first application has let go
        // of its log. Count starts at 1 and is saved as 7, which must be the value that returns.
        auto run = Prepare(Variable("Count", 1).Set("IsPersistent", true), Step("A"), Step("B"));
        run.Find("A").NodeCollapsed = true;
        run.Find("B").CreateBreakPoint()->SetPassCount(3);
        run.Application()->SetWatchList({"%Count%"});
        run.Application()->SaveWatchList();
        run.Set("Count", 7).SaveAs(Folder / "p.ovp5");
    }
    // A breakpoint file that makes no sense must not keep its project from loading.
    Folder.Write("other.ovpbrk", "rubbish");
    EXPECT_NO_THROW(Open(Store("other.ovp5")));

    const auto run = TTestRun::FromFile(Folder / "p.ovp5");
    // The watch list has to be asked for, while node states and breakpoints come with the project.
    run.Application()->LoadWatchList();
    EXPECT_THAT(run.Application()->GetWatchList(), ElementsAre("%Count%"));
    EXPECT_EQ(run["Count"], "7");
    EXPECT_TRUE(run.Find("A").NodeCollapsed && !run.Find("B").NodeCollapsed);
    EXPECT_EQ(run.Find("A").GetBreakPoint(), nullptr);
    EXPECT_EQ(run.Find("B").GetBreakPoint()->GetPassCount(), 3);

    // Either alone is enough for the actions to get theirs.
    for (const bool collapses : {true, false}) {
        {
            // Saves a project that has only a collapsed node or only a breakpoint. The other must
            // then come back as its default and not be made up.
            auto alone = Prepare(Step("C"));
            if (collapses)
                alone.Find("C").NodeCollapsed = true;
            else
                alone.Find("C").CreateBreakPoint();
            alone.SaveAs(Folder / "alone.ovp5");
        }
        const auto again = TTestRun::FromFile(Folder / "alone.ovp5");
        EXPECT_EQ(again.Find("C").NodeCollapsed, collapses);
        EXPECT_EQ(again.Find("C").GetBreakPoint() != nullptr, !collapses);
    }
}

TEST_F(Application, AnIncludedProjectLeavesItsParentsEnvironmentAlone)
{
    auto parent = Prepare(Step("A"));
    const auto environment = parent.Project().GetVariables()->ResolveNamespace(TVariableScope::vtEnvironment);
    for (const bool hook : {true, false}) {
        const auto included = NewApplicationInstance(false);
        // With the hook the included project works on its parent's environment variables, and its
        // variable messages carry both project IDs, the parent's first. Without it, it has its own
        // of each. The action messages and the log receiver are the parent's in both cases.
        included->LoadProject(Store("p.ovp5"), DontLoad, parent.Application(), hook);
        const QString ownID = included->GetProject()->GetProjectID();
        EXPECT_EQ(included->GetVariableNameSpace()->ResolveNamespace(TVariableScope::vtEnvironment) == environment,
                  hook);
        EXPECT_EQ(included->GetVariableMessageChannel()->GetOwnerID(),
                  hook ? parent.Project().GetProjectID() + u',' + ownID : ownID);
        EXPECT_EQ(included->GetActionMessageChannel(), parent.Application()->GetActionMessageChannel());
        EXPECT_EQ(included->GetLogReceiver(), parent.Application()->GetLogReceiver());
        included->CloseProject();
    }
    // Both included projects are closed by now. The message must carry the parent's ID alone, so
    // closing has to undo what the hook added.
    environment->SetVariableValue("LC_ALL", "C.UTF-8");
    EXPECT_EQ(parent.Records<TCoreVariableChangeMessage>().back().ProjectID, parent.Project().GetProjectID());
    EXPECT_TRUE(parent.Application()->GetLogFile()->GetIsOpen());
}

TEST_F(Application, ChoosesTheLogFile)
{
    const QString file = Store("my project.ovp5", {Variable("Sub", "logs"), Step("A")});
    EXPECT_FALSE(Open(file, DontLoad)->GetLogFile()->GetIsOpen());
    EXPECT_EQ(LogOf(file, UseConfig), Folder / "my project.log5");

    // The section named after the machine goes before DEFAULT. Its entry for the user points below
    // a file, where no folder can be made, so the section's own default is used.
    const QString config = "[DEFAULT]\ndefault=/never\n[" + TWindowsUtils::MachineName() + "]\n" +
                           TWindowsUtils::WindowsUserID() + "=" + file + "/no folder\ndefault=%PROJECTDIR%\\%Sub%\\a\n";
    Folder.Write("my project.ovlcfg", config.toStdString());
    // %PROJECTDIR%\%Sub%\a becomes the folder logs/a in the project's folder: the variable Sub is
    // expanded and the backslashes are turned round.
    EXPECT_EQ(LogOf(file, UseConfig), Folder / "logs/a/my project.log5");
    // In this mode the configuration file plays no part, and the log lies beside the project.
    EXPECT_EQ(LogOf(file, Load), Folder / "my project.log5");

    // Once a log exists with an underscore in place of the space, it is preferred to the name with
    // the space.
    Folder.Write("my_project.log5", "");
    EXPECT_EQ(LogOf(file, Load), Folder / "my_project.log5");
}

TEST_F(Application, RefusesALogThatIsInUseOrReadOnly)
{
    const QString file = Store("p.ovp5");
    const auto first = Open(file);
    EXPECT_THAT(RaisedBy([&] { Open(file); }), HasText("locked"));
    // The lock shuts out other applications but not the one that holds it, which may load its own
    // project again.
    EXPECT_NO_THROW(first->LoadProject(file, Load));
    first->CloseProject();

    // A lock file left behind by nobody must not block the project; it is a holder that counts,
    // not the file.
    Folder.Write("p.ov5lck", "");
    EXPECT_NO_THROW(Open(file));
    SetFileMode(Folder / "p.log5", 0444);
    EXPECT_EQ(RaisedBy([&] { Open(file); }), "Log file is read only: " + Folder / "p.log5");
}

TEST_F(Application, ATemporaryLogIsPrivateAndMovesOrGoes)
{
    Folder.Write("old.ovp4", R"(<ZQXML><Object Class="TJQProject"/></ZQXML>)");
    // An old-format project gets a temporary log even in the default mode, the other one because
    // it asks. Mode 0600 lets only the owner read and write. Both applications live until the loop
    // ends, and their logs must be gone after it.
    for (const auto& application : {Open(Folder / "old.ovp4"), Open(Store("p.ovp5"), UseTemp)})
        EXPECT_EQ(StatusOf(application->GetLogFile()->GetFileName()).Mode, 0600u);
    EXPECT_EQ(TemporaryLogs(), "");

    // Saving gives the log a proper place: it moves beside the project under the same base name
    // and still holds the one run.
    auto run = RunActions(Step("A")).SaveAs(Folder / "new.ovp5");
    EXPECT_EQ(TemporaryLogs(), "");
    EXPECT_EQ(run.Application()->GetLogFile()->GetFileName(), Folder / "new.log5");
    EXPECT_EQ(run.Application()->GetLogFile()->GetLogCount(), 1);
}

TEST_F(Application, ExportsAfterTheRunWithoutAMarker)
{
    auto run = Prepare(Echo("first line"), Call("Other"), List("Other", Echo("second line")));
    const auto& application = run.Application();
    TLogExportRequest request{.FileName = Folder / "log",
                              .Format = TExportFormat::efText,
                              .Options = {TJQLogExportOption::eoIncludeActionOutput}};
    const auto exported = [&] { return QString::fromStdString(Folder.Read("log")); };
    // Before the first run there is no current log to export.
    EXPECT_EQ(RaisedBy([&] { application->ExportCurrentLog(request, true); }), "Unable to open current log.");

    run.Run();
    EXPECT_TRUE(application->ExportCurrentLog(request, true));
    EXPECT_THAT(exported(), testing::AllOf(HasText("first line"), HasText("second line")));
    // Limited to one action, so the line from the calling list must be absent.
    EXPECT_TRUE(application->ExportActionLog(request, run.Find("second line").GetObjectID(), false));
    EXPECT_THAT(exported(), testing::AllOf(Not(HasText("first line")), HasText("second line")));
    EXPECT_TRUE(application->ExportTargetLog(request, application->GetEntryActionListID()));
    EXPECT_THAT(exported(), HasText("first line"));

    const QString listing = "ls " + ShellWord(TempFolder());
    // Taken after the text exports, so that a difference can only come from the failed HTML
    // export, which must leave no temporary file.
    const QString before = ShellOutput(listing);
    request.Format = TExportFormat::efHTML;
    request.TemplateFile = Folder / "none.xsl";
    EXPECT_THAT(RaisedBy([&] { application->ExportCurrentLog(request, true); }), HasText("Stylesheet not found"));
    EXPECT_EQ(ShellOutput(listing), before);
}

} // namespace
} // namespace Quillax::Test
