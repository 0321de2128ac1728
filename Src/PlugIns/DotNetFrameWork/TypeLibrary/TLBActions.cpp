#include "PlugIns/DotNetFrameWork/TypeLibrary/TLBActions.h"

#include "Core/ActionBase/ValidationErrors.h"

namespace Quillax {

using enum TQuoted;

void TTLBToolAction::Describe(TClassBuilder<Self>&) {}

void TTLBExportBaseAction::Describe(TClassBuilder<Self>&) {}

void TTLBExportAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.dotnet.tlb.export")
        .ActionName("Type Library Export")
        .Help(2730, "Plugins/DotNetTLBExport.html");
    type.Property("OutputFile", &Self::OutputFile);
    type.Property("AssemblyName", &Self::AssemblyName);
    type.Property("NoLogo", &Self::NoLogo);
    type.Property("Silent", &Self::Silent);
    type.Property("NamesCaseFile", &Self::NamesCaseFile);
}

QString TTLBExportAction::GetFormattedDescription() const
{
    return GetActionName() + " [ " + AssemblyName + " ]";
}

bool TTLBExportAction::GetCommandLine(TCommandLine& commandLine)
{
    commandLine.DefValueSep.clear();
    if (!AddExpanded(commandLine, {}, "AssemblyName", AssemblyName, true) ||
        !AddExpanded(commandLine, "/out:", "OutputFile", OutputFile, true))
        return false;
    if (NoLogo)
        commandLine.AddArgument("/nologo", {}, qtDouble);
    if (Silent)
        commandLine.AddArgument("/silent", {}, qtDouble);
    return AddExpanded(commandLine, "/names:", "NamesCaseFile", NamesCaseFile, false);
}

bool TTLBExportAction::Validate(TJQActionValidationError& errors)
{
    bool isValid = Inherited::Validate(errors);
    isValid = errors.Require(OutputFile, "Output filename", "Output filename has not been set") && isValid;
    return errors.Require(AssemblyName, "Assembly", "Assembly name has not been set") && isValid;
}

void TTLBImportBaseAction::Describe(TClassBuilder<Self>&) {}

void TTLBImportAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.dotnet.tlb.import")
        .ActionName("Type Library Import")
        .Help(2720, "Plugins/DotNetTLBImport.html");
    type.Property("TypeLibraryName", &Self::TypeLibraryName);
    type.Property("AssemblyOutFile", &Self::AssemblyOutFile);
    type.Property("Namespace", &Self::Namespace);
    type.Property("AsmVersion", &Self::AsmVersion);
    type.Property("References", &Self::References);
    type.Property("PublicKeyFile", &Self::PublicKeyFile);
    type.Property("KeyFile", &Self::KeyFile);
    type.Property("KeyContainer", &Self::KeyContainer);
    type.Property("DelaySign", &Self::DelaySign);
    type.Property("AllowUnsafe", &Self::AllowUnsafe);
    type.Property("NoLogo", &Self::NoLogo);
    type.Property("Silent", &Self::Silent);
    type.Property("Verbose", &Self::Verbose);
    type.Property("Primary", &Self::Primary);
    type.Property("SysArray", &Self::SysArray);
    type.Property("Transform", &Self::Transform);
    type.Property("StrictRef", &Self::StrictRef);
    type.Property("ResourceID", &Self::ResourceID);
}

QString TTLBImportAction::GetFormattedDescription() const
{
    return GetActionName() + " [ " + TypeLibraryName + " ]";
}

bool TTLBImportAction::GetCommandLine(TCommandLine& commandLine)
{
    commandLine.DefValueSep.clear();
    QString library, resource;
    if (!TryExpandExpression("TypeLibraryName", TypeLibraryName, library, true) ||
        !TryExpandExpression("Resource ID", ResourceID, resource, false))
        return false;
    // The tool's own syntax for a library's resource, not a path.
    commandLine.AddArgument({}, resource.isEmpty() ? library : library + "\\" + resource, qtDouble);
    if (!AddExpanded(commandLine, "/out:", "AssemblyOutFile", AssemblyOutFile, false) ||
        !AddExpanded(commandLine, "/namespace:", "Namespace", Namespace, false) ||
        !AddExpanded(commandLine, "/asmversion:", "AsmVersion", AsmVersion, false))
        return false;
    for (int line = 0; line < References.Count(); ++line)
        if (!AddExpanded(commandLine, "/reference:", "Reference " + QString::number(line + 1), References[line], false))
            return false;
    if (!AddExpanded(commandLine, "/publickey:", "PublicKeyFile", PublicKeyFile, false) ||
        !AddExpanded(commandLine, "/keyfile:", "KeyFile", KeyFile, false) ||
        !AddExpanded(commandLine, "/keycontainer:", "KeyContainer", KeyContainer, false))
        return false;
    const std::pair<const char*, bool> flags[] = {{"/transform:DispRet", Transform},
                                                  {"/delaysign", DelaySign},
                                                  {"/unsafe", AllowUnsafe},
                                                  {"/nologo", NoLogo},
                                                  {"/silent", Silent},
                                                  {"/verbose", Verbose},
                                                  {"/primary", Primary},
                                                  {"/sysarray", SysArray},
                                                  {"/strictref", StrictRef}};
    for (const auto& [name, isOn] : flags)
        if (isOn)
            commandLine.AddArgument(name, {}, qtDouble);
    return true;
}

bool TTLBImportAction::Validate(TJQActionValidationError& errors)
{
    bool isValid = Inherited::Validate(errors);
    isValid = errors.Require(TypeLibraryName, "Type Library name", "Type Library name has not been set") && isValid;
    return errors.Require(AssemblyOutFile, "Assembly", "Assembly output filename has not been set") && isValid;
}

} // namespace Quillax
