// The pages of the documentation tools and of their options.

#include "Core/Design/Choices.h"
#include "Core/Design/Controls.h"
#include "Core/Design/Lists.h"
#include "Core/Design/Page.h"
#include "Core/Options/OptionsService.h"
#include "PlugIns/DotNetFrameWork/Design/CarriedPages.h"
#include "PlugIns/DotNetFrameWork/Design/ListGrid.h"
#include "PlugIns/DotNetFrameWork/Design/Registration.h"
#include "PlugIns/DotNetFrameWork/Sandcastle/SandCastleActions.h"
#include "PlugIns/DotNetFrameWork/Sandcastle/SandCastleOptions.h"

namespace Quillax {
namespace {

using TMRef = TJQSandCastleMRefBuilderAction;
using TXsl = TJQSandCastleXslTransformAction;

/// Lines are added from an edit with a browse button and an accept button.
class TSandCastleFrame : public TActionPage {
protected:
    using TActionPage::TActionPage;

    TMemoControl& AddLines(const QString& editName, const QString& memoName, const TTextBinding& binding,
                           const QString& filter, const TWhen& enabled)
    {
        auto& edit = FileEdit(editName, {}, "Select File", filter).EnabledBy(enabled);
        auto& memo = Memo(memoName, binding).EnabledBy(enabled);
        Button(editName + "Accept", "Add",
               [&edit, &memo] {
                   if (edit.Text().isEmpty())
                       return;
                   memo.SetLines(memo.Lines() << edit.Text());
                   edit.SetText({});
               })
            .Before(memo)
            .Beside()
            .EnabledBy(enabled);
        return memo;
    }
};

class TSandCastleMRefBuilderFrame : public TSandCastleFrame {
public:
    TSandCastleMRefBuilderFrame() : TSandCastleFrame("Input && Output")
    {
        Group("Input");
        auto& source = RadioGroup(&TMRef::UseInputFileSet);
        auto& listed = source.Add("rbSpecifyAssemblies", "Specify assemblies", false);
        AddLines("RzButtonEditAssembly", "RzMemoAssemblies", &TMRef::Assemblies,
                 ".Net Assemblies (*.dll, *.exe)|*.dll;*.exe|All Files (*.*)|*.*", listed);
        source.Add("rbUseFileSet", "Use FileSet", true);
        FileSetPicker("RzComboBoxFileSet", &TMRef::InputFileSetName, true).EnabledBy(!listed);
        Group("Output");
        FileEdit("txtOutputFile", &TMRef::OutputFile, "Select File", "All Files (*.*)|*.*").Label("Output file");
    }
};

class TSandCastleMRefBuilderOptionsFrame : public TSandCastleFrame {
public:
    TSandCastleMRefBuilderOptionsFrame() : TSandCastleFrame("Options")
    {
        Group("Dependencies");
        auto& source = RadioGroup(&TMRef::UseDependencyFileSet);
        auto& listed = source.Add("rbSpecifyDependencies", "Specify dependency assemblies", false);
        AddLines("RzButtonEditDepencyAssemblies", "RzMemoDepencyAssemblies", &TMRef::DependencyAssemblies,
                 ".Net Assemblies|*.dll;*.exe|All Files|*.*", listed);
        source.Add("rbDependencyFileSet", "Use FileSet", true);
        FileSetPicker("RzComboBoxDependencyFileSet", &TMRef::DependencyFileSetName, true).EnabledBy(!listed);
        Group("Output");
        CheckBox("chkIncludeInternal", "Include internal APIs in output", &TMRef::IncludeInternal);
        CheckBox("chkIncludeNamespace", "Include namespaces in output", &TMRef::IncludeNamespace);
    }
};

class TSandCastleBuildAssemblerFrame : public TActionPage {
public:
    TSandCastleBuildAssemblerFrame() : TActionPage("BuildAssembler Options")
    {
        using T = TJQSandCastleBuildAssemblerAction;
        Group("Files");
        FileEdit("txtManifest", &T::ManifestFile, "Select File", "XML Manifest (*.xml)|*.xml|All Files (*.*)|*.*")
            .Label("Manifest location");
        FileEdit("txtConfig", &T::ConfigFile, "Select File",
                 "Configuration File (*.config)|*.config|All Files (*.*)|*.*")
            .Label("Configuration file location");
        Note("Note: The working directory will be set to the directory that contains the configuration file.");
    }
};

class TSandCastleXslTransformFrame : public TSandCastleFrame {
public:
    TSandCastleXslTransformFrame() : TSandCastleFrame("XslTransform Options")
    {
        constexpr char XmlFiles[] = "Xml Files (*.xml)|*.xml|All Files (*.*)|*.*";
        Group("Files");
        FileEdit("txtInputFile", &TXsl::InputFile, "Select File", XmlFiles).Label("Input file");
        FileEdit("txtOutputFile", &TXsl::OutputFile, "Select File", XmlFiles).Label("Output file");
        Group("Transform files");
        AddLines("txtTransformFile", "memTransformFiles", &TXsl::TransformFiles,
                 "Xsl Files (*.xsl)|*.xsl|All Files (*.*)|*.*", [] { return true; });
    }
};

class TSandCastleXslTransformArgumentsFrame : public TActionPage {
public:
    TSandCastleXslTransformArgumentsFrame() : TActionPage("Arguments")
    {
        auto& rows = Grid("grdArguments", NameValueRows(&TXsl::Arguments), {{"Name"}, {"Value"}});
        AddListGridButtons(rows);
    }
};

class TSandCastleOptionsFrame : public TOptionsPage {
public:
    TSandCastleOptionsFrame() : TOptionsPage("SandCastle Options")
    {
        using T = TJQSandCastleOptions;
        Group("SandCastle location");
        FileEdit("txtMRefBuilder", {&T::GetMRefBuilderPath, &T::SetMRefBuilderPath}, "Select File",
                 "MRefBuilder.exe|MRefBuilder.exe|All Files|*.*")
            .Label("MRefBuilder location");
        FileEdit("txtBuildAssembler", {&T::GetBuildAssemblerPath, &T::SetBuildAssemblerPath}, "Select File",
                 "BuildAssembler.exe|BuildAssembler.exe|All Files|*.*")
            .Label("BuildAssembler location");
        FileEdit("txtXslTransform", {&T::GetXslTransformPath, &T::SetXslTransformPath}, "Select File",
                 "XslTransform.exe|XslTransform.exe|All Files|*.*")
            .Label("XslTransform location");
    }
};

} // namespace

void RegisterSandCastlePages()
{
    OptionsService()->RegisterOptionPage(TJQSandCastleOptions::StaticClassInfo(),
                                         OptionPageClasses<TSandCastleOptionsFrame>());
    RegisterPages<TJQSandCastleMRefBuilderAction, TSandCastleMRefBuilderFrame, TSandCastleMRefBuilderOptionsFrame>();
    RegisterPages<TJQSandCastleBuildAssemblerAction, TSandCastleBuildAssemblerFrame>();
    RegisterPages<TJQSandCastleXslTransformAction, TSandCastleXslTransformFrame,
                  TSandCastleXslTransformArgumentsFrame>();
}

void RegisterCarriedPages()
{
    RegisterStrongNamePages();
    RegisterTypeLibraryPages();
    RegisterSandCastlePages();
    RegisterSDKToolPages();
    RegisterCompilerPages();
    RegisterMSBuildPages();
    RegisterNUnitPages();
    RegisterAssemblyInfoPages();
    RegisterNAntPages();
    RegisterFxCopPages();
    RegisterObfuscatorPages();
    RegisterNDocPages();
    RegisterToolOptionPages();
}

} // namespace Quillax
