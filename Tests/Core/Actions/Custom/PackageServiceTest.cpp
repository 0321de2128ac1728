#include "Core/Actions/Custom/Packages.h"

#include "Core/ActionBase/ActionService.h"
#include "Core/Actions/Custom/UserOptionsObject.h"
#include "Core/Actions/PropertySets/PropertySetDefineAction.h"
#include "Core/Interfaces/Project.h"
#include "Core/Options/OptionsService.h"
#include "Core/Project/Project.h"
#include "Core/ProjectObjects/PropertySets/PropertySetService.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Files/Stream.h"
#include "Platform/Files/TextFile.h"
#include "Support/Program.h"

namespace Quillax::Test {
namespace {

using namespace std::chrono_literals;
using testing::AllOf;
using testing::IsEmpty;

class PackageService : public TPackageTest {
protected:
    /// Saves `Package` as an editor would while it is loaded.
    void Edit()
    {
        Package->SaveToFile(Folder / "Sample.pkg", false);
        SetFileTimes(Folder / "Sample.pkg", std::chrono::system_clock::now() + 1min);
    }
};

} // namespace

TEST_F(PackageService, TheExampleRunsInTheConsole)
{
    ShellOutput("cp " + ShellWord(SourcePath("Examples/Packages")) + "/Release.* " + ShellWord(Folder.Path()));
    const QString digest = ShellOutput("sha256sum " + ShellWord(Folder / "Release.pkg")).left(64);
    const TProgramResult run = Orvanta({Folder / "Release.ovp5", "--packages", Folder.Path()});
    EXPECT_EQ(run.ExitCode, 0) << run.Output << run.Errors;
    EXPECT_THAT(run.Output,
                AllOf(HasText("To everyone: Release.pkg is out, " + digest), HasText("Manual.pdf will follow")));

    QString error;
    EXPECT_TRUE(Package->LoadFromFile(Folder / "Release.pkg", error) && Package->IsValid());
    EXPECT_EQ(Orvanta({Folder / "Release.ovp5"}).ExitCode, 13) << "The folder is not remembered";
    Folder.Write("Broken.pkg", "<");
    EXPECT_EQ(Orvanta({Folder / "Release.ovp5", "--packages", Folder.Path()}).ExitCode, 12);
}

TEST_F(PackageService, TheExampleIsSavedWithItsEncryptedValue)
{
    ShellOutput("cp " + ShellWord(SourcePath("Examples/Packages")) + "/Release.* " + ShellWord(Folder.Path()));
    ASSERT_TRUE(Service->LoadPackagesOfFolder(Folder.Path(), false));
    const auto example = TTestRun::FromFile(Folder / "Release.ovp5");
    TextOf(example.Find<TJQBaseUserAction>("Announce"), "Token") = "hunter2";
    ASSERT_TRUE(example.Application()->SaveProject(Folder / "Saved.ovp5", false));
    Service->UnloadPackage(Folder / "Release.pkg");

    EXPECT_THAT(ReadAllText(Folder / "Saved.ovp5"), Not(HasText("hunter2")));
    EXPECT_THAT(Orvanta({Folder / "Saved.ovp5", "--packages", Folder.Path()}).Output, HasText(" (signed)"));
}

TEST_F(PackageService, ValuesAndEventsSurviveEveryProjectFormat)
{
    auto& type = Define(ExecuteProgramAction);
    type.AddProperty("Key", ptString, false)->Encrypted = true;
    type.AddProperty("Lines", ptStrings, false)->DefaultValue = "default";
    type.AddEvent("OnDone")->AddParameter("Again", TJQEventParamType::ptInOut);
    Load();
    auto first =
        Prepare(Use(type, {{"Text", "a\r\n<b>"}, {"Lines", "1\r\n2"}, {"EnableTimeout", true}}).Script("OnDone", "x"));
    auto& original = first.Find<TJQBaseUserAction>();
    TextOf(original, "Key") = "hunter2";
    As<TJQProject>(first.Project()).SetCryptoAlgorithm(TCryptoAlgorithm::AES256);

    const auto expectSame = [](TJQBaseUserAction& action) {
        EXPECT_EQ(TextOf(action, "Text") + TextOf(action, "Lines") + TextOf(action, "Key"), "a\r\n<b>1\r\n2hunter2");
        EXPECT_TRUE(action.GetEnableTimeout());
        const auto event = action.GetScriptByName("OnDone");
        EXPECT_EQ(event->GetScript(), "x");
        EXPECT_EQ(event->GetParams().GetParam(2)->ParamType, TScriptParamType::ptVar);
    };
    for (const char* name : {"p.ovp5", "p.ovx5", "p.ovz5"}) {
        ASSERT_TRUE(first.Application()->SaveProject(Folder / name, false));
        EXPECT_THAT(ReadAllText(Folder / name), Not(HasText("hunter2")));
        expectSame(TTestRun::FromFile(Folder / name).Find<TJQBaseUserAction>());
    }
    const auto otherProject = Create<TJQProject>();
    expectSame(As<TJQBaseUserAction>(*original.CloneAction(false, otherProject, true)));
}

TEST_F(PackageService, AnEmptiedValueDoesNotComeBackAsItsDefault)
{
    auto& type = Define(StandardAction);
    const QStringList names{"Folder", "Lines", "Count", "Key"};
    type.AddProperty("Folder", ptString, false)->DefaultValue = "out";
    type.AddProperty("Lines", ptStrings, false)->DefaultValue = "a\r\nb";
    type.AddProperty("Count", ptInteger, false)->DefaultValue = "3";
    type.AddProperty("Key", ptString, false)->DefaultValue = "key";
    type.Properties.Find("Key")->Encrypted = true;
    const auto kind = Package->AddPropertySet("Release");
    kind->AddProperty("Suffix", ptString, false)->DefaultValue = "beta";
    kind->AddProperty("Major", ptInteger, false)->DefaultValue = "4";
    Load();
    const TNode set = Action(kind->GetSerializeName(), {{"CustomPropertySetTypeName", "Release"}});
    auto first = Prepare(Use(type), Action("action.propertyset.define", {{"PropertySetName", "R"}}, set),
                         Step("%R.Major%[%R.Suffix%]"));
    for (const QString& name : names)
        TextOf(first.Find<TJQBaseUserAction>(), name).clear();
    first.Find<TJQPropertySetDefineAction>().GetPropertySet()->SetPropertyAsString("Suffix", {}, true);

    for (const char* file : {"p.ovp5", "p.ovx5", "p.ovz5"}) {
        ASSERT_TRUE(first.Application()->SaveProject(Folder / file, false));
        auto loaded = TTestRun::FromFile(Folder / file);
        for (const QString& name : names)
            EXPECT_EQ(TextOf(loaded.Find<TJQBaseUserAction>(), name), "") << file << ' ' << name;
        EXPECT_EQ(loaded.Run().Steps(), "4[]") << file << loaded.Transcript();
    }
    EXPECT_THAT(ReadAllText(Folder / "p.ovp5") + ReadAllText(Folder / "p.ovx5"), Not(HasText("as.text")))
        << "Without a default it is still left out";
}

TEST_F(PackageService, AReloadKeepsValuesEventsAndBreakpoints)
{
    auto& type = Define(StandardAction);
    const auto dropped = type.AddProperty("Dropped", ptString, false);
    type.AddEvent("OnKept");
    Load();
    auto run = Prepare(Use(type, {{"Text", "kept"}}).Script("OnKept", "x = 1", "VBScript").When("1 < 2"));
    auto& action = run.Find<TJQBaseUserAction>();
    action.GetScriptByName("OnKept")->AddBreakPoint(3);

    const auto before = Service->GetActionDef(type.ActionID);
    EXPECT_TRUE(Service->ReloadPackage(Folder / "Sample.pkg"));
    EXPECT_EQ(Service->GetActionDef(type.ActionID), before);

    type.Properties.Remove(dropped);
    type.AddProperty("Added", ptInteger, false)->DefaultValue = "7";
    type.Scripts.Find("OnExecute")->SetScript("Context.SendLogMessage(Context.Action.Text + Context.Action.Added);");
    Edit();
    Service->ReloadAllPackages();
    run.Project().ReloadAllCustomActionsFromPackageDefs();

    EXPECT_THAT(run.Run().Log(), HasText("kept7"));
    EXPECT_FALSE(action.HasProperty("Dropped"));
    const auto event = action.GetScriptByName("OnKept");
    EXPECT_EQ(event->ScriptLanguage + event->GetScript() + event->GetBreakPointsStore(), "VBScriptx = 13");
    EXPECT_EQ(action.GetCondition()->GetScript(), "1 < 2");
}

TEST_F(PackageService, AnActionOutlivesItsDefinition)
{
    auto& type = Define(StandardAction);
    Load();
    auto run = Prepare(Use(type, {{"Text", "precious"}}));
    auto& action = run.Find<TJQBaseUserAction>();

    ShellOutput("rm " + ShellWord(Folder / "Sample.pkg"));
    EXPECT_THAT(RaisedBy([&] { Service->ReloadAllPackages(); }), HasText("Sample.pkg: Package file not found : "));
    run.Project().ReloadAllCustomActionsFromPackageDefs();
    EXPECT_EQ(action.GetActionTypeID(), "");
    EXPECT_THAT(run.Validate(), ElementsAre("Action=Action Definition (jqap) Missing for this action."));
    EXPECT_THAT(run.Run(), FailsWith("Action Definition Missing for this Action!"));
    action.CloneAction(false, {}, true)->SetParent(action.GetParent());
    ASSERT_TRUE(run.Application()->SaveProject(Folder / "p.ovp5", false));
    EXPECT_EQ(ReadAllText(Folder / "p.ovp5").count("precious"), 2);
    EXPECT_THAT(RaisedBy([&] { TTestRun::FromFile(Folder / "p.ovp5"); }), HasText("not found for action: Sample"));

    Load();
    EXPECT_EQ(TextOf(TTestRun::FromFile(Folder / "p.ovp5").Find<TJQBaseUserAction>(), "Text"), "precious");
    run.Project().ReloadAllCustomActionsFromPackageDefs();
    EXPECT_THAT(run.Run(), Succeeds());
    EXPECT_EQ(TextOf(action, "Text"), "precious");
}

TEST_F(PackageService, UnloadingADuplicateLeavesTheFirstWorking)
{
    auto& type = Define(StandardAction);
    EXPECT_TRUE(Load());
    EXPECT_FALSE(Load("Copy.pkg"));
    EXPECT_THAT(Problems,
                ElementsAre(AllOf(HasText("Copy.pkg"), HasText("contains actions which are already loaded"))));

    EXPECT_TRUE(Service->UnloadPackage(Folder / "Copy.pkg"));
    EXPECT_FALSE(Service->UnloadPackage(Folder / "Copy.pkg"));
    EXPECT_THAT(RunActions(Use(type)), Succeeds());
    EXPECT_EQ(ActionService()->GetPackageByTypeID(type.ActionID), Folder / "Sample.pkg");
    Service->UnloadPackage(Folder / "Sample.pkg");
    EXPECT_EQ(ActionService()->GetPackageByTypeID(type.ActionID), "");
}

TEST_F(PackageService, NewFilesJoinTheKnownListAndMissingOnesLeaveIt)
{
    QStringList feedback;
    Service->SetPackageFeedbackCallback([&](QString text) { feedback.append(text.remove(Folder / "")); });
    const auto start = [&] {
        feedback.clear();
        for (const char* name : {"a.pkg", "b.PKGX"})
            Service->UnloadPackage(Folder / name);
        return Service->LoadPackages(Folder.Path(), false);
    };
    Define(StandardAction);
    ExportActionPackage(*Package, {}, Folder / "b.PKGX");
    Package->SaveToFile(Folder / "a.pkg", true);
    Folder.Write("notes.txt", "");

    EXPECT_TRUE(start());
    EXPECT_THAT(feedback, ElementsAre("Loading new package from a.pkg...", "Loading new package from b.PKGX..."));
    EXPECT_EQ(Service->GetActionTypeCount(), 2);

    ShellOutput("rm " + ShellWord(Folder / "a.pkg"));
    EXPECT_FALSE(start());
    EXPECT_THAT(Problems, ElementsAre(HasText("a.pkg not found. This package has been removed")));
    EXPECT_TRUE(start());
    EXPECT_THAT(feedback, ElementsAre("Loading : Samples..."));

    const auto known = GetPackagesList();
    known->LoadFromOptions();
    known->DisablePackage(Folder / "b.PKGX");
    known->SaveToOptions();
    EXPECT_TRUE(start());
    EXPECT_THAT(feedback, IsEmpty());
}

TEST_F(PackageService, StreamsAliasesAndPropertySetsRegister)
{
    auto& type = Define(StandardAction);
    type.ActionID = "{C6516A51-70C0-4193-A8D8-6A3BFF720BE5}";
    Package->AddPropertySet("Train")->AddProperty("Car", ptInteger, false)->DefaultValue = "12";
    ExportActionPackage(*Package, {}, Folder / "a.pkgx");
    TFileStream stream(Folder / "a.pkgx");
    EXPECT_EQ(Service->LoadPackageFromStream(stream, "Built In", false), nullptr);
    ASSERT_NE(Service->LoadEncryptedPackageFromStream(stream, "Built In", false), nullptr);
    Service->ReloadAllPackages();

    const auto run = RunActions(Action(type.SerializeAs, {{"ActionTypeID", "{297a4ea8-d222-452b-8757-bbc55790fe20}"}}));
    EXPECT_THAT(run, Succeeds());
    EXPECT_EQ(run.Find<TJQBaseUserAction>().GetActionTypeID(), type.ActionID);
    EXPECT_EQ(TPropertySetServices::TypeRegistry()->CreatePropertySet("Train")->GetPropertyAsString("Car", true), "12");
}

TEST_F(PackageService, NothingRegistersWithoutTheAssociatedLibrary)
{
    Define(StandardAction);
    Package->AssociatedBPL = "None.bpl";
    EXPECT_FALSE(Load());
    EXPECT_THAT(Problems, ElementsAre(HasText("Package associated BPL could not be loaded: ")));
    EXPECT_EQ(Service->GetActionTypeCount(), 0);
}

TEST_F(PackageService, OptionsAreStoredUnderTheirTitle)
{
    const std::tuple<const char*, TJQUserActionPropertyType, const char*> values[] = {
        {"Key", ptString, "hunter2\r\nmore"}, {"Lines", ptStrings, "a\r\nb"},
        {"Count", ptInteger, "-3"},           {"Fast", ptBoolean, "True"},
        {"Ratio", ptDouble, "0.1"},           {"When", ptDateTime, "2020-02-03 04:05:06"}};
    Define(StandardAction);
    IJQUserOptionsDef& definition = *Package->Options;
    definition.Category = "Tools";
    definition.OptionTitle = "Build Settings";
    definition.OptionsLocation = TJQOptionsSaveLocation::olUser;
    for (const auto& [name, type, text] : values)
        definition.AddProperty(name, type, false)->Encrypted = type == ptString;
    OptionsList(); // A package may come after the first use of the options.
    Load();
    const auto find = [] {
        return Supports<TJQUserOptionsObject>(OptionsService()->GetOptions("Tools", "Build Settings"));
    };

    const auto options = find();
    EXPECT_TRUE(options->IsModified());
    for (const auto& [name, type, text] : values)
        PutProperty(*options, name, text);
    OptionsList()->SaveOptions(true, false);
    EXPECT_FALSE(options->IsModified());
    EXPECT_THAT(ReadAllText(NewOptionsReader(TJQOptionType::ktUser)->GetFilename()),
                AllOf(HasText("[Build Settings]"), HasText("Lines=a##_1310_##b"), Not(HasText("hunter2"))));

    ResetRegisteredOptionsList();
    for (const auto& [name, type, text] : values)
        EXPECT_EQ(GetProperty(*find(), name), GetProperty(*options, name)) << name;
    TextOf(*options, "Lines") = "A\r\nb";
    EXPECT_TRUE(options->IsModified());

    Service->UnloadPackage(Folder / "Sample.pkg");
    ResetRegisteredOptionsList();
    EXPECT_EQ(find(), nullptr);
}

} // namespace Quillax::Test
