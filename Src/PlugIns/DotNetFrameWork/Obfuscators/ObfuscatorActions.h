#pragma once

#include "Core/ActionBase/ExecuteBaseAction.h"
#include "PlugIns/DotNetFrameWork/Options/ToolOptions.h"

namespace Quillax {

QUILLAX_ENUM(TJQDotfuscatorVerbosity, dvQuiet, dvNormal, dvVerbose);

/// Runs Dotfuscator on a configuration file.
class TJQDotfuscatorAction : public TJQExecuteAbstractAction {
    QUILLAX_CLASS(TJQDotfuscatorAction, TJQExecuteAbstractAction);

public:
    TJQDotfuscatorAction();

    bool InvestigateOnly = false;
    TStrings Properties;
    QString ConfigurationFile;
    TJQDotfuscatorVerbosity Verbosity = TJQDotfuscatorVerbosity::dvNormal;
    bool ShowDotfuscatorWindow = false;

    QString GetFormattedDescription() const override { return GetActionName() + " [ " + ConfigurationFile + " ]"; }
    QStringList GetPropertyAlias() const override;
    QString GetCopyRight() const override;

protected:
    bool Validate(TJQActionValidationError& errors) override;
    QString GetExecutable() override;
    QString GetStartingDir(const QString& executable) override;
    bool GetCommandLine(TCommandLine& commandLine) override;
    bool InterpretResult(int exitCode) override;
};

QUILLAX_ENUM(TDemeanorNamingOption, dnoName, dnoNumeric, dnoUnicode);
QUILLAX_ENUM(TDemeanorCategory, dcEnumerations, dcEvents, dcFields, dcMethods, dcParameters, dcProperties, dcTypes,
             dcResources);
using TDemeanorCategories = TSet<TDemeanorCategory>;

/// Runs Demeanor on one assembly.
class TJQDemeanorAction : public TJQExecuteAbstractAction {
    QUILLAX_CLASS(TJQDemeanorAction, TJQExecuteAbstractAction);

public:
    TJQDemeanorAction();

    QString AssemblyName;
    bool ObfuscateAll = false;
    bool CompilerControlled = false;
    TStrings Exclude;
    bool InSitu = false;
    QString OutputFolder;
    TDemeanorNamingOption Naming = TDemeanorNamingOption::dnoName;
    QString ReportFile;
    TDemeanorCategories ObfuscateCategories;
    bool ForceParameters = false;
    TStrings RegularExpressions;
    bool Verbose = false;
    bool IsEnterprise = false; ///< The enterprise settings are stored only.
    QString EnterpriseAssemblyName;
    TStrings EnterpriseExcludeAssemblyName;
    bool EnterpriseApplication = false;
    QString EnterpriseConfigFile;
    bool EnterpriseEncryptStrings = false;
    bool EnterpriseNoSerializable = false;
    TStrings EnterpriseSatelliteAssemblies;

    QString GetFormattedDescription() const override { return GetActionName() + " [ " + AssemblyName + " ]"; }
    QStringList GetPropertyAlias() const override;
    QString GetCopyRight() const override;

protected:
    bool Validate(TJQActionValidationError& errors) override;
    QString GetExecutable() override;
    QString GetStartingDir(const QString&) override { return {}; }
    bool GetCommandLine(TCommandLine& commandLine) override;
    bool InterpretResult(int exitCode) override;
};

QUILLAX_ENUM(TXenoCodePreset, xcpUseDefault, xcpAgressive, xcpConservative, xcpNull, xpcSize, xpcMeta);

/// Runs the XenoCode tool of the chosen generation on a project or configuration file.
class TJQXenoCodeAction : public TJQExecuteAbstractAction {
    QUILLAX_CLASS(TJQXenoCodeAction, TJQExecuteAbstractAction);

public:
    QString ConfigFile;
    QString OutputFolder;
    QString MapFile;
    QString MSIPath;
    QString PathPrefix;
    QString PathReplacement;
    TStrings Watermarks;
    TXenoCodePreset Preset = TXenoCodePreset::xcpUseDefault;
    QString PassPhrase;
    bool EncryptStrings = false;
    bool SuppressMarker = false;
    TXenoCodeVersion XenoCodeVersion = TXenoCodeVersion::XenoCode2008;

    QString GetFormattedDescription() const override { return GetActionName() + " [ " + ConfigFile + " ]"; }
    QString GetCopyRight() const override;
    void AfterConstruction() override;

protected:
    bool Validate(TJQActionValidationError& errors) override;
    QString GetExecutable() override;
    QString GetStartingDir(const QString& executable) override;
    bool GetCommandLine(TCommandLine& commandLine) override;
    bool InterpretResult(int exitCode) override;

private:
    bool AddOutputFolder(TCommandLine& commandLine);
    bool AddPreset(TCommandLine& commandLine);
    bool AddPathMap(TCommandLine& commandLine);
};

} // namespace Quillax
