// The pages of the type-library export and import.

#include "Core/Design/Choices.h"
#include "Core/Design/Controls.h"
#include "Core/Design/Lists.h"
#include "PlugIns/DotNetFrameWork/Design/CarriedPages.h"
#include "PlugIns/DotNetFrameWork/Design/DotNetToolFrame.h"
#include "PlugIns/DotNetFrameWork/Design/Registration.h"
#include "PlugIns/DotNetFrameWork/TypeLibrary/TLBActions.h"

namespace Quillax {
namespace {

using T = TTLBImportAction;
constexpr char KeyFiles[] = "Key File (*.snk)|*.snk|All Files|*.*";

class TTLBExportFrame : public TDotNetToolBaseFrame {
public:
    TTLBExportFrame() : TDotNetToolBaseFrame("TLB Export Options", {})
    {
        using E = TTLBExportAction;
        AddVersionPanel();
        Group("Files");
        GetFileEdit("txtAssembly", &E::AssemblyName, "Assembly (*.dll, *.exe)|*.dll;*.exe").Label("Assembly");
        GetFileEdit("txtOutputFile", &E::OutputFile, "TypeLibrary Files (*.tlb)|*.tlb")
            .Label("Type library output file");
        GetFileEdit("txtNamesFile", &E::NamesCaseFile, "Capitalization File (*.txt)|*.txt|All Files|*.*")
            .Label("Capitalization file");
        Group("Options");
        CheckBox("chkNoLogo", "Don't display Logo", &E::NoLogo);
        CheckBox("chkSilent", "Don't display success messages", &E::Silent);
    }
};

class TTLBImportFrame : public TDotNetToolBaseFrame {
public:
    TTLBImportFrame() : TDotNetToolBaseFrame("Files && Options", {})
    {
        AddVersionPanel();
        Group("Files");
        GetFileEdit(
            "txtTypeLibrary", &T::TypeLibraryName,
            "TLB & DLL Files (*.tlb;*.dll)|*.tlb;*.dll|TLB Files (*.tlb)|*.tlb|DLL Files (*.dll)|*.dll|All Files|*.*")
            .Label("Type library name");
        GetFileEdit("txtAssemblyOut", &T::AssemblyOutFile, "Assemblies (*.dll, *.exe)|*.dll;*.exe|All Files|*.*")
            .Label("Assembly output file");
        Edit("txtResourceID", &T::ResourceID).Label("Resource ID");
        Edit("txtNamespace", &T::Namespace).Label("Namespace");
        Edit("txtAsmVersion", &T::AsmVersion).Label("Version number of assembly");
        Group("Options");
        CheckBox("chkUnsafe", "Produce interfaces without runtime security checks (/unsafe)", &T::AllowUnsafe);
        CheckBox("chkPrimary", "Produce a primary interop assembly (/primary)", &T::Primary);
        CheckBox("chkSysArray", "Import SAFEARRAY as System.Array (/sysarray)", &T::SysArray);
        CheckBox("chkTransform", "Apply the [out, retval] parameter transformation to methods of disp only interfaces",
                 &T::Transform);
    }
};

class TTLBImportSNFrame : public TActionPage {
public:
    TTLBImportSNFrame() : TActionPage("Strong Name")
    {
        Group("Strong name");
        FileEdit("txtPublicKey", &T::PublicKeyFile, "Select File", KeyFiles).Label("Public key file");
        FileEdit("txtKeyFile", &T::KeyFile, "Select File", KeyFiles).Label("Key file");
        Edit("txtKeyContainer", &T::KeyContainer).Label("Key container");
        CheckBox("chkDelaySign", "Delay sign", &T::DelaySign);
    }
};

class TTLBImportReferencesFrame : public TActionPage {
public:
    TTLBImportReferencesFrame() : TActionPage("References")
    {
        Group("References");
        CheckBox("chkStrictRef", "Only use assemblies specified here", &T::StrictRef);
        auto& references = Memo("memReferences", &T::References);
        auto& reference = FileEdit("txtRef", {}, "Select File", "Assemblies (*.dll, *.exe)|*.dll;*.exe");
        Button("btnAddRef", "Add", [&references, &reference] {
            if (reference.Text().isEmpty())
                return;
            references.SetLines(references.Lines() << reference.Text());
            reference.SetText({});
        }).Beside();
    }
};

class TTLBImpLoggingFrame : public TActionPage {
public:
    TTLBImpLoggingFrame() : TActionPage("Logging")
    {
        Group("Logging");
        CheckBox("chkNoLogo", "Supress logo (/nologo)", &T::NoLogo);
        CheckBox("chkSilent", "Suppress all output except errors (/silent)", &T::Silent);
        CheckBox("chkVerbose", "Display extra information (/verbose)", &T::Verbose);
    }
};

} // namespace

void RegisterTypeLibraryPages()
{
    RegisterPages<TTLBExportAction, TTLBExportFrame>();
    RegisterPages<TTLBImportAction, TTLBImportFrame, TTLBImportSNFrame, TTLBImportReferencesFrame,
                  TTLBImpLoggingFrame>();
}

} // namespace Quillax
