// The pages of the manifest, resource, native-image and IL assembler actions and of the COM reference fix.

#include "Core/ActionBase/DesignSupport/UIFunctions.h"
#include "Core/Design/Choices.h"
#include "Core/Design/Controls.h"
#include "Core/Design/Lists.h"
#include "Platform/Files/PathText.h"
#include "PlugIns/DotNetFrameWork/ComReference/ComReferenceFixAction.h"
#include "PlugIns/DotNetFrameWork/Design/CarriedPages.h"
#include "PlugIns/DotNetFrameWork/Design/DotNetToolFrame.h"
#include "PlugIns/DotNetFrameWork/Design/Registration.h"
#include "PlugIns/DotNetFrameWork/SDKTools/ILAsmAction.h"
#include "PlugIns/DotNetFrameWork/SDKTools/MageAction.h"
#include "PlugIns/DotNetFrameWork/SDKTools/NGenActions.h"
#include "PlugIns/DotNetFrameWork/SDKTools/ResGenAction.h"

namespace Quillax {
namespace {

constexpr char ManifestFiles[] = "Manifest Files (*.manifest)|*.manifest|All Files|*.*";
constexpr char ResourceInputs[] = "Compatible Files (*.txt *.resources *.resx)|*.txt;*.resources;*.resx|All Files|*.*";

class TJQMageActionFrame : public TDotNetToolBaseFrame {
public:
    TJQMageActionFrame() : TDotNetToolBaseFrame("Mage Options", {})
    {
        using T = TJQMageAction;
        AddVersionPanel();
        Group("Project");
        FolderEdit("txtProjectPath", &T::ProjectPath, "Select Directory").Label("Project path");
        Edit("txtProjectName", &T::ProjectName).Label("Project name");
        Edit("txtVersion", &T::Version).Label("Project version");
        DropDown("cbProcessor", &T::TargetProcessor, {"msil", "x86", "ia64", "amd64"}).Label("Target processor");
        DropDown("cbTrustLevel", &T::TrustLevel, {"Internet", "Intranet", "FullTrust"}).Label("Trust level");
        Group("Signing");
        FileEdit("txtCertificate", &T::Certificate, "Select File", "Certificate Files (*.pfx)|*.pfx|All Files|*.*")
            .Label("Certificate path");
        Password("txtPassword", &T::CertPassword)
            .Label("Certificate password")
            .Hint("The tool takes the password only on its command line, where other users of the machine can see it "
                  "while it runs.");
    }
};

class TJQMageModeFrame : public TActionPage {
public:
    TJQMageModeFrame() : TActionPage("Manifest Options")
    {
        using T = TJQMageAction;
        Group("Manifest");
        auto& mode = RadioGroup(&T::ManifestType);
        auto& application = mode.Add("rbApplication", "Application manifest");
        FolderEdit("txtAppFiles", &T::ApplicationFilesPath, "Select Directory")
            .Label("Application files")
            .EnabledBy(application);
        FileEdit("txtAppToFile", &T::AppToFile, "Select File", ManifestFiles)
            .Label("Filename (leave blank for default)")
            .EnabledBy(application);
        auto& deployment = mode.Add("rbDeployment", "Deployment manifest");
        FileEdit("txtDeployToFile", &T::DeployToFile, "Select File",
                 "Application Files (*.application)|*.application|All Files|*.*")
            .Label("Filename (leave blank for default)")
            .EnabledBy(deployment);
        FileEdit("txtAppManifest", &T::AppManifestPath, "Select File", ManifestFiles)
            .Label("Application manifest path")
            .EnabledBy(deployment);
        Edit("txtProviderUrl", &T::ProviderUrl).Label("Provider URL").EnabledBy(deployment);
        CheckBox("chkInstallLocal", "Allow local install", &T::InstallLocal).EnabledBy(deployment);
        auto& update = mode.Add("rbUpdate", "Update manifest");
        FileEdit("txtUpdateTarget", &T::UpdateTarget, "Select File", "All Files|*.*")
            .Label("Target manifest")
            .EnabledBy(update);
    }
};

class TResGenFrame : public TDotNetToolBaseFrame {
public:
    TResGenFrame() : TDotNetToolBaseFrame("Resources", {})
    {
        using T = TJQResGenAction;
        AddVersionPanel();
        Group("Files");
        FolderEdit("txtWorkingDir", &T::WorkingDirectory, "Select Directory").Label("Working directory");
        GetFileEdit("txtOutputFile", &T::OutputFile,
                    "Resources (*.resources)|*.resources|ResX Files (*.resx)|*.resx|Text Files (*.txt)|*.txt|All Files "
                    "(*.*)|*.*")
            .Label("Output file");
        FileEdit("txtTypeAssembly", &T::TypeAssemblyFileName, "Select File", "Assemblies|*.dll;*.exe|All Files|*.*")
            .Label("Type assembly");
        Group("Strongly-typed class");
        auto& classFile =
            CheckBox("chkCreateClass", "Create a strongly-typed resource class file", &T::CreateClassFile);
        DropDown("cbLanguage", &T::ClassLanguage, {"C#", "VisualBasic"}).Label("Language").EnabledBy(classFile);
        CheckBox("chkPublicClass", "Public Class", &T::IsPublicClass).EnabledBy(classFile);
        Edit("txtNamespace", &T::Namespace).Label("Namespace").EnabledBy(classFile);
        Edit("txtClass", &T::StrongClassName).Label("Class").EnabledBy(classFile);
        FileEdit("txtClassFile", &T::ClassFileName, "Select File", ResourceInputs).Label("File").EnabledBy(classFile);
        Note("Ignored if using multiple input files");
    }
};

class TResGenInputFrame : public TActionPage {
public:
    TResGenInputFrame() : TActionPage("Input Files")
    {
        auto& files = ListBox("lstInputFiles", &TJQResGenAction::InputFiles);
        auto& file = FileEdit("txtInputFile", {}, "Select File", ResourceInputs);
        files.Button("btnAdd", "Add", [this, &files, &file] {
            if (!file.Text().isEmpty()) {
                files.Add(file.Text());
                file.SetText({});
            } else if (const auto chosen = TUIFunctions::ActionBrowseForFile(
                           Action(), {}, {.Filter = ResourceInputs, .Title = "Select File"})) {
                files.Add(*chosen);
            }
        });
        files.Button(
            "btnRemove", "Remove", [&files] { files.DeleteSelected(); }, files.HasSelection());
        files.Button("btnClear", "Clear", [&files] { files.SetItems({}); });
        Note("Multiple input file support only available when using SDK versions above 2.0.");
        // A path still typed in the edit counts as added.
        Bind(
            &TJQResGenAction::InputFiles, [](const QStringList&) {},
            [&files, &file] {
                QStringList items = files.Items();
                if (!file.Text().isEmpty())
                    items.append(file.Text());
                return items;
            });
    }
};

class TNGen20AssemblyFrame : public TDotNetToolBaseFrame {
public:
    TNGen20AssemblyFrame() : TDotNetToolBaseFrame("Assembly", {})
    {
        using T = TJQNGen20AssemblyAction;
        AddVersionPanel();
        Group("Assembly");
        auto& byName =
            RadioGroup(&T::UseAssemblyName, {{"rbByFile", "Specify assembly by file:", false},
                                             {"rbByName", "Specify an assembly in the global assembly cache:", true}});
        FileEdit("txtAssemblyPath", &T::AssemblyPath, "Select Assembly",
                 "Executables, Libraries (*.exe,*.dll)|*.exe;*.dll|All Files|*.*")
            .Indent()
            .EnabledBy(byName[0]);
        Memo("memAssemblyName", &T::AssemblyName).Indent().EnabledBy(byName[1]);
        Note("(To select specific assembly properties, separate them with commas, ie: MyAssemblyName,\n"
             " Version=2.1.0, processorArchitecture=MSIL)");
    }
};

class TNGen20OptionsFrame : public TActionPage {
public:
    TNGen20OptionsFrame() : TActionPage("Options")
    {
        using T = TJQNGen20AssemblyAction;
        Group("Scenarios");
        CheckBox("chkDebug", "Generate images for use with a debugger (/Debug)", &T::Debug);
        CheckBox("chkProfile", "Generate images for use with a profiler (/Profile)", &T::Profile);
        CheckBox("chkNoDep", "Minimise the native image dependencies that are generated (/NoDependencies)", &T::NoDep);
        Group("Configuration");
        auto& exeConfig =
            CheckBox("chkExeConfig", "Configure using executable assembly (/ExeConfig:)", &T::UseExecConfig);
        Edit("txtExeConfig", &T::ExeConfigPath).Indent().Button([this, &exeConfig](const QString& text) {
            auto chosen = TUIFunctions::ActionBrowseForFile(
                Action(), text, {.Filter = "Executables|*.exe|All Files|*.*", .Title = "Select Executable"});
            if (chosen)
                exeConfig.SetChecked();
            return chosen;
        });
        auto& appBase = CheckBox("chkAppBase", "Configure using appbase directory (/AppBase:)", &T::UseAppBase);
        Edit("txtAppBase", &T::AppBasePath).Indent().Button([this, &appBase](const QString& text) {
            auto chosen = TUIFunctions::ActionBrowseForDirectory(Action(), text, "Select App Base Directory");
            if (chosen)
                appBase.SetChecked();
            return chosen;
        });
        exeConfig.Excludes(appBase);
        Group("Execution");
        CheckBox("chkQueued", "Queue for execution by the native image service (/queue)", &T::Queued);
        // Only the install command has a priority.
        DropDown("cbPriority",
                 {[](TJQNGen20InstallAction& action) { return action.QueuePriority - 1; },
                  [](TJQNGen20InstallAction& action, int index) { action.QueuePriority = index + 1; }},
                 {"1 (highest)", "2", "3 (lowest)"})
            .Label("... with priority")
            .OnlyFor<TJQNGen20InstallAction>();
        CheckBox("chkVerbose", "Verbose execution (/verbose)", &T::Verbose);
    }
};

class TNGen20UpdateFrame : public TDotNetToolBaseFrame {
public:
    TNGen20UpdateFrame() : TDotNetToolBaseFrame("Options", {})
    {
        using T = TJQNGen20BaseAction;
        AddVersionPanel();
        Group("Execution");
        CheckBox("chkQueued", "Queue for execution by the native image service (/queue)", &T::Queued);
        CheckBox("chkVerbose", "Verbose execution (/verbose)", &T::Verbose);
    }
};

class TMSILAssemblerFrame : public TActionPage {
public:
    TMSILAssemblerFrame() : TActionPage("Assembly Source")
    {
        using T = TJQMSILAssemblerAction;
        Group("Source file(s)");
        auto& sources =
            Memo("memSourceFiles",
                 {&T::SourceFile, [](T& action, const QString& text) { action.SourceFile = text.trimmed(); }});
        Note("(Put each source file on a new line)");
        Button("btnAddFile", "Add file...", [this, &sources] {
            const auto chosen = TUIFunctions::ActionBrowseForFile(
                Action(), FLastFile,
                {.Filter = "MSIL Source Files (*.il)|*.il|All Files (*.*)|*.*", .Title = "Select Source File"});
            if (!chosen)
                return;
            FLastFile = *chosen;
            QString text = sources.Text();
            if (!text.isEmpty() && !text.endsWith(u'\n'))
                text += "\r\n";
            sources.SetText(text + *chosen);
        });
        FileEdit("txtResourceFile", &T::ResourceFile, "Select Resource File",
                 "Resource Files (*.res)|*.res|All Files (*.*)|*.*")
            .Label("Resource file (optional):");
        FileEdit("txtOutputFile", &T::OutputFile, "Select Output File",
                 "Executables, DLL files (*.exe,*.dll)|*.exe;*.dll|All Files (*.*)|*.*")
            .Label("Output file (optional):");
        Group("Options");
        RadioGroup(&T::BuildDLL, {{"rbExe", "Create executable file (/exe)", false},
                                  {"rbDll", "Create DLL library file (/dll)", true}});
        CheckBox("chkDebug", "Generate debug info (/debug)", &T::Debug);
        CheckBox("chkQuiet", "Suppress assembler progress output (/quiet)", &T::Quiet);
        AddOverride("chkImageBase", "Override image base (/base)", &T::OverrideImageBase, "spiImageBase",
                    &T::ImageBase);
        AddOverride("chkAlignment", "Override alignment (/alignment)", &T::OverrideFileAlignment, "spiAlignment",
                    &T::FileAlignment);
        AddOverride("chkFlags", "Override image flags (/flags)", &T::OverrideImageFlags, "spiFlags", &T::ImageFlags);
        AddOverride("chkSubsystem", "Override image subsytem (/subsystem)", &T::OverrideImageSubsystem, "spiSubsystem",
                    &T::ImageSubsystem);
        auto& useKey = CheckBox("chkUseKey", "Sign with key (/key):", &T::UseKey);
        Edit("txtKey", &T::Key)
            .Beside()
            .EnabledBy(useKey)
            .Hint("(Specify a Key File name or a Key Source. If specifying a Key Source use the format @SourceName.)");
    }

private:
    void AddOverride(const QString& name, const QString& caption, bool TJQMSILAssemblerAction::*flag,
                     const QString& numberName, int TJQMSILAssemblerAction::*number)
    {
        auto& on = CheckBox(name, caption, flag);
        SpinEdit(numberName, number, 0, std::numeric_limits<int>::max()).Beside().EnabledBy(on);
    }

    QString FLastFile;
};

/// The filter's entry for the file's kind comes first, so that the dialog starts with it.
QString ProjectFilter(const QString& file)
{
    QStringList entries = {"C# Project Files (*.csproj)|*.csproj", "VB.NET Project Files (*.vbproj)|*.vbproj",
                           "J# Project Files (*.vjsproj)|*.vjsproj"};
    const QString extension = ExtractFileExt(file).toLower();
    for (qsizetype index = 0; index < entries.size(); ++index)
        if (entries[index].endsWith("|*" + extension) && !extension.isEmpty())
            entries.move(index, 0);
    return entries.join(u'|');
}

class TDotNetComRefFrame : public TActionPage {
public:
    TDotNetComRefFrame() : TActionPage("Options")
    {
        using T = TJQDotNetComReferenceFixAction;
        Group("Project");
        Edit("txtProjectFile", &T::ProjectFile).Label("Project file").Button([this](const QString& text) {
            QString start = text;
            try {
                start = Action()->ExpandExpression(text);
            } catch (const std::exception&) {
            }
            return TUIFunctions::ActionBrowseForFile(Action(), start,
                                                     {.Filter = ProjectFilter(start), .Title = "Select Project File"});
        });
        Edit("txtReferenceName", &T::ReferenceName).Label("Reference name");
        Note("should be as it appears in the references section in Visual Studio");
        Edit("txtProgID", &T::ProgID).Label("ProgID");
        Note("should be in the format Typlib.ClassName - e.g. Word.Document");
    }
};

} // namespace

void RegisterSDKToolPages()
{
    RegisterPages<TJQMageAction, TJQMageActionFrame, TJQMageModeFrame>();
    RegisterPages<TJQResGenAction, TResGenFrame, TResGenInputFrame>();
    RegisterPages<TJQNGen20InstallAction, TNGen20AssemblyFrame, TNGen20OptionsFrame>();
    RegisterPages<TJQNGen20UninstallAction, TNGen20AssemblyFrame, TNGen20OptionsFrame>();
    RegisterPages<TJQNGen20UpdateAction, TNGen20UpdateFrame>();
    RegisterPages<TJQMSILAssemblerAction, TMSILAssemblerFrame>();
    RegisterPages<TJQDotNetComReferenceFixAction, TDotNetComRefFrame>();
}

} // namespace Quillax
