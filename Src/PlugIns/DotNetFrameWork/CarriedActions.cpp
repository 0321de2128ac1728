#include "PlugIns/DotNetFrameWork/CarriedActions.h"

#include "Core/ActionBase/ActionService.h"
#include "PlugIns/DotNetFrameWork/Analysis/FxCopAction.h"
#include "PlugIns/DotNetFrameWork/AssemblyInfo/AssemblyInfoActions.h"
#include "PlugIns/DotNetFrameWork/BuildTools/NAntAction.h"
#include "PlugIns/DotNetFrameWork/ComReference/ComReferenceFixAction.h"
#include "PlugIns/DotNetFrameWork/Compilers/BorlandCSBuilderProjCompilerAction.h"
#include "PlugIns/DotNetFrameWork/Compilers/CSProjCompilerAction.h"
#include "PlugIns/DotNetFrameWork/Compilers/CSharpCompilerAction.h"
#include "PlugIns/DotNetFrameWork/Compilers/JSharpCompilerAction.h"
#include "PlugIns/DotNetFrameWork/Compilers/VBProjCompilerAction.h"
#include "PlugIns/DotNetFrameWork/Compilers/VBDotNetCompilerAction.h"
#include "PlugIns/DotNetFrameWork/Documentation/NDocAction.h"
#include "PlugIns/DotNetFrameWork/MSBuild/MSBuildAction.h"
#include "PlugIns/DotNetFrameWork/NUnit/NUnitAction.h"
#include "PlugIns/DotNetFrameWork/Obfuscators/ObfuscatorActions.h"
#include "PlugIns/DotNetFrameWork/Options/ToolOptions.h"
#include "PlugIns/DotNetFrameWork/SDKTools/ILAsmAction.h"
#include "PlugIns/DotNetFrameWork/SDKTools/MageAction.h"
#include "PlugIns/DotNetFrameWork/SDKTools/NGenActions.h"
#include "PlugIns/DotNetFrameWork/SDKTools/ResGenAction.h"
#include "PlugIns/DotNetFrameWork/Sandcastle/SandCastleActions.h"
#include "PlugIns/DotNetFrameWork/Sandcastle/SandCastleOptions.h"
#include "PlugIns/DotNetFrameWork/StrongName/SNActions.h"
#include "PlugIns/DotNetFrameWork/TypeLibrary/TLBActions.h"

namespace Quillax {

const std::vector<TCarriedAction>& CarriedActions()
{
    static const std::vector<TCarriedAction> actions = {
        {&TSNGenerateKeyPair::StaticClassInfo(), "GENKEYPAIR"},
        {&TSNVerifyAssembly::StaticClassInfo(), "VERIFYSN"},
        {&TSNInstallKeyPair::StaticClassInfo(), "INSTALLKEY"},
        {&TSNExtractPublicKey::StaticClassInfo(), "EXTRACTKEY"},
        {&TSNResignAssembly::StaticClassInfo(), "RESIGNASS"},
        {&TSNGenericSN::StaticClassInfo(), "RUNSN"},
        {&TALGenericAL::StaticClassInfo(), "RUNAL"},
        {&TTLBExportAction::StaticClassInfo(), "RUNTLBEXPORT"},
        {&TTLBImportAction::StaticClassInfo(), "RUNTLBIMPORT"},
        {&TJQSandCastleMRefBuilderAction::StaticClassInfo(), "SANDCASTLEMREF"},
        {&TJQSandCastleBuildAssemblerAction::StaticClassInfo(), "SANDCASTLEBUILD"},
        {&TJQSandCastleXslTransformAction::StaticClassInfo(), "SANDCASTLEXSL"},
        {&TJQMageAction::StaticClassInfo(), "MAGEICON"},
        {&TJQResGenAction::StaticClassInfo(), "RESGEN"},
        {&TJQNGen20InstallAction::StaticClassInfo(), "NGENINSTALL"},
        {&TJQNGen20UninstallAction::StaticClassInfo(), "NGENUNINSTALL"},
        {&TJQNGen20UpdateAction::StaticClassInfo(), "NGENUPDATE"},
        {&TJQMSILAssemblerAction::StaticClassInfo(), "MSILASSEMBLER"},
        {&TJQDotNetComReferenceFixAction::StaticClassInfo(), "SN"},
        {&TJQCSharpCompilerAction::StaticClassInfo(), "CSHARPCOMPILER"},
        {&TJQCSProjCompilerAction::StaticClassInfo(), "CSHARPPROJECT"},
        {&TJQVBDotNetCompilerAction::StaticClassInfo(), "VBDOTNETCOMPILER"},
        {&TJQVBProjCompilerAction::StaticClassInfo(), "VBDOTNETPROJECT"},
        {&TJQJSharpCompilerAction::StaticClassInfo(), "JSHARPCOMPILER"},
        {&TJQJSProjCompilerAction::StaticClassInfo(), "JSHARPPROJECT"},
        {&TJQBorlandCSBuilderProjCompilerAction::StaticClassInfo(), "CSBUILDERPROJECT"},
        {&TMSBuildAction::StaticClassInfo(), "MSBUILD"},
        {&TJQNUnitAction::StaticClassInfo(), "NUNIT"},
        {&TJQAssemblyInfoUpdaterAction::StaticClassInfo(), "ASSEMBLYINFO"},
        {&TAssemblyInfoToPropSetAction::StaticClassInfo(), "ASSEMBLYINFOTOPROPSET"},
        {&TNAntAction::StaticClassInfo(), "NANTICON"},
        {&TJQNDocAction::StaticClassInfo(), "NDOCICON"},
        {&TJQFxCopAction::StaticClassInfo(), "FXCOPICON"},
        {&TJQDotfuscatorAction::StaticClassInfo(), "DOTFUSCATORICON"},
        {&TJQDemeanorAction::StaticClassInfo(), "DEMEANORICON"},
        {&TJQXenoCodeAction::StaticClassInfo(), "XENOCODEICON"},
    };
    return actions;
}

void RegisterCarriedActions()
{
    for (const TCarriedAction& action : CarriedActions())
        ActionService()->RegisterAction(".Net Tools", *action.Class, action.IconName);
    RegisterSandCastleOptions();
    RegisterToolOptions();
}

} // namespace Quillax
