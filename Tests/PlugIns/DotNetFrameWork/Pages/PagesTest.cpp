/*
 * Opens the property pages of the .NET actions without a user and checks what they show, which
 * controls they enable and what they store. A test gets a prepared project from Project or
 * Prepare, hosts the pages of its action in a TPageHost, works the controls by name and calls
 * Write before it reads a stored property. Dialogs are answered by TScriptedDialogs or by a
 * callback given to InNextDialog, which has to be in place before the click that opens the dialog.
 * One broad test covers the carried actions and tool options; the others pin down the behaviour of
 * single pages.
 */
#include "Core/ActionBase/Action.h"
#include "Core/ActionBase/ActionService.h"
#include "Core/Options/OptionsService.h"
#include "PlugIns/DotNetFrameWork/Design/CarriedPages.h"
#include "PlugIns/DotNetFrameWork/DotNetTests.h"
#include "PlugIns/DotNetFrameWork/Options/ToolOptions.h"
#include "PlugIns/DotNetFrameWork/Sandcastle/SandCastleOptions.h"
#include "Support/Widgets/PageHost.h"

#include <QTableWidget>

namespace Quillax::Test {
namespace {

// Sets up widgets, actions and pages, in that order, before a page is hosted.
class DotNetPages : public testing::Test {
protected:
    DotNetPages()
    {
        UseWidgets();
        UseCarriedActions();
        // The fixture is built anew for each test, but the static initialiser registers the pages
        // once per process.
        static const bool registered = (RegisterCarriedPages(), true);
        (void)registered;
    }

    /// The first action of the class, in a project of its own, with its registered pages.
    TTestRun Project(const QString& storedName, TProperties properties = {}) const
    {
        return Prepare(Action(storedName, std::move(properties)));
    }

    const TFrameWorkList Frameworks;
};

TEST_F(DotNetPages, EveryCarriedPageKeepsWhatItDoesNotEditAndWritesWhatItDoes)
{
    // The trace names the class in a failure message, as one loop serves them all. A class without
    // pages ends the test at once.
    for (const TCarriedAction& carried : CarriedActions()) {
        SCOPED_TRACE(carried.Class->Name.toStdString());
        const auto pages = ActionService()->GetActionPropertyPages(*carried.Class);
        ASSERT_FALSE(pages.empty());
        CheckActionPages(*carried.Class, pages);
    }
    // These pages edit settings objects instead of actions, so they are found through the options
    // service and checked by a function of their own.
    const std::vector<TRef<TJQOptionsObject>> options = {SandCastleOptions(), NUnitOptions(),   NAntOptions(),
                                                         NDocOptions(),       FxCopOptions(),   DotfuscatorOptions(),
                                                         DemeanorOptions(),   XenoCodeOptions()};
    for (const auto& object : options) {
        ASSERT_TRUE(object);
        SCOPED_TRACE(object->GetOptionsName().toStdString());
        const auto info = OptionsService()->GetOptionInfoFor(*object);
        ASSERT_FALSE(info->PageClasses.empty());
        CheckOptionPages(*object, info->PageClasses);
    }
}

TEST_F(DotNetPages, TheTargetFolderStoresAFullRebuild)
{
    const auto run = Project("action.dotnet.asp.net.compiler");
    TPageHost pages(run.Find());
    EXPECT_TRUE(IsEnabled(pages, "boxRebuild"));
    EXPECT_FALSE(IsEnabled(pages, "boxFixedNames"));
    // Choosing the target folder ticks the rebuild box and locks it, so the user cannot take the
    // tick away while that choice stands.
    Click(pages, "btnUseTargetDir");
    EXPECT_TRUE(IsChecked(pages, "boxRebuild"));
    EXPECT_FALSE(IsEnabled(pages, "boxRebuild"));
    Click(pages, "btnUsePhysical");
    pages.Write();
    // The user never ticked the box: the tick set by the target folder outlives the switch back to
    // the physical path and is stored.
    EXPECT_EQ(run.Property("FullRebuild"), "True");
    EXPECT_EQ(run.Property("UsePathSpecifier"), "apVirtualPhysical");
}

TEST_F(DotNetPages, GacPagesChooseTheirSourceAndCheckTheReference)
{
    // Both sources are switched on in the stored action, and the page must settle on one: the
    // assembly path wins over the list file.
    const auto uninstall = Project("action.dotnet.gac.uninstall",
                                   {{"UseListFile", true}, {"UseAssemblyPath", true}, {"AssemblyPath", "a.dll"}});
    TPageHost uninstallPages(uninstall.Find());
    EXPECT_TRUE(IsChecked(uninstallPages, "rbAssemblyPath"));
    EXPECT_FALSE(IsEnabled(uninstallPages, "txtScheme"));

    // The messages that Validate raises are collected here, where the test can read them.
    const TScriptedDialogs dialogs;
    const auto install = Project("action.dotnet.gac.install", {{"AssemblyPath", "a.dll"}});
    TPageHost installPages(install.Find());
    Click(installPages, "chkRefCount");
    // Reference counting needs three fields and only the scheme is filled in, so validation
    // refuses.
    Type(installPages, "txtScheme", "S");
    EXPECT_FALSE(installPages.Validate());
    EXPECT_THAT(dialogs.Messages.join("\n"),
                HasText("Scheme, ID, and Description are all required for reference counting."));
    Click(installPages, "rbAssemblyListfile");
    EXPECT_FALSE(installPages.Validate());
    // Messages pile up over both validations, so the joined text is searched for the new one
    // instead of being compared whole.
    EXPECT_THAT(dialogs.Messages.join("\n"), HasText("Assembly Listfile is required."));
}

TEST_F(DotNetPages, UnregisteringKeepsTheRegFileTickButNotItsMode)
{
    // The stored mode appears as a tick on the registration file box.
    const auto run = Project("action.dotnet.regasm", {{"RegAsmMode", "asmGenerateRegFile"}});
    TPageHost pages(run.Find());
    EXPECT_TRUE(IsChecked(pages, "cbGenRegFile"));
    EXPECT_EQ(TextOf(pages, "cbTlb"), "Generate and register type library (/tlb):");
    Click(pages, "rbUnreg");
    // The box keeps its tick but is disabled, so going back to registering would not lose the
    // choice. The mode is a single property, and unregistering takes its place on writing.
    EXPECT_TRUE(IsChecked(pages, "cbGenRegFile"));
    EXPECT_FALSE(IsEnabled(pages, "cbGenRegFile"));
    EXPECT_EQ(TextOf(pages, "cbTlb"), "Unregister type library (/tlb):");
    pages.Write();
    EXPECT_EQ(run.Property("RegAsmMode"), "asmUnregister");
}

TEST_F(DotNetPages, ATypeLibraryBelowTheAssemblyIsStoredRelativeToIt)
{
    // The folder bin2 starts with the same letters as bin but is not below it; comparing path
    // prefixes without the separator would get u.tlb wrong.
    const TScratchFolder folder{{"bin/lib.dll", ""}, {"bin/types/t.tlb", ""}, {"bin2/u.tlb", ""}};
    TScriptedDialogs dialogs;
    // One answer for each of the two clicks below, in order.
    dialogs.Answers = {folder / "bin/types/t.tlb", folder / "bin2/u.tlb"};
    const auto run = Project("action.dotnet.regsvcs.execute", {{"AssemblyFile", folder / "bin/lib.dll"}});
    TPageHost pages(run.Find());
    Click(pages, "txtTLBFileButton");
    // Relative to the folder of the assembly: bin/types/t.tlb seen from bin/lib.dll is
    // types/t.tlb. The second file lies outside bin and keeps its full path.
    EXPECT_EQ(TextOf(pages, "txtTLBFile"), "types/t.tlb");
    EXPECT_EQ(dialogs.LastFile.Title, "Select Type Library File");
    Click(pages, "txtTLBFileButton");
    EXPECT_EQ(TextOf(pages, "txtTLBFile"), folder / "bin2/u.tlb");
}

TEST_F(DotNetPages, TheVersionPanelOffersOnlyWhatTheActionCanUse)
{
    // Three frameworks over two folders: v1.1 and one v2.0 point at a, which holds an sn.exe, and
    // the other v2.0 points at b, which has no tool.
    const TScratchFolder root{{"a/sn.exe", ""}, {"b/.keep", ""}, {"config.xml", R"(<DotNetConfig>
        <Framework version="v1.1" integer="11"><Directory>a</Directory></Framework>
        <Framework version="v2.0" integer="20"><Directory>b</Directory></Framework>
        <Framework version="v2.0" integer="20"><Directory>a</Directory></Framework></DotNetConfig>)"}};
    // The install root has to be in the registry before the list is built, since the directories a
    // and b in the configuration are relative to it.
    const auto key = TRegistryKey::Create(HKEY_LOCAL_MACHINE, FrameWorkKey);
    const TFinally clean([&] { key.Delete(); });
    key.WriteString("InstallRoot", root.Path());
    const TFrameWorkList list(root / "config.xml");
    // Makes v1.1 the default version that the pages name. It is a shared option, so it is set back
    // to v4.0 when the test ends.
    CLROptions()->HostedFrameworkVersion = "v1.1";
    const TFinally hosted([] { CLROptions()->HostedFrameworkVersion = "v4.0"; });

    const auto compiler =
        Project("action.dotnet.asp.net.compiler", {{"OverrideSDKDefault", true}, {"SDKVersion", "v2.0"}});
    TPageHost compilerPages(compiler.Find());
    // The default v1.1 does not suit this action, so the choice is marked and disabled, and v1.1
    // is missing from the list as well.
    EXPECT_EQ(TextOf(compilerPages, "rbUseDefaultSDK"),
              "Use default Framework version (v1.1) (Not a supported version for this action)");
    EXPECT_FALSE(IsEnabled(compilerPages, "rbUseDefaultSDK"));
    EXPECT_EQ(ItemsOf(compilerPages, "cbSDKs"), QStringList({"v2.0"}));

    const auto list2 = Project("action.dotnet.gac.list");
    TPageHost listPages(list2.Find());
    // This action filters nothing, so both v2.0 entries appear beside v1.1.
    EXPECT_EQ(ItemsOf(listPages, "cbSDKs"), QStringList({"v1.1", "v2.0", "v2.0"}));
    // Choosing the override alone stores the version that the list shows.
    const auto regasm = Project("action.dotnet.regasm");
    TPageHost regasmPages(regasm.Find());
    EXPECT_EQ(TextOf(regasmPages, "cbSDKs"), "v1.1");
    // No version was picked from the list; the one it already shows must still be stored, or the
    // override would have no version.
    Click(regasmPages, "rbUseSDK");
    regasmPages.Write();
    EXPECT_EQ(regasm.Property("SDKVersion"), "v1.1");

    const auto verify = Project("action.dotnet.sn.verify");
    TPageHost verifyPages(verify.Find());
    // One v2.0 entry is gone here: of the two, only the one in folder a has an sn.exe.
    EXPECT_EQ(ItemsOf(verifyPages, "cbSDKs"), QStringList({"v1.1", "v2.0"}));
    Choose(verifyPages, "cbSDKs", "v2.0");
    // Picking a version switches the override on without a click on its button.
    EXPECT_TRUE(IsChecked(verifyPages, "rbUseSDK"));
    Click(verifyPages, "chkUse64BitTools");
    verifyPages.Write();
    EXPECT_EQ(verify.Property("OverrideSDKDefault"), "True");
    EXPECT_EQ(verify.Property("SDKVersion"), "v2.0");
    EXPECT_EQ(verify.Property("Architecture"), "ta64");
}

TEST_F(DotNetPages, CarriedPagesDoWhatTheirActionsNeed)
{
    TScriptedDialogs dialogs;
    const auto keyPair = Project("action.dotnet.sn.keypair.generate");
    TPageHost keyPages(keyPair.Find());
    // No answer is scripted, so the dialog proposes keypair.snk but the field stays empty, and
    // validation then rejects it.
    Click(keyPages, "txtFileButton");
    EXPECT_EQ(dialogs.LastFile.FileName, "keypair.snk");
    EXPECT_FALSE(keyPages.Validate());
    EXPECT_THAT(dialogs.Messages.join("\n"), HasText("Output file cannot be blank"));

    const auto uninstall = Project("action.dotnet.ngen.uninstall");
    TPageHost ngenPages(uninstall.Find());
    // The control exists on the page for uninstalling too, but is hidden, as the priority belongs
    // to installing.
    EXPECT_FALSE(IsVisible(ngenPages, "cbPriority"));
    const auto install = Project("action.dotnet.ngen.install");
    TPageHost installPages(install.Find());
    Choose(installPages, "cbPriority", "1 (highest)");
    installPages.Write();
    // The list shows "1 (highest)", but the number alone is stored.
    EXPECT_EQ(install.Property("QueuePriority"), "1");

    const auto resources = Project("action.dotnet.resgen", {{"InputFiles", "a.txt"}});
    TPageHost resourcePages(resources.Find());
    Type(resourcePages, "txtInputFile", "b.txt");
    resourcePages.Write();
    // The typed file is added to the stored one instead of replacing it, and both lines end in CR
    // LF, the last included.
    EXPECT_EQ(resources.Property("InputFiles"), "a.txt\r\nb.txt\r\n");

    const auto assembler = Project("action.dotnet.msil.assember");
    TPageHost assemblerPages(assembler.Find());
    Type(assemblerPages, "memSourceFiles", "  a.il\n\nb.il\n  ");
    assemblerPages.Write();
    // White space round the whole text is trimmed and line ends become CR LF, but the blank line
    // in the middle is kept. Unlike the resource list, the text gets no line end after its last
    // entry.
    EXPECT_EQ(assembler.Property("SourceFile"), "a.il\r\n\r\nb.il");
}

TEST_F(DotNetPages, CompilerPagesComeInTheirLanguagesOrder)
{
    const std::map<QString, QStringList> pages = {
        {"action.donet.csharp", {"Files & Directories", "Options", "Debugging", "Assemblies", "Resources"}},
        {"action.vb.net", {"Files & Directories", "Options", "Debugging", "Assemblies", "Resources & Language"}},
        {"action.dotnet.jsharp", {"Files & Directories", "Options", "Debugging", "Assemblies", "Resources"}}};
    for (const auto& [storedName, names] : pages) {
        const auto run = Project(storedName);
        TPageHost host(run.Find());
        QStringList shown;
        // A single ampersand in a tab's text marks a shortcut key, so a visible one is doubled;
        // this undoes it before the comparison.
        for (int index = 0; index < host.count(); ++index)
            shown.append(host.tabText(index).replace("&&", "&"));
        EXPECT_EQ(shown, names) << storedName.toStdString();
    }
}

TEST_F(DotNetPages, CSharpPagesPickACodePageAndEditResourcesAsRows)
{
    // Resources are parted by commas, each a file with an optional name after "=": here
    // a.resources has none and b.png is called Logo.
    const auto run = Project("action.donet.csharp", {{"Resources", "a.resources,img\\b.png=Logo"}, {"Target", "Exe"}});
    TPageHost pages(run.Find());
    EXPECT_EQ(TextOf(pages, "lblCodePage"), "");
    // The callback is set before the click, because the dialog has to be worked while it is open.
    // The first OK comes with nothing selected and must leave it open; the second follows a choice
    // and may close it.
    InNextDialog([](QWidget& dialog) {
        EXPECT_THAT(ItemsOf(dialog, "lstCodePages"), testing::Contains("65001 - UTF-8"));
        Click(dialog, "btnOK");
        EXPECT_TRUE(dialog.isVisible()) << "OK without a choice";
        ClickItem(dialog, "lstCodePages", "1252 - ANSI - Latin I");
        Click(dialog, "btnOK");
    });
    Click(pages, "txtCodePageButton");
    EXPECT_EQ(TextOf(pages, "txtCodePage"), "1252");
    EXPECT_EQ(TextOf(pages, "lblCodePage"), "ANSI - Latin I");
    // The label follows a number typed by hand as well as one picked in the dialog, and this later
    // value is the one stored below.
    Type(pages, "txtCodePage", "65001");
    EXPECT_EQ(TextOf(pages, "lblCodePage"), "UTF-8");

    // A row reads "file|name". The row added by the button stays empty, and OK drops it, so the
    // field's text comes back unchanged.
    InNextDialog([](QWidget& dialog) {
        EXPECT_THAT(ItemsOf(dialog, "vleResources"), ElementsAre("a.resources|", "img\\b.png|Logo"));
        Click(dialog, "btnAdd");
        Click(dialog, "btnOK");
    });
    Click(pages, "txtEmbedResrouceButton");
    EXPECT_EQ(TextOf(pages, "txtEmbedResrouce"), "a.resources,img\\b.png=Logo");
    Choose(pages, "cbTarget", "Windows Executable");
    pages.Write();
    // The page shows "Windows Executable" and stores the identifier WindowsExe.
    EXPECT_EQ(run.Property("Target"), "WindowsExe");
    EXPECT_EQ(run.Property("CodePage"), "65001");
}

TEST_F(DotNetPages, PropertyGridsDropLinesWithoutANameOnWriting)
{
    // The two actions are held to the same rules for their grid of properties.
    for (const char* storedName : {"action.nant.execute", "action.dotfuscator.execute"}) {
        SCOPED_TRACE(storedName);
        const auto run = Project(storedName, {{"Properties", "a=1\n =2\nb=3"}});
        TPageHost pages(run.Find());
        // The line " =2" is shown with its blank name, and an empty row for new input follows the
        // stored ones.
        EXPECT_THAT(ItemsOf(pages, "vleProperties"), ElementsAre("a|1", " |2", "b|3", "|"));
        // Row 3 is that empty row. It gets a name but no value, and the table takes ownership of
        // the new item.
        Find<QTableWidget>(pages, "vleProperties").setItem(3, 0, new QTableWidgetItem("c"));
        pages.Write();
        // The line with a blank name is dropped, while c, which has a name and no value, is kept
        // as "c=".
        EXPECT_EQ(run.Property("Properties"), "a=1\r\nb=3\r\nc=\r\n");
    }
}

TEST_F(DotNetPages, MSBuildPagesListTheProjectsTargetsAndProperties)
{
    const TScratchFolder folder{{"app.proj", R"(<Project xmlns="http://schemas.microsoft.com/developer/msbuild/2003">
  <PropertyGroup><Configuration>Debug</Configuration><Flavour>x</Flavour></PropertyGroup>
  <Import Project="$(MSBuildBinPath)/Microsoft.Common.targets" />
  <Target Name="Pack" />
</Project>)"}};
    // The path to the project contains a variable, so the page has to expand %Dir% before it can
    // read targets and properties.
    const auto run = Prepare(
        Variable("Dir", folder.Path()),
        Action("action.msbuild.execute",
               {{"BuildFile", "%Dir%/app.proj"}, {"MSBuildVersion", "v17"}, {"Properties", "Configuration=Release"}}));
    TPageHost pages(run.Find());
    // Stored as v17, shown as v17.0.
    EXPECT_EQ(TextOf(pages, "cboMSBuildVersion"), "v17.0");
    EXPECT_TRUE(IsEnabled(pages, "cmbMaxCPUs"));
    // At first the list holds the targets that the project itself defines, without those of its
    // import.
    EXPECT_THAT(ItemsOf(pages, "txtTargets"), ElementsAre("Pack"));
    // Configuration is already set, so only the other one is offered.
    EXPECT_THAT(ItemsOf(pages, "lbProjectProperties"), ElementsAre("Flavour"));
    Click(pages, "chkAllTargets");
    // Build and Rebuild come from the imported Microsoft.Common.targets, which defines many more,
    // so the check asks for a superset.
    EXPECT_THAT(ItemsOf(pages, "txtTargets"), testing::IsSupersetOf(QStringList{"Build", "Pack", "Rebuild"}));

    // MSBuild 3.5 brought both parallel builds and node reuse, so v3.0 disables the two controls
    // and v3.5 gives node reuse back.
    Choose(pages, "cboMSBuildVersion", "v3.0");
    EXPECT_FALSE(IsEnabled(pages, "cmbMaxCPUs"));
    EXPECT_FALSE(IsEnabled(pages, "chkDisableNodeReuse"));
    Choose(pages, "cboMSBuildVersion", "v3.5");
    EXPECT_TRUE(IsEnabled(pages, "chkDisableNodeReuse"));
    pages.Write();
    // The version shown as v3.5 is stored without its dot.
    EXPECT_EQ(run.Property("MSBuildVersion"), "v35");

    // Stored without a version, it takes that of its framework.
    EXPECT_EQ(TextOf(TPageHost(Project("action.msbuild.execute").Find()), "cboMSBuildVersion"), "v4.0");
}

} // namespace
} // namespace Quillax::Test
