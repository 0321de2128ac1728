#include "PlugIns/DotNetFrameWork/SDKTools/ILAsmAction.h"

#include "Core/ActionBase/ValidationErrors.h"

namespace Quillax {

using enum TQuoted;

void TJQMSILAssemblerAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.dotnet.msil.assember")
        .ActionName("MSIL Assembler [ILASM]")
        .Help(6600, "Plugins/MSIL.html");
    type.Property("SourceFile", &Self::SourceFile);
    type.Property("OverrideFileAlignment", &Self::OverrideFileAlignment);
    type.Property("FileAlignment", &Self::FileAlignment);
    type.Property("OverrideImageBase", &Self::OverrideImageBase);
    type.Property("ImageBase", &Self::ImageBase);
    type.Property("OverrideImageFlags", &Self::OverrideImageFlags);
    type.Property("ImageFlags", &Self::ImageFlags);
    type.Property("OverrideImageSubsystem", &Self::OverrideImageSubsystem);
    type.Property("ImageSubsystem", &Self::ImageSubsystem);
    type.Property("UseKey", &Self::UseKey);
    type.Property("Key", &Self::Key);
    type.Property("ResourceFile", &Self::ResourceFile);
    type.Property("OutputFile", &Self::OutputFile);
    type.Property("BuildDLL", &Self::BuildDLL);
    type.Property("Debug", &Self::Debug);
    type.Property("Quiet", &Self::Quiet);
}

QString TJQMSILAssemblerAction::GetFormattedDescription() const
{
    return GetActionName() + " [ " + SourceFile + " ]";
}

bool TJQMSILAssemblerAction::GetCommandLine(TCommandLine& commandLine)
{
    if (!Inherited::GetCommandLine(commandLine))
        return false;
    AddImageSettings(commandLine);
    commandLine.DefValueSep.clear();
    for (const auto& [name, isOn] : {std::pair{"/debug", Debug}, {BuildDLL ? "/dll" : "/exe", true}, {"/quiet", Quiet}})
        if (isOn)
            commandLine.AddArgument(name, {}, qtNone);
    return AddFiles(commandLine);
}

void TJQMSILAssemblerAction::AddImageSettings(TCommandLine& commandLine) const
{
    commandLine.DefValueSep = "=";
    const std::tuple<const char*, bool, int> settings[] = {{"/alignment", OverrideFileAlignment, FileAlignment},
                                                           {"/base", OverrideImageBase, ImageBase},
                                                           {"/subsystem", OverrideImageSubsystem, ImageSubsystem},
                                                           {"/flags", OverrideImageFlags, ImageFlags}};
    for (const auto& [name, isOn, value] : settings)
        if (isOn)
            commandLine.AddArgument(name, QString::number(value), qtNone);
}

bool TJQMSILAssemblerAction::AddFiles(TCommandLine& commandLine)
{
    commandLine.DefValueSep = ":";
    QString key, resource, output, sources;
    if (UseKey) {
        if (!TryExpandExpression("Key File/Key Source", Key, key, true))
            return false;
        commandLine.AddArgument("/key", key, qtAutoDouble);
    }
    if (!TryExpandExpression("Resource File", ResourceFile, resource, false) ||
        !TryExpandExpression("Output file name", OutputFile, output, false))
        return false;
    if (!resource.isEmpty())
        commandLine.AddArgument("/res", resource, qtDouble);
    if (!output.isEmpty())
        commandLine.AddArgument("/output", output, qtDouble);

    commandLine.DefValueSep.clear();
    if (!TryExpandExpression("Source file", SourceFile, sources, true))
        return false;
    for (const QString& line : sources.split(u'\n'))
        if (const QString source = line.trimmed(); !source.isEmpty())
            commandLine.AddArgument({}, source, qtAutoDouble);
    return true;
}

void TJQMSILAssemblerAction::BeforeExecute(TCommandLine& commandLine)
{
    Inherited::BeforeExecute(commandLine);
    LogInfo("Command line : ilasm " + commandLine.GetAsLogString());
}

bool TJQMSILAssemblerAction::Validate(TJQActionValidationError& errors)
{
    const bool isValid = Inherited::Validate(errors);
    return errors.Require(SourceFile, "Source File(s)", "No source file specified.") && isValid;
}

} // namespace Quillax
