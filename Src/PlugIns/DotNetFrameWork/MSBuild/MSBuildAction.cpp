/*
 * Runs MSBuild on a project file: finds the executable, builds the arguments and feeds what the
 * process prints to `FOutput`. With `StructuredLogging` on, a logger assembly replaces the console
 * logger and the helper writes the run log from its tagged lines; with it off, the inherited class
 * handles the text and the helper just counts warnings and errors. `FOutput.Start` has to come
 * before the first output, since it resets the counts and sets the mode, and `FOutput.Finish`
 * after the last, since it closes open groups. The counts are then sent as metrics.
 */
#include "PlugIns/DotNetFrameWork/MSBuild/MSBuildAction.h"

#include "Core/ActionBase/ValidationErrors.h"
#include "Core/Utils/Path.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Files/PathText.h"

#include <set>

namespace Quillax {

using enum TMSLogLevel;
using enum TQuoted;

void TMSBuildAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.msbuild.execute").ActionName("MSBuild Project").Help(2600, "Plugins/MSBuild.html");
    type.Property("BuildFile", &Self::BuildFile);
    type.Property("Properties", &Self::Properties);
    type.Property("LogLevel", &Self::LogLevel).Default(llNormal);
    type.Property("OutputToLog", &Self::OutputToLog);
    type.Property("Targets", &Self::Targets);
    type.Property("NoLogo", &Self::NoLogo).Default(true);
    type.Property("StructuredLogging", &Self::StructuredLogging).Default(true);
    type.Property("MaxCPUCount", &Self::MaxCPUCount).Default(0);
    type.Property("DesignTimeShowAllTargets", &Self::DesignTimeShowAllTargets);
    type.Property("DesignTimeShowAllProperties", &Self::DesignTimeShowAllProperties);
    type.Property("DisableNodeReuse", &Self::DisableNodeReuse).Default(true);
    type.Property("MSBuildVersion", &Self::MSBuildVersion).Default(TMSBuildVersion::vUnknown);
    type.Property("WorkingDirectory", &Self::WorkingDirectory);
}

// A framework version of "v3.5" gives `v35`, and a name that the locator does not know gives `v4`,
// so the version is no longer `vUnknown` after loading.
void TMSBuildAction::Loaded()
{
    Inherited::Loaded();
    if (MSBuildVersion == TMSBuildVersion::vUnknown)
        MSBuildVersion = TMSBuildLocator::GetMSBuildVersionFromName(GetSDKVersion());
}

QString TMSBuildAction::GetFormattedDescription() const
{
    return GetActionName() + " [ " + BuildFile + " ]";
}

QStringList TMSBuildAction::GetPropertyAlias() const
{
    return Inherited::GetPropertyAlias() + QStringList{"[Extra Command Line Parameters]",
                                                       "ExtraCmdLineParamsAtStart=Extra Params At Start",
                                                       "ExtraCmdLineParamsAtEnd=Extra Params At End", "[Logging]",
                                                       "LogProcessParameters=Log Process Parameters"};
}

// Under structured logging the parameters are logged only at the diagnostic level, and only if the
// inherited setting asks for them. Without it the inherited answer stands alone.
bool TMSBuildAction::GetLogProcessParameters() const
{
    return Inherited::GetLogProcessParameters() && !(StructuredLogging && LogLevel != llDiagnostic);
}

QString TMSBuildAction::GetExecutable()
{
    const QString path = TMSBuildLocator::Locate(Architecture, MSBuildVersion);
    if (!path.isEmpty())
        LogInfo("Using : " + path);
    return path;
}

bool TMSBuildAction::GetCommandLine(TCommandLine& commandLine)
{
    static const char* const levels[] = {"/v:quiet", "/v:minimal", "/v:normal", "/v:detailed", "/v:diagnostic"};
    // The switch names below bring their own colon, so nothing may come between name and value:
    // "/m:" and "4" have to join as "/m:4".
    commandLine.DefValueSep = {};
    commandLine.AddArgument(levels[int(LogLevel)], {}, qtNone);
    if (DisableNodeReuse && ComesAfterV3())
        commandLine.AddArgument("/nr:false", {}, qtNone);
    if (!AddProperties(commandLine))
        return false;
    if (NoLogo)
        commandLine.AddArgument("/nologo", {}, qtNone);
    // Empty targets leave the switch out, and MSBuild then builds the project's default targets.
    QString targets;
    if (!TryExpandExpression("Targets", Targets, targets, false))
        return false;
    if (!targets.isEmpty())
        commandLine.AddArgument("/target:", targets.replace(";", "\";\""), qtDouble);
    if (StructuredLogging && !AddLoggers(commandLine))
        return false;
    QString project;
    if (!TryExpandExpression("Project File", BuildFile, project, true))
        return false;
    project = project.trimmed();
    // Tested on the expanded and trimmed text, since `BuildFile` itself may hold expressions.
    if (!FileExists(project)) {
        LogError("Project file does not exist : " + project);
        return false;
    }
    if (ComesAfterV3()) {
        // A count of 4 gives "/m:4". Zero gives a bare "/m", with which MSBuild uses up to as many
        // processes as there are processors.
        if (MaxCPUCount != 0)
            commandLine.AddArgument("/m:", QString::number(MaxCPUCount), qtDouble);
        else
            commandLine.AddArgument("/m", {}, qtNone);
    }
    commandLine.AddArgument({}, project, qtDouble);
    return true;
}

// Turns each usable line into a "/p:" argument. Names are compared in upper case, as MSBuild
// ignores their case: "Config=Debug" followed by "CONFIG=Release" passes just "/p:Config=Debug".
// The comparison uses the name before expansion, so two different expressions that expand to one
// name are both passed.
bool TMSBuildAction::AddProperties(TCommandLine& commandLine)
{
    QStringList shown;
    std::set<QString> seen;
    for (const QString& line : Properties) {
        // The first equals sign splits the line, so "Defines=A=1" has the name "Defines" and the
        // value "A=1". Without one, `left(-1)` returns the whole line as the name and the value is
        // empty.
        const qsizetype equals = line.indexOf(u'=');
        const QString name = line.left(equals);
        // The first line of a name gives the value; MSBuild would take the last.
        if (name.trimmed().isEmpty() || !seen.insert(name.toUpper()).second)
            continue;
        const TExpandedText expandedName = ExpandRequired("Property name " + name, name);
        const TExpandedText value =
            Expand("Value of " + expandedName.Value, equals < 0 ? QString() : line.mid(equals + 1));
        // One argument, whatever the value holds: quotes and a last backslash cannot end it or add switches.
        commandLine.AddArgument({}, "/p:" + expandedName.Value + '=' + value.Value, qtDouble);
        // The log gets the masked forms and the command line the real ones. Keep the two apart, or
        // hidden values would show in the run log.
        shown.append(expandedName.Masked + " : " + value.Masked);
    }
    if (StructuredLogging && !shown.isEmpty()) {
        const auto group =
            MessageGroup("Setting Project Properties", TMessageGroupType::gtActionProperties, TStatusTag::Information);
        for (const QString& property : shown)
            LogInfo(property);
    }
    return true;
}

// The logger's tagged lines share standard output with the console logger, so "/noconlog" turns
// the latter off to keep its text out of the protocol. At the quiet level a second logger from the
// same assembly is registered as well.
bool TMSBuildAction::AddLoggers(TCommandLine& commandLine)
{
    const QString assembly =
        TPathUtils::GetAppPath() + TJQMSBuildStructuredOutputHelper::GetLoggerAssembly(MSBuildVersion);
    commandLine.AddArgument("/logger:", "QuellbrookLogger,\"" + assembly + '"', qtNone);
    if (LogLevel == llQuiet)
        commandLine.AddArgument("/logger:", "NullLogger,\"" + assembly + '"', qtNone);
    commandLine.AddArgument("/noconlog", {}, qtNone);
    return true;
}

// Resets the helper before the process prints anything, so that a repeated run does not add to the
// counts of the one before.
bool TMSBuildAction::AfterGetCommandLine()
{
    FOutput.Start(StructuredLogging);
    return Inherited::AfterGetCommandLine();
}

// A working directory that is set wins. Otherwise the project's folder is used:
// "D:\Src\App\App.sln" gives "D:\Src\App\". If the project expression cannot be expanded, the
// result is empty.
QString TMSBuildAction::GetStartingDir(const QString&)
{
    if (!WorkingDirectory.trimmed().isEmpty())
        return ExpandExpression(WorkingDirectory.trimmed());
    QString project;
    if (!TryExpandExpression("Project File", BuildFile, project, true))
        return {};
    const QString folder = IncludeTrailingPathDelimiter(ExtractFilePath(ExpandFileName(project.trimmed())));
    LogInfo("Working Folder : " + folder);
    return folder;
}

// In structured mode the inherited handler is skipped, because the helper logs the lines itself
// and they would appear twice. In console mode the helper only counts. One carriage return is cut
// from a line's end, so Windows line ends do not reach the log text.
void TMSBuildAction::OnStdOutData(IProcess& process, const QString& text)
{
    if (!StructuredLogging)
        Inherited::OnStdOutData(process, text);
    for (const QString& line : text.split(u'\n'))
        FOutput.ProcessLine(line.endsWith(u'\r') ? line.chopped(1) : line);
}

void TMSBuildAction::OnStdErrData(IProcess& process, const QString& text)
{
    OnStdOutData(process, text);
}

// Groups are closed first, so that whatever the inherited call logs does not land inside a build
// group left open. The later `Finish` calls in `OnSuccess` and `OnFailure` find nothing more to
// close.
bool TMSBuildAction::InterpretResult(int exitCode)
{
    FOutput.Finish();
    const bool succeeded = Inherited::InterpretResult(exitCode);
    SendMetricInt("Compiler", "Warnings", FOutput.Warnings(), false);
    SendMetricInt("Compiler", "Errors", FOutput.Errors(), false);
    return succeeded;
}

void TMSBuildAction::OnSuccess(int exitCode)
{
    FOutput.Finish();
    Inherited::OnSuccess(exitCode);
}

void TMSBuildAction::OnFailure(int exitCode)
{
    FOutput.Finish();
    if (!StructuredLogging)
        Inherited::OnFailure(exitCode);
}

// The project file is checked even if the inherited part fails, so both problems are reported
// together.
bool TMSBuildAction::Validate(TJQActionValidationError& errors)
{
    bool isValid = Inherited::Validate(errors);
    return errors.Check(!BuildFile.isEmpty(), "Project File", "Project file has not been set") && isValid;
}

} // namespace Quillax
