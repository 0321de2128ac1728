#include "PlugIns/DotNetFrameWork/Sandcastle/SandCastleActions.h"

#include "Core/ActionBase/ValidationErrors.h"
#include "Core/Interfaces/FileSets.h"
#include "Core/Interfaces/ProjectObjects.h"
#include "PlugIns/DotNetFrameWork/Sandcastle/SandCastleOptions.h"

namespace Quillax {

using enum TQuoted;

void TJQSandCastleAction::Describe(TClassBuilder<Self>&) {}

QString TJQSandCastleAction::ToolPath(const QString& (TJQSandCastleOptions::*path)() const)
{
    const auto options = SandCastleOptions();
    return options ? ((*options).*path)() : QString();
}

QString TJQSandCastleAction::Anchor(const QString& expandedFile)
{
    FAnchor = ExpandFileName(expandedFile);
    return FAnchor;
}

void TJQSandCastleAction::AddLines(TCommandLine& commandLine, const QString& name, const QString& caption,
                                   const TStrings& lines)
{
    for (const QString& line : lines) {
        QString value;
        if (TryExpandExpression(caption, line, value, false) && !value.isEmpty())
            commandLine.AddArgument(name, value, qtAutoDouble);
    }
}

void TJQSandCastleAction::AddFileSet(TCommandLine& commandLine, const QString& name, const QString& setName)
{
    QStringList files;
    if (const TAcquiredObject<IJQFileSet> fileSet(GetProjectObjectService(), setName, FileSetCategory); fileSet)
        files = fileSet->GetFileListAsString(TFileSetQuoteType::qtNone, u"\n"_s).split(u'\n', Qt::SkipEmptyParts);
    for (const QString& file : files)
        commandLine.AddArgument(name, file, qtAutoDouble);
}

void TJQSandCastleMRefBuilderAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.sandcastle.mrefbuilder")
        .ActionName("SandCastle - MRefBuilder")
        .Help(7520, "Plugins/SandCastle-MRefBuilder.html");
    type.Property("UseInputFileSet", &Self::UseInputFileSet);
    type.Property("InputFileSetName", &Self::InputFileSetName);
    type.Property("Assemblies", &Self::Assemblies);
    type.Property("OutputFile", &Self::OutputFile);
    type.Property("DependencyAssemblies", &Self::DependencyAssemblies);
    type.Property("UseDependencyFileSet", &Self::UseDependencyFileSet);
    type.Property("DependencyFileSetName", &Self::DependencyFileSetName);
    type.Property("IncludeInternal", &Self::IncludeInternal);
    type.Property("IncludeNamespace", &Self::IncludeNamespace).Default(true);
}

QString TJQSandCastleMRefBuilderAction::GetFormattedDescription() const
{
    if (UseInputFileSet)
        return GetActionName() + " [ " + InputFileSetName + " ]";
    return GetActionName() + " [ Assemblies: " + QString::number(Assemblies.Count()) + " ]";
}

QString TJQSandCastleMRefBuilderAction::GetExecutable()
{
    return ToolPath(&TJQSandCastleOptions::GetMRefBuilderPath);
}

bool TJQSandCastleMRefBuilderAction::GetCommandLine(TCommandLine& commandLine)
{
    if (UseInputFileSet)
        AddFileSet(commandLine, {}, InputFileSetName);
    else
        AddLines(commandLine, {}, "Assembly", Assemblies);
    commandLine.DefValueSep = ":";
    if (UseDependencyFileSet)
        AddFileSet(commandLine, "/dep", DependencyFileSetName);
    else
        AddLines(commandLine, "/dep", "Dependency Assembly", DependencyAssemblies);
    QString output;
    if (!TryExpandExpression("Output File", OutputFile, output, false))
        return false;
    commandLine.AddArgument("/out", Anchor(output), qtAutoDouble);
    commandLine.AddArgument(IncludeInternal ? "/internal+" : "/internal-", {}, qtNone);
    LogInfo("Calling MRefBuilder with parameters: " + commandLine.GetAsLogString());
    return true;
}

bool TJQSandCastleMRefBuilderAction::Validate(TJQActionValidationError& errors)
{
    bool isValid = Inherited::Validate(errors);
    if (UseInputFileSet)
        isValid = errors.Require(InputFileSetName, "Input File Set",
                                 "The file set to retrieve the input assemblies from must be specified") &&
                  isValid;
    else
        isValid = errors.Check(!Assemblies.IsEmpty(), "Assemblies", "One or more input assemblies must be specified") &&
                  isValid;
    return errors.Require(OutputFile, "Output File", "An output file must be specified") && isValid;
}

void TJQSandCastleBuildAssemblerAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.sandcastle.buildassembler")
        .ActionName("SandCastle - BuildAssembler")
        .Help(7530, "Plugins/SandCastle-BuildAssembler.html");
    type.Property("ManifestFile", &Self::ManifestFile);
    type.Property("ConfigFile", &Self::ConfigFile);
}

QString TJQSandCastleBuildAssemblerAction::GetFormattedDescription() const
{
    return GetActionName() + " [ " + ManifestFile + " ]";
}

QString TJQSandCastleBuildAssemblerAction::GetExecutable()
{
    return ToolPath(&TJQSandCastleOptions::GetBuildAssemblerPath);
}

bool TJQSandCastleBuildAssemblerAction::GetCommandLine(TCommandLine& commandLine)
{
    commandLine.DefValueSep = ":";
    QString manifest, config;
    if (!TryExpandExpression("Manifest", ManifestFile, manifest, true) ||
        !TryExpandExpression("Configuration", ConfigFile, config, true))
        return false;
    commandLine.AddArgument({}, manifest, qtAutoDouble);
    commandLine.AddArgument("/config", Anchor(config), qtAutoDouble);
    return true;
}

bool TJQSandCastleBuildAssemblerAction::Validate(TJQActionValidationError& errors)
{
    bool isValid = Inherited::Validate(errors);
    isValid = errors.Require(ManifestFile, "Manifest", "The Manifest file must be specified") && isValid;
    return errors.Require(ConfigFile, "Configuration", "The Configuration file must be specified") && isValid;
}

void TJQSandCastleXslTransformAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.sandcastle.xsltransform")
        .ActionName("SandCastle - XslTransform")
        .Help(7510, "Plugins/Sandcastle-XslTransform.html");
    type.Property("Arguments", &Self::Arguments);
    type.Property("InputFile", &Self::InputFile);
    type.Property("OutputFile", &Self::OutputFile);
    type.Property("TransformFiles", &Self::TransformFiles);
}

QString TJQSandCastleXslTransformAction::GetFormattedDescription() const
{
    return GetActionName() + " [ " + InputFile + " ]";
}

QString TJQSandCastleXslTransformAction::GetExecutable()
{
    return ToolPath(&TJQSandCastleOptions::GetXslTransformPath);
}

bool TJQSandCastleXslTransformAction::GetCommandLine(TCommandLine& commandLine)
{
    commandLine.DefValueSep = ":";
    AddLines(commandLine, "/xsl", "Transform File", TransformFiles);
    QString input, output;
    if (!TryExpandExpression("Input File", InputFile, input, false))
        return false;
    if (!input.isEmpty())
        commandLine.AddArgument({}, Anchor(input), qtAutoDouble);
    for (const QString& argument : Arguments)
        if (!argument.isEmpty())
            commandLine.AddArgument("/arg", argument, qtNone);
    if (!TryExpandExpression("Output File", OutputFile, output, false))
        return false;
    if (!output.isEmpty())
        commandLine.AddArgument("/out", output, qtAutoDouble);
    LogInfo("Calling XslTransform with parameteres: " + commandLine.GetAsLogString());
    return true;
}

bool TJQSandCastleXslTransformAction::Validate(TJQActionValidationError& errors)
{
    bool isValid = Inherited::Validate(errors);
    isValid = errors.Require(OutputFile, "Output File", "An output file must be specified") && isValid;
    isValid = errors.Require(InputFile, "Input File", "An input file must be specified") && isValid;
    return errors.Check(!TransformFiles.IsEmpty(), "Transform Files",
                        "One or more transform files need to be specified") &&
           isValid;
}

} // namespace Quillax
