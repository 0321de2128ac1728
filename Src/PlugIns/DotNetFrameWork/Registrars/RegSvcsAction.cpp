#include "PlugIns/DotNetFrameWork/Registrars/RegSvcsAction.h"

#include "Core/ActionBase/ValidationErrors.h"
#include "Platform/Files/PathText.h"

namespace Quillax {

using enum TSvcCreateMode;
using enum TQuoted;

void TRegsvcsAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.dotnet.regsvcs.execute")
        .ActionName("Serviced Components Installation Tool  [REGSVCS]")
        .Help(6740, "Plugins/Regsvcs.html");
    type.Property("AssemblyFile", &Self::AssemblyFile);
    type.Property("AppRootDir", &Self::AppRootDir);
    type.Property("AppName", &Self::AppName);
    type.Property("CreateMode", &Self::CreateMode);
    type.Property("ComponentsOnly", &Self::ComponentsOnly);
    type.Property("UseExistingTypeLibrary", &Self::UseExistingTypeLibrary);
    type.Property("NoReconfigure", &Self::NoReconfigure);
    type.Property("PartitionName", &Self::PartitionName);
    type.Property("TlbFileName", &Self::TlbFileName);
    type.Property("QuietMode", &Self::QuietMode);
}

QString TRegsvcsAction::GetFormattedDescription() const
{
    return GetActionName() + " [ " + AssemblyFile + " ]";
}

bool TRegsvcsAction::GetCommandLine(TCommandLine& commandLine)
{
    const char* modes[] = {"/fc", "/fc", "/c", "/u"};
    commandLine.AddArgument(modes[int(CreateMode)], {}, qtNone);
    if (CreateMode == raFindExpect)
        commandLine.AddArgument("/exapp", {}, qtNone);
    commandLine.DefValueSep = ":";
    if (!AddNaming(commandLine))
        return false;
    if (CreateMode != raUninstall) {
        AddRegistration(commandLine);
        if (!AddExpanded(commandLine, "/tlb", "TLB Filename", TlbFileName, false, qtAutoDouble))
            return false;
    }
    if (QuietMode)
        commandLine.AddArgument("/q", {}, qtNone);

    QString assembly;
    if (!TryExpandExpression("Assembly File Path", AssemblyFile, assembly, true))
        return false;
    // The tool runs in the assembly's folder, where a relative path would lead elsewhere.
    FAssembly = ExpandFileName(assembly);
    commandLine.AddArgument({}, FAssembly, qtAutoDouble);
    return true;
}

bool TRegsvcsAction::AddNaming(TCommandLine& commandLine)
{
    const std::tuple<const char*, const char*, const QString&> naming[] = {
        {"/appdir", "Application Root Directory", AppRootDir},
        {"/appname", "Application Name", AppName},
        {"/parname", "COM+ Partition Name", PartitionName}};
    return std::ranges::all_of(naming, [&](const auto& switchOf) {
        const auto& [name, caption, text] = switchOf;
        return AddExpanded(commandLine, name, caption, text, false, qtAutoDouble);
    });
}

void TRegsvcsAction::AddRegistration(TCommandLine& commandLine)
{
    if (ComponentsOnly)
        commandLine.AddArgument("/componly", {}, qtNone);
    if (UseExistingTypeLibrary)
        commandLine.AddArgument("/extlb", {}, qtNone);
    if (CreateMode != raCreate)
        commandLine.AddArgument(NoReconfigure ? "/noreconfig" : "/reconfig", {}, qtNone);
}

QString TRegsvcsAction::GetStartingDir(const QString&)
{
    return ExtractFileDir(FAssembly);
}

void TRegsvcsAction::BeforeExecute(TCommandLine& commandLine)
{
    Inherited::BeforeExecute(commandLine);
    LogInfo("Command line : regsvcs " + commandLine.GetAsLogString());
}

bool TRegsvcsAction::Validate(TJQActionValidationError& errors)
{
    return errors.Require(AssemblyFile, "Assembly File Name", "No Assembly specified to register.");
}

} // namespace Quillax
