#include "PlugIns/DotNetFrameWork/Registrars/RegAsmAction.h"

#include "Core/ActionBase/ValidationErrors.h"

namespace Quillax {

using enum TRegAsmMode;
using enum TQuoted;

void TRegasmBaseAction::Describe(TClassBuilder<Self>&) {}

void TJQRegasmAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.dotnet.regasm")
        .ActionName("Register Assembly in COM [REGASM]")
        .Help(2710, "Plugins/DotNetRegASM.html");
    type.Property("RegAsmMode", &Self::RegAsmMode).Default(asmRegister);
    type.Property("AssemblyPath", &Self::AssemblyPath);
    type.Property("ExportToTLB", &Self::ExportToTLB);
    type.Property("GenRegFile", &Self::GenRegFile);
    type.Property("Codebase", &Self::Codebase);
    type.Property("Registered", &Self::Registered);
    type.Property("NoLogo", &Self::NoLogo);
    type.Property("Silent", &Self::Silent);
    type.Property("Verbose", &Self::Verbose);
    type.Property("UnregisterTlb", &Self::UnregisterTlb);
    type.Property("AsmPath", &Self::AsmPath);
}

QString TJQRegasmAction::GetFormattedDescription() const
{
    return GetActionName() + " [ " + AssemblyPath + " ]";
}

bool TJQRegasmAction::AddFileSwitch(TCommandLine& commandLine, const QString& name, const QString& caption,
                                    const QString& file)
{
    QString expanded;
    if (!TryExpandExpression(caption, file, expanded, false))
        return false;
    commandLine.AddArgument(name, expanded.isEmpty() ? QString() : ":" + expanded, qtDouble);
    return true;
}

bool TJQRegasmAction::GetCommandLine(TCommandLine& commandLine)
{
    commandLine.DefValueSep.clear();
    QString assembly;
    if (!TryExpandExpression("Assembly", AssemblyPath, assembly, true))
        return false;
    commandLine.AddArgument({}, assembly, qtDouble);

    if (RegAsmMode == asmUnregister)
        commandLine.AddArgument("/unregister", {}, qtDouble);
    else if (RegAsmMode == asmGenerateRegFile && !AddFileSwitch(commandLine, "/regfile", "Reg File", GenRegFile))
        return false;
    if ((RegAsmMode == asmGenAndRegTLB || (RegAsmMode == asmUnregister && UnregisterTlb)) &&
        !AddFileSwitch(commandLine, "/tlb", "Tlb File", ExportToTLB))
        return false;

    const std::pair<const char*, bool> flags[] = {{"/codebase", Codebase},
                                                  {"/registered", Registered},
                                                  {"/nologo", NoLogo},
                                                  {"/silent", Silent},
                                                  {"/verbose", Verbose}};
    for (const auto& [name, isOn] : flags)
        if (isOn)
            commandLine.AddArgument(name, {}, qtDouble);
    return true;
}

bool TJQRegasmAction::Validate(TJQActionValidationError& errors)
{
    bool isValid = Inherited::Validate(errors);
    isValid = errors.Require(AssemblyPath, "Assembly", "Assembly has not been set") && isValid;
    if (RegAsmMode == asmGenerateRegFile)
        isValid = errors.Require(GenRegFile, "Reg File", "Reg file has not been set") && isValid;
    if (RegAsmMode == asmGenAndRegTLB)
        isValid = errors.Require(ExportToTLB, "Type Library File", "Type Library file has not been set") && isValid;
    return isValid;
}

} // namespace Quillax
