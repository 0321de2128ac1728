#include "PlugIns/DotNetFrameWork/SDKTools/ResGenAction.h"

#include "Core/ActionBase/ValidationErrors.h"

namespace Quillax {

using enum TQuoted;

void TJQResGenAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.dotnet.resgen")
        .ActionName("Resource Compiler [ResGen]")
        .Help(2890, "Plugins/DotNetResGen.html");
    type.Property("InputFiles", &Self::InputFiles);
    type.Property("OutputFile", &Self::OutputFile);
    type.Property("TypeFile", &Self::TypeFile);
    type.Property("CreateClassFile", &Self::CreateClassFile);
    type.Property("ClassLanguage", &Self::ClassLanguage);
    type.Property("IsPublicClass", &Self::IsPublicClass);
    type.Property("Namespace", &Self::Namespace);
    type.Property("StrongClassName", &Self::StrongClassName);
    type.Property("ClassFileName", &Self::ClassFileName);
    type.Property("TypeAssemblyFileName", &Self::TypeAssemblyFileName);
    type.Property("WorkingDirectory", &Self::WorkingDirectory);
}

QString TJQResGenAction::GetFormattedDescription() const
{
    if (InputFiles.Count() == 1)
        return GetActionName() + " [ " + InputFiles[0] + " ]";
    if (InputFiles.Count() > 1)
        return GetActionName() + " [ Input Files: " + QString::number(InputFiles.Count()) + " ]";
    return GetActionName();
}

bool TJQResGenAction::GetCommandLine(TCommandLine& commandLine)
{
    if (CreateClassFile && !AddClassFile(commandLine))
        return false;
    if (IsPublicClass)
        commandLine.AddArgument("/publicClass", {}, qtNone);
    QString types;
    if (!TryExpandExpression("Type Assembly File Name", TypeAssemblyFileName, types, false))
        return false;
    if (!types.isEmpty())
        commandLine.AddArgument({}, "/r:" + types, qtDouble);
    return AddInputs(commandLine);
}

bool TJQResGenAction::AddClassFile(TCommandLine& commandLine)
{
    QStringList fields{ClassLanguage};
    const std::pair<const char*, const QString&> parts[] = {
        {"Namespace", Namespace}, {"Class", StrongClassName}, {"Class Filename", ClassFileName}};
    for (const auto& [caption, text] : parts) {
        QString value;
        if (!TryExpandExpression(caption, text, value, false))
            return false;
        fields.append(value);
    }
    // The tool knows a field by its place: only empty ones at the end may go.
    while (fields.size() > 1 && fields.back().isEmpty())
        fields.removeLast();
    commandLine.AddArgument({}, "/str:" + fields.join(u','), qtNone);
    return true;
}

bool TJQResGenAction::AddInputs(TCommandLine& commandLine)
{
    if (InputFiles.IsEmpty())
        return true;
    const QString version = GetSDKVersion();
    if (InputFiles.Count() == 1 || version.compare("v1.0", Qt::CaseInsensitive) == 0 ||
        version.compare("v1.1", Qt::CaseInsensitive) == 0) {
        QString input, output;
        if (!TryExpandExpression("InputFiles", InputFiles[0], input, true) ||
            !TryExpandExpression("OutputFile", OutputFile, output, false))
            return false;
        commandLine.AddArgument({}, input, qtAutoDouble);
        if (!output.isEmpty())
            commandLine.AddArgument({}, output, qtAutoDouble);
        return true;
    }
    commandLine.AddArgument("/compile", {}, qtNone);
    for (const QString& file : InputFiles) {
        QString input;
        if (!TryExpandExpression("InputFiles", file, input, true))
            return false;
        commandLine.AddArgument({}, input, qtAutoDouble);
    }
    return true;
}

QString TJQResGenAction::GetStartingDir(const QString&)
{
    return ExpandExpression(WorkingDirectory, false);
}

bool TJQResGenAction::Validate(TJQActionValidationError& errors)
{
    bool isValid = Inherited::Validate(errors);
    isValid = errors.Check(!InputFiles.IsEmpty(), "Input files", "The input file(s) need to be specified") && isValid;
    if (CreateClassFile)
        isValid = errors.Check(InputFiles.Count() <= 1, "Input Files",
                               "Creating Strongly-Typed Class Files is only allowed with a single input file") &&
                  isValid;
    return isValid;
}

} // namespace Quillax
