#include "PlugIns/DotNetFrameWork/BuildTools/NAntAction.h"

#include "Core/ActionBase/ValidationErrors.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Files/PathText.h"
#include "Platform/Files/VersionResource.h"
#include "PlugIns/DotNetFrameWork/Options/ToolOptions.h"

#include <set>

namespace Quillax {

using enum TQuoted;

void TNAntAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.nant.execute").ActionName("NAnt Project").Help(2590, "Plugins/NAnt.html");
    type.Property("BuildFile", &Self::BuildFile);
    type.Property("Properties", &Self::Properties);
    type.Property("PropFile", &Self::PropFile);
    type.Property("LogLevel", &Self::LogLevel).Default(TNAntLogLevel::llNormal);
    type.Property("OutputToLog", &Self::OutputToLog);
    type.Property("LogFile", &Self::LogFile);
    type.Property("Targets", &Self::Targets);
    type.Property("IndentLevel", &Self::IndentLevel).Default(TNAntIndent::iDefault);
    type.Property("NoLogo", &Self::NoLogo);
    type.Property("Framework", &Self::Framework);
}

TNAntAction::TNAntAction()
{
    LiveCapture = true;
    RedirectStdErr = true;
}

bool IsNewNAnt(const QString& executable)
{
    const auto resource = ReadVersionResource(executable);
    if (!resource || !resource->Fixed)
        return true;
    const std::uint32_t high = resource->Fixed->FileVersionHigh;
    // Read with a decimal point under every locale.
    const double version = QString("%1.%2").arg(high >> 16).arg(high & 0xFFFF).toDouble();
    return version >= 0.85;
}

bool TNAntAction::Validate(TJQActionValidationError& errors)
{
    bool isValid = Inherited::Validate(errors);
    const auto options = NAntOptions();
    if (!options || options->NAntLocation.isEmpty()) {
        errors.AddError("NAnt Options", "Path to nant.exe not defined", options.get());
        isValid = false;
    }
    return errors.Check(!BuildFile.isEmpty(), "Build File", "Build file has not been set") && isValid;
}

QString TNAntAction::GetExecutable()
{
    const auto options = NAntOptions();
    return options ? options->NAntLocation : QString();
}

QString TNAntAction::GetStartingDir(const QString&)
{
    QString file;
    return TryExpandExpression("Starting Dir", BuildFile, file, false) ? ExtractFilePath(file) : QString();
}

bool TNAntAction::GetCommandLine(TCommandLine& commandLine)
{
    commandLine.DefValueSep = {};
    const QString nant = ExpandExpression(GetExecutable());
    if (!FileExists(nant)) {
        LogError("[" + nant + "] not found, check location in Options");
        return false;
    }
    const bool isNew = IsNewNAnt(nant);
    static const char* const levels[] = {"-quiet", "", "-verbose", "-debug"};
    if (LogLevel != TNAntLogLevel::llNormal)
        commandLine.AddArgument(levels[int(LogLevel)], {}, qtNone);
    QString buildFile, framework;
    if (!TryExpandExpression("Build File", BuildFile, buildFile, true))
        return false;
    if (!FileExists(buildFile)) {
        LogError("Build file does not exist : " + buildFile);
        return false;
    }
    commandLine.AddArgument("-buildfile:", buildFile, qtDouble);
    if (!TryExpandExpression("Target Framework", Framework, framework, false))
        return false;
    if (!framework.isEmpty())
        commandLine.AddArgument(isNew ? "-targetframework:" : "-defaultframework:", framework, qtDouble);
    if (!AddProperties(commandLine))
        return false;
    if (OutputToLog) {
        QString logFile;
        if (!TryExpandExpression("Logfile", LogFile, logFile, true))
            return false;
        commandLine.AddArgument("-logfile:", logFile, qtDouble);
    }
    if (NoLogo)
        commandLine.AddArgument("-nologo", {}, qtNone);
    if (IndentLevel != TNAntIndent::iDefault)
        commandLine.AddArgument("-indent:", QString::number(int(IndentLevel) - 1), qtDouble);
    QString targets;
    if (!TryExpandExpression("Targets", Targets, targets, false))
        return false;
    if (!targets.isEmpty())
        commandLine.AddArgument(targets, {}, qtNone);
    return true;
}

bool TNAntAction::AddProperties(TCommandLine& commandLine)
{
    std::set<QString> seen;
    for (const QString& line : Properties) {
        const QString name = line.section(u'=', 0, 0);
        // The first line of a name gives its value.
        if (name.trimmed().isEmpty() || !seen.insert(name.toUpper()).second)
            continue;
        QString expandedName, value;
        if (!TryExpandExpression("Property", name, expandedName, true) ||
            !TryExpandExpression("Value", Properties.Value(name), value, true))
            return false;
        const QString argument = "-D:" + expandedName + '=' + value;
        // A value with a blank or quote would become further targets or switches, unless its user quoted it.
        const bool quotedByUser = value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"');
        const bool splits = value.contains(u' ') || value.contains(u'\t') || value.contains(u'"');
        commandLine.AddArgument({}, argument, splits && !quotedByUser ? qtDouble : qtNone);
    }
    return true;
}

} // namespace Quillax
