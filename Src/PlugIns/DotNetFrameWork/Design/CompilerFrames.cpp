// The pages of the plain C#, VB.NET and J# compilers: five a language.

#include "Core/ActionBase/DesignSupport/UIFunctions.h"
#include "Core/Design/Choices.h"
#include "Core/Design/Controls.h"
#include "Core/Design/Lists.h"
#include "Core/Utils/SystemUtils.h"
#include "Forms/Design/PathEditor.h"
#include "PlugIns/DotNetFrameWork/Compilers/BorlandCSBuilderProjCompilerAction.h"
#include "PlugIns/DotNetFrameWork/Compilers/CSProjCompilerAction.h"
#include "PlugIns/DotNetFrameWork/Compilers/CSharpCompilerAction.h"
#include "PlugIns/DotNetFrameWork/Compilers/JSharpCompilerAction.h"
#include "PlugIns/DotNetFrameWork/Compilers/VBDotNetCompilerAction.h"
#include "PlugIns/DotNetFrameWork/Compilers/VBProjCompilerAction.h"
#include "PlugIns/DotNetFrameWork/Design/CarriedPages.h"
#include "PlugIns/DotNetFrameWork/Design/CompilerDialogs.h"
#include "PlugIns/DotNetFrameWork/Design/CompilerFrames.h"
#include "PlugIns/DotNetFrameWork/Design/DotNetToolFrame.h"
#include "PlugIns/DotNetFrameWork/Design/ListGrid.h"
#include "PlugIns/DotNetFrameWork/Design/Registration.h"

namespace Quillax {

using TBase = TJQManagedCompilerAction;
using TCS = TJQCustomCSharpCompilerAction;
using TVB = TJQCustomVBDotNetCompilerAction;
using TJS = TJQCustomJSharpCompilerAction;
using enum TJQPathEditOptions;

namespace {

// Passed to the resource list dialog, where it filters the browse button of the file column. The
// Win32 resource boxes have a filter of their own below.
constexpr char ResourceFilter[] =
    "Resource Files (*.resource)|*.resource|Resources Files (*.resources)|*.resources|All "
    "Files (*.*)|*.*";
constexpr char Win32ResFilter[] = "Resource Files (*.res)|*.res|All Files (*.*)|*.*";
const QStringList Targets = {"Executable", "Library", "Module", "Windows Executable"};
const QStringList DebugChoices = {"Debug Off", "Full Debug", "Debug PDB Only"};
// Shared by the C# and J# debugging pages. The VB page has no warning level and doesn't use these
// texts.
const QStringList WarningLevels = {"0 - Turns off emission of all warning messages.",
                                   "1 - Displays severe warning messages.",
                                   "2 - Displays level 1 warnings plus certain, less-severe warnings.",
                                   "3 - Displays level 2 warnings plus certain, less-severe warnings",
                                   "4 - Displays all level 3 warnings plus informational warnings."};

} // namespace

// Adds an edit box whose button opens the path editor on a copy of the text. The settings are
// captured by value, because callers pass temporaries that are gone by the time the button is
// pressed. If the editor returns false, the empty optional says that there is no new text.
template <class TPage>
TEditControl& TCompilerPage<TPage>::PathList(const QString& name, const TTextBinding& binding, const TPathList& list)
{
    return this->Edit(name, binding).Button([this, list](const QString& text) -> std::optional<QString> {
        QString path = text;
        if (EditPath(this->Action(), path, list.Caption, list.Title, list.Mask, 0, list.Separator, list.Options,
                     list.FixedEntries))
            return path;
        return {};
    });
}

// Adds an edit box for a comma-separated list of "file" or "file=identifier" entries. The button
// hands a copy to EditResourceList, which changes it on OK alone, so a cancelled dialog yields no
// new text.
template <class TPage>
TEditControl& TCompilerPage<TPage>::ResourceList(const QString& name, const TTextBinding& binding)
{
    return this->Edit(name, binding).Button([](const QString& text) -> std::optional<QString> {
        QString list = text;
        if (EditResourceList("Resource Files", ResourceFilter, list))
            return list;
        return {};
    });
}

// Adds the code page box with its picker and a label that names the typed page. The C# and J#
// options pages call it. The number can also be typed by hand, so the label can't rely on the
// picker having been used.
template <class TPage>
void TCompilerPage<TPage>::CodePage()
{
    // The picker takes no starting value, so the current text is ignored. The chosen number comes
    // back as plain digits, the form that the label below converts with toInt.
    auto& codePage = this->Edit("txtCodePage", &TBase::CodePage).Button([](const QString&) -> std::optional<QString> {
        if (const auto chosen = ChooseCodePage())
            return QString::number(*chosen);
        return {};
    });
    codePage.Label("Code page");
    // The test for empty text matters: toInt gives 0 for an empty string, and the label would then
    // look up the name of page 0 instead of staying blank. Text that isn't a number does reach the
    // lookup as 0.
    this->LiveLabel("lblCodePage", [&codePage] {
        return codePage.Text().isEmpty() ? QString() : TUnicodeUtils::CodePageToString(codePage.Text().toInt());
    });
}

// Adds the boxes that the Assemblies pages of all three languages share. They bind to members of
// the common base action, so one helper can serve each language; the modules box is left out when
// the flag is false, as for J#.
template <class TPage>
void TCompilerPage<TPage>::AddAssemblyLists(bool withModules)
{
    if (withModules)
        PathList("txtAddModules", &TBase::Modules, {"Modules to be part of the assembly", "Add Modules", "*.*", ','})
            .Label("Add modules");
    PathList("txtAssemblyLocation", &TBase::LibLocations,
             {"Location of Assemblies", "Add Assembly Locations", "*.*", ','})
        .Label("Assembly locations");
    PathList("txtReferences", &TBase::References,
             {"Import metadata from files that contain assemblies", "Add References", "*.*", ','})
        .Label("References");
}

// The members of the template are defined in this file and not in its header, so other units can
// link to them just for the page bases instantiated here. A page built on a further base needs its
// own line.
template class TCompilerPage<TActionPage>;
template class TCompilerPage<TDotNetToolBaseFrame>;

namespace {

/// The project folder, the sources, the output and the target; the documentation file only for C#.
class TCompilerMainFrame : public TCompilerPage<TDotNetToolBaseFrame> {
public:
    // The flag picks the C# variant of the page, and the selection option is passed through to the
    // editor of the source list. The rest is the same for each language and binds to the common
    // base action.
    TCompilerMainFrame(bool isCSharp, TJQPathEditOptions selection) : TCompilerPage("Files && Directories", {})
    {
        AddVersionPanel();
        Group("Files");
        FolderEdit("txtProjectDirectory", &TBase::ProjectDir, "Select the working folder").Label("Project directory");
        // The source list is edited with ';' as its separator, unlike the module, location and
        // reference lists, which use ','. The separator has to match the form in which the action
        // holds the list.
        PathList("txtFilesToCompile", &TBase::Files, {"Files to compile", "Files", "*.*", ';', selection})
            .Label("Files to compile");
        // The documentation file is a member of the C# action type, so its box is added for C#
        // alone. The output file is bound in both branches to the same field; they differ in the
        // browse filter, which is empty for VB and J#.
        if (isCSharp) {
            GetFileEdit("txtDoco", &TCS::DocFile, "XML Files (*.xml)|*.xml|All Files (*.*)|*.*")
                .Label("Documentation file");
            GetFileEdit("txtOutputfile", &TBase::OutputFile, "Text Files (*.txt)|*.txt|All Files (*.*)|*.*")
                .Label("Output file");
        } else {
            GetFileEdit("txtOutputfile", &TBase::OutputFile, {}).Label("Output file");
        }
        DropDown("cbTarget", &TBase::Target, Targets).Label("Target");
        Group("Search sub-directories");
        Edit("txtSearchSubDir", &TBase::RecurseDir).Label("Directory");
        Edit("txtSearchFile", &TBase::RecurseFiles).Label("File mask");
    }
};

// Registration takes page types and not objects, so the language choice is fixed here in a type
// whose constructor needs no arguments. C# passes poSelectDir for the source list, where the VB
// and J# pages pass poSelectFile.
class TCSharpCompilerMainFrame : public TCompilerMainFrame {
public:
    TCSharpCompilerMainFrame() : TCompilerMainFrame(true, poSelectDir) {}
};

class TVBDOTNETCompilerMainFrame : public TCompilerMainFrame {
public:
    TVBDOTNETCompilerMainFrame() : TCompilerMainFrame(false, poSelectFile)
    {
        // The base constructor has already run, so this box comes after all the shared controls.
        // It binds to a VB member and therefore can't move into the shared page without a language
        // test.
        CheckBox("chkTargetCF", "Target the .NET Compact Framework", &TVB::TargetCF);
    }
};

class TJSharpCompilerMainFrame : public TCompilerMainFrame {
public:
    TJSharpCompilerMainFrame() : TCompilerMainFrame(false, poSelectFile) {}
};

// The compiler switches of C#. Members reached through TBase are common to the languages, while
// those reached through TCS exist for C#, so moving a box to another language's page means
// checking where its member lives.
class TCSharpCompilerOptionsFrame : public TCompilerPage<TActionPage> {
public:
    TCSharpCompilerOptionsFrame() : TCompilerPage("Options")
    {
        DropDown("cbFileAlign", &TCS::FileAlign, {"Default", "512", "1024", "2048", "4096", "8192"})
            .Label("File alignment");
        CheckBox("chkOptimize", "Optimize", &TBase::Optimize);
        // Symbols aren't files, so the mask is empty and the entries are marked as fixed for the
        // path editor. The list is separated by ';', and the VB and J# pages edit the same field
        // with the same separator.
        PathList("txtDefine", &TBase::Defines,
                 {"Define Preprocessor Symbols", "Preprocessor Symbols", {}, ';', poSelectDir, true})
            .Label("Define");
        Edit("txtBaseAddress", &TBase::BaseAddress).Label("Base address");
        CodePage();
        CheckBox("chkIncremental", "Enable incremental compilation", &TCS::Incremental);
        Edit("txtMainMethod", &TBase::MainClass).Label("Main class");
        CheckBox("chkNoConfig", "Do not compile with the csc.rsp file (/noconfig)", &TCS::NoConfig);
        CheckBox("chkNoLogo", "Suppress compiler banner information", &TBase::NoLogo);
        CheckBox("chkUnsafe", "Enable unsafe mode", &TCS::CompileUnsafe);
        CheckBox("chkUTF8", "Display compiler output using UTF-8 encoding", &TBase::OutputInUTF8);
    }
};

// The compiler switches of VB. It has no code page box, and it adds the SDK folder and the root
// namespace, which the C# and J# options pages don't show.
class TVBDotNetCompilerOptionsFrame : public TCompilerPage<TActionPage> {
public:
    TVBDotNetCompilerOptionsFrame() : TCompilerPage("Options")
    {
        CheckBox("chkOptimize", "Optimize", &TBase::Optimize);
        Edit("txtBaseAddress", &TBase::BaseAddress).Label("Base address");
        Edit("txtMainMethod", &TBase::MainClass).Label("Main class");
        CheckBox("chkNoLogo", "Suppress compiler banner information", &TBase::NoLogo);
        CheckBox("chkVerbose", "Output extra information during compilation", &TVB::Verbose);
        CheckBox("chkUTF8", "Display compiler output using UTF-8 encoding", &TBase::OutputInUTF8);
        PathList("txtDefine", &TBase::Defines,
                 {"Define Preprocessor Symbols", "Preprocessor Symbols", {}, ';', poSelectFile, true})
            .Label("Define");
        // The project pages bind this same field under the label of the Compact Framework SDK
        // path, so a change to its meaning touches both places.
        FolderEdit("txtSDKPath", &TBase::SDKPath, "Select the SDK directory").Label("SDK path");
        Edit("txtRootNamespace", &TBase::RootNameSpace).Label("Root namespace");
    }
};

// The compiler switches of J#, with the shared code page controls and a grid of package and
// namespace pairs.
class TJSharpCompilerOptionsFrame : public TCompilerPage<TActionPage> {
public:
    TJSharpCompilerOptionsFrame() : TCompilerPage("Options")
    {
        CheckBox("chkOptimize", "Optimize", &TBase::Optimize);
        PathList("txtDefine", &TBase::Defines,
                 {"Define Preprocessor Symbols", "Preprocessor Symbols", {}, ';', poSelectFile, true})
            .Label("Define");
        Edit("txtBaseAddress", &TBase::BaseAddress).Label("Base address");
        CodePage();
        Edit("txtMainMethod", &TBase::MainClass).Label("Main class");
        CheckBox("chkNoLogo", "Suppress compiler banner information", &TBase::NoLogo);
        CheckBox("chkUTF8", "Display compiler output using UTF-8 encoding", &TBase::OutputInUTF8);
        CheckBox("chkDisableLang", "Disable language extensions", &TJS::DisableLangExt);
        Group("Java/COM package associations");
        // The grid is bound straight to the action's list, with no filter in between such as the
        // one on the attributes page of the AssemblyInfo updater. The first column is the name of
        // each pair and the second its value.
        auto& packages = Grid("ValueListEditor1", NameValueRows(&TJS::JCPA), {{"Package"}, {"Namespace"}});
        AddListGridButtons(packages);
    }
};

/// Debugging and warnings; each language shows a part.
class TCompilerDebuggingFrame : public TActionPage {
public:
    // Names the language whose own controls are added to the shared ones. Each value stands for
    // one action type, and its branch binds members of that type.
    enum TExtras { CSharpExtras, VBExtras, JSharpExtras };

    // One constructor builds the page for three languages, with the tests placed so that each
    // extra control falls in its place among the shared ones. The value must fit the action that
    // the page is registered for, since the extras bind to TCS, TVB or TJS members.
    explicit TCompilerDebuggingFrame(TExtras extras) : TActionPage("Debugging")
    {
        if (extras == CSharpExtras)
            CheckBox("chkChecked", "Check integer arithmetic at run time", &TCS::Checked);
        if (extras == VBExtras)
            CheckBox("chkNoCode", "Prevent compiler from displaying code for syntax-related errors and warnings",
                     &TVB::Quiet);
        DropDown("cbDebug", &TBase::Debug, DebugChoices).Label("Debug");
        // C# and J# each have a WarningLevel member of their own, so the same control name appears
        // in two branches. A page has a single extras value, so at most one of them is created;
        // for VB neither is.
        if (extras == CSharpExtras) {
            CheckBox("chkFullPath", "Specify the absolute path to the file in compiler output", &TCS::FullPaths);
            DropDown("cbWarningLevel", &TCS::WarningLevel, WarningLevels).Label("Warning level");
        }
        if (extras == JSharpExtras)
            DropDown("cbWarningLevel", &TJS::WarningLevel, WarningLevels).Label("Warning level");
        if (extras == VBExtras)
            CheckBox("chkRemoveIntChecks", "Disable interger overflow checking", &TVB::RemoveIntChecks);
        CheckBox("chkWarnAsError", "Promote warnings to errors", &TBase::WarnAsError);
        Edit("txtSupressWarnings", &TBase::SupressWarnings).Label("Suppress warnings");
    }
};

class TCSharpCompilerDebuggingFrame : public TCompilerDebuggingFrame {
public:
    TCSharpCompilerDebuggingFrame() : TCompilerDebuggingFrame(CSharpExtras) {}
};

class TVBDotNetDebuggingFrame : public TCompilerDebuggingFrame {
public:
    TVBDotNetDebuggingFrame() : TCompilerDebuggingFrame(VBExtras) {}
};

class TJSharpCompilerDebuggingFrame : public TCompilerDebuggingFrame {
public:
    TJSharpCompilerDebuggingFrame() : TCompilerDebuggingFrame(JSharpExtras) {}
};

// C# adds the switch for the standard library before the shared lists, and it takes the modules
// box as well.
class TCSharpCompilerAssembliesFrame : public TCompilerPage<TActionPage> {
public:
    TCSharpCompilerAssembliesFrame() : TCompilerPage("Assemblies")
    {
        CheckBox("chkDoNotImport", "Do not import standard library (mscorlib.dll)", &TCS::NoSTDLib);
        AddAssemblyLists(true);
    }
};

class TVBDotNetCompilerAssembliesFrame : public TCompilerPage<TActionPage> {
public:
    TVBDotNetCompilerAssembliesFrame() : TCompilerPage("Assemblies")
    {
        AddAssemblyLists(true);
        CheckBox("chkdelaysign", "Partially sign the assembly (/delaysign)", &TVB::DelaySign);
        // Namespaces are edited with the path list editor too, as fixed entries separated by ','.
        // The define lists also use fixed entries but are separated by ';'.
        PathList("txtImports", &TVB::Imports, {"Edit Namespaces Import", "Namespaces", "*.*", ',', poSelectDir, true})
            .Label("Imports");
        Edit("txtKeyContainer", &TVB::KeyContainer).Label("Key container");
        FileEdit("txtKeyfile", &TVB::KeyFile).Label("Key file");
    }
};

class TJSharpCompilerAssembliesFrame : public TCompilerPage<TActionPage> {
public:
    TJSharpCompilerAssembliesFrame() : TCompilerPage("Assemblies")
    {
        CheckBox("chkSecureScoping", "Make package-scoped members internal to the assembly", &TJS::SecureScoping);
        // False leaves out the modules box, so the J# page shows just the locations and the
        // references.
        AddAssemblyLists(false);
    }
};

// Linked and embedded resources share one editor but go to separate fields of the base action. The
// icon and Win32 boxes are lists here, whereas the VB page binds the same two fields to boxes that
// browse for a single file.
class TCSharpCompilerResourcesFrame : public TCompilerPage<TActionPage> {
public:
    TCSharpCompilerResourcesFrame() : TCompilerPage("Resources")
    {
        ResourceList("txtResource", &TBase::LinkResources).Label("Link resources");
        ResourceList("txtEmbedResrouce", &TBase::Resources).Label("Embed resources");
        PathList("txtICOFile", &TBase::Icon, {"Insert ico file into output file", "Add Icons", "*.ico", ','})
            .Label("Icon files");
        PathList("txtWin32Res", &TBase::Win32Resources,
                 {"Insert Resource Files into output file", "Resource Files", "*.res", ','})
            .Label("Win32 resources");
    }
};

// Joins the resources and the language options of VB on one page, which is how VB too comes to
// five pages.
class TVBDotNetCompilerResourcesFrame : public TCompilerPage<TDotNetToolBaseFrame> {
public:
    TVBDotNetCompilerResourcesFrame() : TCompilerPage("Resources && Language", {})
    {
        ResourceList("txtResource", &TBase::LinkResources).Label("Link resources");
        ResourceList("txtEmbedResrouce", &TBase::Resources).Label("Embed resources");
        GetFileEdit("txtICOFile", &TBase::Icon, "Icon Files (*.ico)|*.ico|All Files (*.*)|*.*").Label("Icon file");
        GetFileEdit("txtWin32Res", &TBase::Win32Resources, Win32ResFilter).Label("Win32 resource");
        Group("Language");
        CheckBox("chkExplicit", "Require explicit declaration of variables", &TVB::OptionExplicit);
        CheckBox("chkStrict", "Enforce strict type sematics", &TVB::OptionStrict);
        DropDown("cbStringCompare", &TVB::OptionCompare, {"Binary (default)", "Use Locale-specific text semantics"})
            .Label("String compare");
    }
};

// J# shares the two resource lists and the Win32 file with VB, but has no icon box.
class TJSharpCompilerResourcesFrame : public TCompilerPage<TDotNetToolBaseFrame> {
public:
    TJSharpCompilerResourcesFrame() : TCompilerPage("Resources", {})
    {
        ResourceList("txtResource", &TBase::LinkResources).Label("Link resources");
        ResourceList("txtEmbedResrouce", &TBase::Resources).Label("Embed resources");
        GetFileEdit("txtWin32Res", &TBase::Win32Resources, Win32ResFilter).Label("Win32 resource");
    }
};

/// The project file and its configuration; the options come from the project.
class TProjectCompilerFrame : public TCompilerPage<TDotNetToolBaseFrame> {
public:
    // The default name lets the class itself serve as the C# project page. The other project
    // languages derive from it and pass their own title.
    explicit TProjectCompilerFrame(const QString& pageName = "C# Project") : TCompilerPage(pageName, {})
    {
        AddVersionPanel();
        Group("Project");
        // The controls refer to each other, so the order counts: the configuration list reads the
        // project box when it is filled, and the box's change handler, attached further down,
        // needs the list to exist.
        auto& project = Edit("txtProjectFile", &TBase::ProjectFile).Label("Project file");
        project.Button([this](const QString& text) {
            // The action supplies the filter for its own project type. An action that doesn't
            // implement IProjectLanguage, or a missing one, falls back to all files.
            const auto* action = dynamic_cast<const IProjectLanguage*>(Action());
            return GetFile(Action(), text, action ? action->GetProjectFilter() : QString(AllFilesFilter));
        });
        auto& configs = ComboBox("cbConfigs", &TBase::ConfigName).ItemsFrom([this, &project] {
            QString file = project.Text();
            // The path may contain expressions, and this runs on each change of the box, so
            // half-typed ones get here as well. If the expansion throws, the assignment never
            // happens and the text as typed is used; without an action it isn't expanded at all.
            try {
                file = Action() ? Action()->ExpandExpression(file) : file;
            } catch (const std::exception&) {
            }
            const auto* action = dynamic_cast<const IProjectLanguage*>(Action());
            QStringList names;
            // The action works out the compiler type from the project file, and the loader uses it
            // to fill the names. If the action isn't a project language, the list comes back
            // empty.
            if (action)
                TProjectFileLoader::LoadConfigListFromProject(file, action->GetCompilerTypeInProjectFile(file), names);
            return names;
        });
        // Attached after both controls exist. Each change of the project text fetches the
        // configurations again, so the choices follow the named file.
        project.OnChange([&configs] { configs.Refill(); });
        // Covers the case that the change handler can't see: the project file was altered on disk
        // while its path stayed the same.
        Button("btnReload", "Reload", [&configs] { configs.Refill(); });
        // The same field as the assembly locations of the plain compilers, again separated by ','.
        PathList("txtAssemblySearchPaths", &TBase::LibLocations,
                 {"Assembly Search Paths", "Add Search Path", "*.*", ','})
            .Label("Assembly search paths");
        GetFileEdit("txtCFResCompiler", &TBase::CFResGen, "CF ResGen Compiler(CFResGen.exe)|CFResGen.exe")
            .Label("CF resource compiler");
        // Bound to the base action's SDK path, the field that the VB options page shows as its SDK
        // folder.
        Edit("txtCFPath", &TBase::SDKPath)
            .Button([this](const QString& text) {
                return TUIFunctions::ActionBrowseForDirectory(Action(), text, "Select Compact Framework SDK Path");
            })
            .Label("Compact Framework SDK path");
        Note("(Use the MSBuild action for Visual Studio 2005/.NET Framework 2.0 and newer.)");
    }
};

// Differs from the base page in its title and help number alone. The number is set in the
// constructor body, after the base has been built, and the C# Builder and J# pages below do the
// same with their own numbers.
class TVBProjPropertyPage : public TProjectCompilerFrame {
public:
    TVBProjPropertyPage() : TProjectCompilerFrame("VB.NET Project") { HelpContext = 2540; }
};

class TCSharpBuilderPropertyPage : public TProjectCompilerFrame {
public:
    TCSharpBuilderPropertyPage() : TProjectCompilerFrame("C# Builder Project") { HelpContext = 2570; }
};

class TJSharpPropertyPage : public TProjectCompilerFrame {
public:
    TJSharpPropertyPage() : TProjectCompilerFrame("J# Project") { HelpContext = 2560; }
};

} // namespace

// Ties each action to its pages; the host calls it through the declaration in CarriedPages.h. A
// page that isn't listed here isn't registered by this unit, even if its class is complete.
void RegisterCompilerPages()
{
    // The plain compilers list their pages in one order: main, options, debugging, assemblies,
    // resources. Each set must stay with its own language, because the pages bind to members of
    // that language's action.
    RegisterPages<TJQCSharpCompilerAction, TCSharpCompilerMainFrame, TCSharpCompilerOptionsFrame,
                  TCSharpCompilerDebuggingFrame, TCSharpCompilerAssembliesFrame, TCSharpCompilerResourcesFrame>();
    RegisterPages<TJQVBDotNetCompilerAction, TVBDOTNETCompilerMainFrame, TVBDotNetCompilerOptionsFrame,
                  TVBDotNetDebuggingFrame, TVBDotNetCompilerAssembliesFrame, TVBDotNetCompilerResourcesFrame>();
    RegisterPages<TJQJSharpCompilerAction, TJSharpCompilerMainFrame, TJSharpCompilerOptionsFrame,
                  TJSharpCompilerDebuggingFrame, TJSharpCompilerAssembliesFrame, TJSharpCompilerResourcesFrame>();
    // The project actions have a single page each, as their options come from the project file. C#
    // uses the base page directly, and the others use their derived ones.
    RegisterPages<TJQCSProjCompilerAction, TProjectCompilerFrame>();
    RegisterPages<TJQVBProjCompilerAction, TVBProjPropertyPage>();
    RegisterPages<TJQJSProjCompilerAction, TJSharpPropertyPage>();
    RegisterPages<TJQBorlandCSBuilderProjCompilerAction, TCSharpBuilderPropertyPage>();
}

} // namespace Quillax
