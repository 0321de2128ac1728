// The pages of RegAsm, RegSvcs and the ASP.NET IIS registration.

#include "Core/ActionBase/DesignSupport/UIFunctions.h"
#include "Core/Design/Choices.h"
#include "Core/Design/Controls.h"
#include "Platform/Files/PathText.h"
#include "PlugIns/DotNetFrameWork/Design/DotNetToolFrame.h"
#include "PlugIns/DotNetFrameWork/Design/Registration.h"
#include "PlugIns/DotNetFrameWork/Registrars/AspNetIISAction.h"
#include "PlugIns/DotNetFrameWork/Registrars/RegAsmAction.h"
#include "PlugIns/DotNetFrameWork/Registrars/RegSvcsAction.h"

namespace Quillax {
namespace {

using enum TRegAsmMode;

class TASPdotNetIISInstallFrame : public TDotNetToolBaseFrame {
public:
    TASPdotNetIISInstallFrame()
        : TDotNetToolBaseFrame("ASP .Net IIS Install", "ASPNET_REGIISS.EXE command line options")
    {
        using T = TASPIISRegGeneric;
        AddVersionPanel();
        Group("Working folder");
        FolderEdit("txtStartDir", &T::StartDir, "Select the working folder");
        Memo("Memo1", &T::Options);
    }
};

class TJQRegasmActionFrame : public TDotNetToolBaseFrame {
public:
    TJQRegasmActionFrame() : TDotNetToolBaseFrame("Regasm Options", {})
    {
        using T = TJQRegasmAction;
        AddVersionPanel();
        Group("RegAsm mode");
        auto& mode = RadioGroup({[](T& action) { return action.RegAsmMode == asmUnregister; }, [](T&, bool) {}});
        mode.Add("rbAssemblyReg", "Register assembly", false);
        auto& unregister = mode.Add("rbUnreg", "Unregister assembly", true);
        auto& regFile = CheckBox("cbGenRegFile", "Generate reg file (/reg):",
                                 {[](T& action) { return action.RegAsmMode == asmGenerateRegFile; }, [](T&, bool) {}});
        regFile.Indent().EnabledBy(!unregister);
        GetFileEdit("txtRegFile", &T::GenRegFile, "Reg File (*.reg)|*.reg").Indent(2).EnabledBy(!unregister);
        auto& library = CheckBox("cbTlb", "Generate and register type library:",
                                 {[](T& action) {
                                      return action.RegAsmMode == asmGenAndRegTLB ||
                                             (action.RegAsmMode == asmUnregister && action.UnregisterTlb);
                                  },
                                  &T::UnregisterTlb});
        library.Indent().CaptionFrom([&unregister] {
            return unregister.IsChecked() ? "Unregister type library (/tlb):"
                                          : "Generate and register type library (/tlb):";
        });
        regFile.Excludes(library);
        GetFileEdit("txtTlbFile", &T::ExportToTLB, "TypeLibrary File (*.tlb)|*.tlb").Indent(2);
        Bind(
            &T::RegAsmMode, [](TRegAsmMode) {},
            [&unregister, &regFile, &library] {
                if (unregister.IsChecked())
                    return asmUnregister;
                return regFile.IsChecked() ? asmGenerateRegFile : library.IsChecked() ? asmGenAndRegTLB : asmRegister;
            });

        Group("Assembly");
        GetFileEdit("txtAssemblyPath", &T::AssemblyPath, "Assembly (*.dll, *.exe)|*.dll;*.exe");
        Group("Options");
        CheckBox("chkCodebase", "Create a codebase entry in the registry", &T::Codebase);
        CheckBox("chkRegistered", "Only refer to already registered type libraries", &T::Registered);
        CheckBox("chkNoLogo", "Suppres the Microsoft startup banner", &T::NoLogo);
        CheckBox("chkSilent", "Suppress success messages", &T::Silent);
        CheckBox("chkVerbose", "Verbose output", &T::Verbose);
    }
};

class TRegSvcsFrame : public TActionPage {
public:
    TRegSvcsFrame() : TActionPage("Regsvcs Options")
    {
        using T = TRegsvcsAction;
        Group("Assembly");
        auto& assembly = FileEdit("txtAssemblyPath", &T::AssemblyFile, "Select Assembly to Register",
                                  "DLL Files (*.dll)|*.dll|All Files (*.*)|*.*");
        Group("RegSvcs mode");
        RadioGroup(&T::CreateMode,
                   {{"rbFindCreate", "Find or create COM+ application and register types (/fc)"},
                    {"rbFindRegister", "Find existing COM+ application and register types (/fc /exapp)"},
                    {"rbCreateRegister", "Create new COM+ application and register types (/c)"},
                    {"rbUninstall", "Uninstall types (/u)"}});
        CheckBox("cbNoReconfig", "Do not reconfigure target application (/noreconfig)", &T::NoReconfigure);
        CheckBox("cbExtlb", "Use existing type library (/extlb)", &T::UseExistingTypeLibrary);
        CheckBox("cbCompOnly", "Configure components only (/componly)", &T::ComponentsOnly);
        Group("COM+ application options");
        Edit("edtAppName", &T::AppName).Label("Application name (/appname):");
        Edit("edtAppDir", &T::AppRootDir).Label("Application root dir (/appdir):");
        Edit("edtParName", &T::PartitionName).Label("Partition name (/parname):");
        Group("Type library file");
        Edit("txtTLBFile", &T::TlbFileName)
            .Label("Install specific type library (/tlb):")
            .Button([this, &assembly](const QString& text) { return ChooseTypeLibrary(text, assembly.Text()); });
    }

private:
    /// A library in the assembly's folder, or below it, is kept relative to that folder.
    std::optional<QString> ChooseTypeLibrary(const QString& current, const QString& assembly) const
    {
        const QString folder = ExtractFileDir(assembly);
        const auto chosen = TUIFunctions::ActionBrowseForFile(
            Action(), current.isEmpty() ? IncludeTrailingPathDelimiter(folder) : current,
            {.Filter = "TLB files (*.tlb)|*.tlb|All Files (*.*)|*.*", .Title = "Select Type Library File"});
        if (!chosen || folder.isEmpty())
            return chosen;
        const auto below = PathBelow(*chosen, folder);
        return below && !below->isEmpty() ? *below : *chosen;
    }
};

} // namespace

void RegisterRegistrarPages()
{
    RegisterPages<TASPIISRegGeneric, TASPdotNetIISInstallFrame>();
    RegisterPages<TJQRegasmAction, TJQRegasmActionFrame>();
    RegisterPages<TRegsvcsAction, TRegSvcsFrame, TDotNetToolGenericVersionFrame>();
}

} // namespace Quillax
