/*
 * Declares the MSBuild action: its stored settings and the overrides through which the base class
 * starts the process and hands back output and result. `StructuredLogging` is the main switch,
 * deciding on the loggers, the grouping of the log and how output is read. `MSBuildVersion`
 * selects the executable, the logger assembly and the switches that may be used.
 */
#pragma once

#include "PlugIns/DotNetFrameWork/Common/DotNetAction.h"
#include "PlugIns/DotNetFrameWork/MSBuild/MSBuildOutput.h"

namespace Quillax {

// `GetCommandLine` uses the position as an index into its verbosity table, so order and number of
// the values must match there.
QUILLAX_ENUM(TMSLogLevel, llQuiet, llMinimal, llNormal, llDetailed, llDiagnostic);

/// Runs "msbuild.exe" of a chosen version on a project or solution, through its console or the logger assembly.
class TMSBuildAction : public TJQDotNetAction {
    QUILLAX_CLASS(TMSBuildAction, TJQDotNetAction);

public:
    QString BuildFile;
    TStrings Properties; ///< "name=value" lines.
    TMSLogLevel LogLevel = TMSLogLevel::llNormal;
    bool OutputToLog = false; ///< Stored only.
    QString Targets;
    bool NoLogo = true;
    bool StructuredLogging = true;
    // Zero sets no limit; ignored for `v2` and `v3`.
    int MaxCPUCount = 0;
    bool DesignTimeShowAllTargets = false;
    bool DesignTimeShowAllProperties = false;
    bool DisableNodeReuse = true;
    TMSBuildVersion MSBuildVersion = TMSBuildVersion::vUnknown;
    // May hold expressions; when blank, the project's own folder is used.
    QString WorkingDirectory;

    TJQDotNetToolType GetDotNetToolType() const override { return TJQDotNetToolType::ttFramework; }
    QString GetDotNetTool() const override { return u"msbuild.exe"_s; }
    QString GetMinimumSDKVersion() const override { return u"v1.2"_s; }
    QString GetFormattedDescription() const override;
    QStringList GetPropertyAlias() const override;
    bool GetLogProcessParameters() const override;

    /// An action stored without a version takes that of its framework.
    void Loaded() override;

protected:
    QString GetExecutable() override;
    bool GetCommandLine(TCommandLine& commandLine) override;
    bool AfterGetCommandLine() override;
    QString GetStartingDir(const QString& executable) override;
    void OnStdOutData(IProcess& process, const QString& text) override;
    void OnStdErrData(IProcess& process, const QString& text) override;
    void OnFailure(int exitCode) override;
    void OnSuccess(int exitCode) override;
    // In structured mode the groups come from the logger's events instead.
    bool LogWithGroups() const override { return !StructuredLogging; }
    bool InterpretResult(int exitCode) override;
    bool Validate(TJQActionValidationError& errors) override;

private:
    // Compares positions in the enum, so `v35` is the first to pass; `vUnknown`, being last,
    // passes too.
    bool ComesAfterV3() const { return int(MSBuildVersion) > int(TMSBuildVersion::v3); }
    bool AddProperties(TCommandLine& commandLine);
    bool AddLoggers(TCommandLine& commandLine);

    // Holds a reference to this action and logs through it.
    TJQMSBuildStructuredOutputHelper FOutput{*this};
};

} // namespace Quillax
