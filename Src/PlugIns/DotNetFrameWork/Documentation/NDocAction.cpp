#include "PlugIns/DotNetFrameWork/Documentation/NDocAction.h"

#include "Core/ActionBase/ValidationErrors.h"
#include "Platform/Files/PathText.h"

namespace Quillax {

using enum TNDocMode;
using enum TQuoted;

void TJQNDocAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.ndoc.execute").ActionName("NDoc").Help(2770, "Plugins/NDoc.html");
    type.Property("NDocMode", &Self::NDocMode).Default(ndocUseProjectFile);
    type.Property("HtmlHelp2Props", &Self::HtmlHelp2Props);
    type.Property("JavaDocProps", &Self::JavaDocProps);
    type.Property("VSDotNet2003Props", &Self::VSDotNet2003Props);
    type.Property("LaTeXProps", &Self::LaTeXProps);
    type.Property("LinearHtmlProps", &Self::LinearHtmlProps);
    type.Property("MSDNProps", &Self::MSDNProps);
    type.Property("MSDN2003Props", &Self::MSDN2003Props);
    type.Property("XMLProps", &Self::XMLProps);
    type.Property("Documenter", &Self::Documenter).Default(TDocumenter::docDefault);
    type.Property("ProjectFile", &Self::ProjectFile);
    type.Property("FindDirectory", &Self::FindDirectory);
    type.Property("MaximumDepth", &Self::MaximumDepth);
    type.Property("Verbose", &Self::Verbose);
    type.Property("NamespaceSummFile", &Self::NamespaceSummFile);
    type.Property("Assemblies", &Self::Assemblies);
    type.Property("NDocVersion", &Self::NDocVersion).Default(TNDocVersion::NDoc12);
}

TJQNDocAction::TJQNDocAction()
{
    LiveCapture = true;
    RedirectStdErr = true;
    InitProperties();
}

void TJQNDocAction::Loaded()
{
    Inherited::Loaded();
    InitProperties();
}

void TJQNDocAction::InitProperties()
{
    for (const TNDocDocumenterProperties& documenter : NDocDocumenterProperties()) {
        TStrings& list = this->*documenter.List;
        for (const QString& name : QString(documenter.Names).split(u','))
            if (list.IndexOfName(name) < 0)
                list.Add(name + '=');
    }
}

QString NDocDocumenterName(TDocumenter documenter)
{
    static const char* const names[] = {"",     "HtmlHelp2", "JavaDoc", "LaTeX",      "LinearHtml",
                                        "MSDN", "MSDN_2003", "XML",     "VS.NET_2003"};
    return names[int(documenter)];
}

TStrings* TJQNDocAction::DocumenterProperties(TDocumenter documenter)
{
    TStrings* const lists[] = {nullptr,    &HtmlHelp2Props, &JavaDocProps, &LaTeXProps,       &LinearHtmlProps,
                               &MSDNProps, &MSDN2003Props,  &XMLProps,     &VSDotNet2003Props};
    return lists[int(documenter)];
}

QString TJQNDocAction::GetFormattedDescription() const
{
    switch (NDocMode) {
    case ndocUseProjectFile:
        return GetActionName() + " [ Project File: " + ProjectFile + " ]";
    case ndocAssemblies:
        return GetActionName() + " [ Assemblies: " + QString::number(Assemblies.Count()) + " ]";
    case ndocFindAssemblies:
        break;
    }
    return GetActionName() + " [ Search Dir: " + FindDirectory + " ]";
}

bool TJQNDocAction::Validate(TJQActionValidationError& errors)
{
    bool isValid = true;
    const auto options = NDocOptions();
    if (GetExecutable().isEmpty()) {
        errors.AddError("NDoc Options", "Path to NDocConsole.exe not defined", options.get());
        isValid = false;
    }
    if (NDocMode == ndocUseProjectFile)
        isValid = errors.Check(!ProjectFile.isEmpty(), "Project File", "Project file has not been set") && isValid;
    else if (NDocMode == ndocAssemblies)
        isValid = errors.Check(!Assemblies.IsEmpty(), "Assemblies", "Please specify at least one assembly") && isValid;
    else
        isValid = errors.Check(!FindDirectory.isEmpty(), "Directory", "Search directory has not been set") && isValid;
    return isValid;
}

QString TJQNDocAction::GetExecutable()
{
    const auto options = NDocOptions();
    if (!options)
        return {};
    return NDocVersion == TNDocVersion::NDoc13 ? options->NDoc13Location : options->NDocLocation;
}

QString TJQNDocAction::GetStartingDir(const QString& executable)
{
    QString folder;
    if (NDocMode == ndocUseProjectFile) {
        QString file;
        if (TryExpandExpression("Project File", ProjectFile, file, false))
            folder = ExtractFilePath(file);
    } else if (NDocMode == ndocFindAssemblies) {
        QString directory;
        if (TryExpandExpression("Starting Directory", FindDirectory, directory, false))
            folder = ExtractFilePath(directory);
    }
    return folder.isEmpty() ? ExtractFilePath(executable) : folder;
}

bool TJQNDocAction::GetCommandLine(TCommandLine& commandLine)
{
    commandLine.DefValueSep = {};
    commandLine.DefArgSep = " ";
    if (NDocMode == ndocUseProjectFile) {
        if (const QString name = NDocDocumenterName(Documenter); !name.isEmpty())
            commandLine.AddArgument("-documenter=" + name, {}, qtNone);
        QString project;
        if (!TryExpandExpression("ProjectFile", ProjectFile, project, true))
            return false;
        commandLine.AddArgument("-project=", project, qtDouble);
        if (Verbose)
            commandLine.AddArgument("-verbose", {}, qtNone);
        LogInfo(commandLine.GetAsLogString());
        return true;
    }
    const bool added = NDocMode == ndocAssemblies ? AddAssemblies(commandLine) : AddSearch(commandLine);
    return added && AddCommonTail(commandLine);
}

bool TJQNDocAction::AddAssemblies(TCommandLine& commandLine)
{
    if (Assemblies.IsEmpty()) {
        LogError("No assemblies found");
        return false;
    }
    for (const QString& line : Assemblies) {
        QString assembly, documentation;
        if (!TryExpandExpression("Assembly File", line.section(u'=', 0, 0), assembly, false))
            return false;
        if (!assembly.isEmpty() && !TryExpandExpression("XML Doc File", line.section(u'=', 1), documentation, false))
            return false;
        commandLine.AddArgument({}, documentation.isEmpty() ? assembly : assembly + ',' + documentation, qtDouble);
    }
    return true;
}

bool TJQNDocAction::AddSearch(TCommandLine& commandLine)
{
    QString folder, depth;
    if (!TryExpandExpression("Starting Directory", FindDirectory, folder, true) ||
        !TryExpandExpression("Maximum Depth", MaximumDepth, depth, false))
        return false;
    folder = ExcludeTrailingPathDelimiter(folder);
    commandLine.AddArgument("-recurse=", depth.isEmpty() ? folder : folder + ',' + depth, qtDouble);
    return true;
}

bool TJQNDocAction::AddCommonTail(TCommandLine& commandLine)
{
    if (const QString name = NDocDocumenterName(Documenter); !name.isEmpty()) {
        commandLine.AddArgument("-documenter=" + name, {}, qtNone);
        for (const QString& line : *DocumenterProperties(Documenter)) {
            if (line.section(u'=', 1).isEmpty())
                continue;
            QString expanded;
            if (!TryExpandExpression("Documenter Property: " + line, line, expanded, false))
                return false;
            commandLine.AddArgument({}, '-' + expanded, qtDouble);
        }
    }
    if (Verbose)
        commandLine.AddArgument("-verbose", {}, qtNone);
    // A summaries file that cannot be expanded fails the action rather than leaving it out unnoticed.
    QString summaries;
    if (!TryExpandExpression("Namespace summaries file", NamespaceSummFile, summaries, false))
        return false;
    if (!summaries.isEmpty())
        commandLine.AddArgument("-namespacesummaries=", summaries, qtDouble);
    LogInfo(commandLine.GetAsLogString());
    return true;
}

} // namespace Quillax
