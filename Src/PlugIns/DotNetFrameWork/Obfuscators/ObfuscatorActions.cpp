#include "PlugIns/DotNetFrameWork/Obfuscators/ObfuscatorActions.h"

#include "Core/ActionBase/ValidationErrors.h"
#include "Core/Utils/Strings.h"
#include "Platform/Files/FileOperations.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Files/PathText.h"
#include "Platform/Text/Format.h"

namespace Quillax {

using enum TQuoted;

namespace {

QString Hex(int code)
{
    return QString("%1").arg(unsigned(code), 8, 16, QChar(u'0')).toUpper();
}

/// Double quotes only around a value that holds a blank.
QString QuotedIfBlank(const QString& text)
{
    return DoubleQuoteString(text, true);
}

} // namespace

// ----- Dotfuscator

void TJQDotfuscatorAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.dotfuscator.execute").ActionName("Dotfuscator").Help(3830, "Plugins/Dotfuscator.html");
    type.Property("InvestigateOnly", &Self::InvestigateOnly)
        .Help("If activated, Dotfuscator runs without writing anything to the output. For testing only");
    type.Property("Properties", &Self::Properties)
        .Help("List of additional properties need\u00e9d to configure the configuration file. Optional");
    type.Property("ConfigurationFile", &Self::ConfigurationFile)
        .Help("THe file containing the configuration for the obfuscation. This file should be created in the "
              "Dotfuscator GUI. Required");
    type.Property("Verbosity", &Self::Verbosity)
        .Default(TJQDotfuscatorVerbosity::dvNormal)
        .Help("Sets the analysis report level.");
    type.Property("ShowDotfuscatorWindow", &Self::ShowDotfuscatorWindow)
        .Help("Show Dotfuscator window, useful for community edition as it pops up a dialog");
}

TJQDotfuscatorAction::TJQDotfuscatorAction()
{
    LiveCapture = true;
    RedirectStdErr = true;
}

QStringList TJQDotfuscatorAction::GetPropertyAlias() const
{
    return Inherited::GetPropertyAlias() +
           QStringList{"[Dotfuscator]",         "InvestigateOnly=Investigate Only",
                       "Properties=Properties", "ConfigurationFile=Configuration File",
                       "Verbosity=Verbosity",   "ShowDotfuscatorWindow=Show Dotfuscator Window"};
}

QString TJQDotfuscatorAction::GetCopyRight() const
{
    return Inherited::GetCopyRight() + CRLF + "Dotfuscator action contributed to the .NET tool set.";
}

bool TJQDotfuscatorAction::Validate(TJQActionValidationError& errors)
{
    bool isValid = true;
    const auto options = DotfuscatorOptions();
    if (!options || options->DotfuscatorExe.isEmpty()) {
        errors.AddError("Dotfuscation Option", "Dotfuscator Executable path not set", options.get());
        isValid = false;
    }
    return errors.Check(!ConfigurationFile.isEmpty(), "Configuration File", "Configuration file is not set") && isValid;
}

QString TJQDotfuscatorAction::GetExecutable()
{
    const auto options = DotfuscatorOptions();
    return options ? options->DotfuscatorExe : QString();
}

QString TJQDotfuscatorAction::GetStartingDir(const QString&)
{
    QString file;
    return TryExpandExpression("Configuration File", ConfigurationFile, file, true) ? ExtractFilePath(file) : QString();
}

bool TJQDotfuscatorAction::GetCommandLine(TCommandLine& commandLine)
{
    HideWindow = !ShowDotfuscatorWindow;
    if (Verbosity == TJQDotfuscatorVerbosity::dvQuiet)
        commandLine.AddArgument("/q", {}, qtNone);
    else if (Verbosity == TJQDotfuscatorVerbosity::dvVerbose)
        commandLine.AddArgument("/v", {}, qtNone);
    if (InvestigateOnly)
        commandLine.AddArgument("/i", {}, qtNone);
    QStringList pieces;
    for (const QString& line : Properties) {
        if (line.size() <= 2)
            continue;
        const QString name = ExpandExpression(line.section(u'=', 0, 0));
        const QString value = ExpandExpression(line.section(u'=', 1));
        pieces.append(name + '=' + (value.contains(u' ') ? '"' + value + '"' : value));
    }
    if (!pieces.isEmpty())
        commandLine.AddArgument("/p=" + pieces.join(u','), {}, qtNone);
    QString file;
    if (!TryExpandExpression("Configuration File", ConfigurationFile, file, true))
        return false;
    if (!FileExists(file)) {
        LogError("Error: Configuration file does not exists or not specified");
        return false;
    }
    commandLine.AddArgument({}, file, qtDouble);
    if (Verbosity != TJQDotfuscatorVerbosity::dvQuiet)
        LogInfo("Using commandline: " + commandLine.GetAsLogString());
    return true;
}

bool TJQDotfuscatorAction::InterpretResult(int exitCode)
{
    if (exitCode != 0) {
        LogError("Return value is: $" + Hex(exitCode));
        return false;
    }
    Succeed(Verbosity == TJQDotfuscatorVerbosity::dvQuiet ? u"Done"_s : "Return value is: $" + Hex(exitCode));
    return true;
}

// ----- Demeanor

void TJQDemeanorAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.demeanor.execute").ActionName("Demeanor").Help(3840, "Plugins/Demeanor.html");
    type.Property("AssemblyName", &Self::AssemblyName).Help("Filename of the assembly to obfuscate.");
    type.Property("ObfuscateAll", &Self::ObfuscateAll)
        .Help("Obfuscate as many symbols as possible ignoring the visibility of the type.");
    type.Property("CompilerControlled", &Self::CompilerControlled)
        .Help("Requests to change the accessibility of obfuscated methods and fields to compiler-controlled (a.k.a. "
              "privatescope) accessibility.");
    type.Property("Exclude", &Self::Exclude).Help("Do not obfuscate the specified types or members");
    type.Property("InSitu", &Self::InSitu)
        .Help("Obfuscate the metadata in situ and leave the rest of the portable-executable (PE) file untouched");
    type.Property("OutputFolder", &Self::OutputFolder)
        .Help("Directory in which to place the obfuscated assembly. The directory cannot be the same as the directory "
              "containing the input assembly.");
    type.Property("Naming", &Self::Naming)
        .Default(TDemeanorNamingOption::dnoName)
        .Help("Forces obfuscation to use either alphabetic Latin characters, numbers or Unicode code points as the "
              "obfuscated names.");
    type.Property("ReportFile", &Self::ReportFile)
        .Help("Creates an XML-based obfuscation report file in the output directory.");
    type.Property("ObfuscateCategories", &Self::ObfuscateCategories)
        .Help("These diagnostic options allow you to disable all obfuscation of the specified category of types or "
              "members.");
    type.Property("ForceParameters", &Self::ForceParameters)
        .Help("Forces all parameter names to be obfuscated, for obfuscated and unobfuscated methods.");
    type.Property("RegularExpressions", &Self::RegularExpressions)
        .Help("Do not obfuscate types and members that match the specified regular expressions.");
    type.Property("Verbose", &Self::Verbose).Help("Display obfuscation statistics to the console.");
    type.Property("IsEnterprise", &Self::IsEnterprise)
        .Hidden()
        .Help("Specifies whether the Personal or the Enterprise Edition is installed. Some options are only supported "
              "in the Enterpise Edition.");
    type.Property("EnterpriseAssemblyName", &Self::EnterpriseAssemblyName).Hidden();
    type.Property("EnterpriseExcludeAssemblyName", &Self::EnterpriseExcludeAssemblyName).Hidden();
    type.Property("EnterpriseApplication", &Self::EnterpriseApplication).Hidden();
    type.Property("EnterpriseConfigFile", &Self::EnterpriseConfigFile).Hidden();
    type.Property("EnterpriseEncryptStrings", &Self::EnterpriseEncryptStrings).Hidden();
    type.Property("EnterpriseNoSerializable", &Self::EnterpriseNoSerializable).Hidden();
    type.Property("EnterpriseSatelliteAssemblies", &Self::EnterpriseSatelliteAssemblies).Hidden();
}

TJQDemeanorAction::TJQDemeanorAction() : ObfuscateCategories(TDemeanorCategories::All()) {}

QStringList TJQDemeanorAction::GetPropertyAlias() const
{
    return Inherited::GetPropertyAlias() + QStringList{"[Demeanor (All Versions)]",
                                                       "AssemblyName=Assembly Name",
                                                       "ObfuscateAll=Obfuscate All",
                                                       "CompilerControlled=Compiler Controlled Obfuscation",
                                                       "Exclude=Exclude",
                                                       "InSitu=Obfuscate In Situ",
                                                       "OutputFolder=Output Folder",
                                                       "Naming=Naming",
                                                       "ReportFile=Report File",
                                                       "ObfuscateCategories=Obfuscate Elements",
                                                       "ForceParameters=Force Parameters",
                                                       "RegularExpressions=Regular Expressions",
                                                       "Verbose=Verbose Output",
                                                       "IsEnterprise=Is Enterprise",
                                                       "[Demeanor (Enterprise Only)]",
                                                       "EnterpriseAssemblyName=Assembly Name",
                                                       "EnterpriseExcludeAssemblyName=Exclude Assembly Name",
                                                       "EnterpriseApplication=Obfuscate Application",
                                                       "EnterpriseConfigFile=Configuration File",
                                                       "EnterpriseEncryptStrings=Encrypt Strings",
                                                       "EnterpriseNoSerializable=No Serializable",
                                                       "EnterpriseSatelliteAssemblies=Satellite Assemblies"};
}

QString TJQDemeanorAction::GetCopyRight() const
{
    return Inherited::GetCopyRight() + CRLF + "Demeanor action contributed to the .NET tool set.";
}

bool TJQDemeanorAction::Validate(TJQActionValidationError& errors)
{
    bool isValid = Inherited::Validate(errors);
    const auto options = DemeanorOptions();
    if (!options || !FileExists(options->DemeanorExe)) {
        errors.AddError("Demeanor Options", "Path to demeanor.exe not specified or not found", options.get());
        isValid = false;
    }
    return errors.Check(!AssemblyName.isEmpty(), "Assembly Name", "Assembly name has not been set") && isValid;
}

QString TJQDemeanorAction::GetExecutable()
{
    const auto options = DemeanorOptions();
    return options ? options->DemeanorExe : QString();
}

bool TJQDemeanorAction::GetCommandLine(TCommandLine& commandLine)
{
    const std::pair<bool, const char*> flags[] = {
        {ObfuscateAll, "/all"}, {CompilerControlled, "/cc"}, {InSitu, "/insitu"}, {Verbose, "/v"}};
    for (const auto& [isSet, flag] : flags)
        if (isSet)
            commandLine.AddArgument(flag, {}, qtNone);
    if (!Exclude.IsEmpty())
        commandLine.AddArgument("/x:" + Exclude.CommaText(), {}, qtNone);
    for (const QString& expression : RegularExpressions)
        commandLine.AddArgument("/xr:" + expression, {}, qtNone);
    static const char* const namings[] = {"/names:alpha", "/names:numeric", "/names:unicode"};
    commandLine.AddArgument(namings[int(Naming)], {}, qtNone);
    if (!OutputFolder.isEmpty()) {
        const QString folder = ExpandExpression(OutputFolder);
        ForceDirectories(folder);
        commandLine.AddArgument("/out:" + QuotedIfBlank(folder), {}, qtNone);
    }
    if (!ReportFile.isEmpty()) {
        const QString file = ExpandExpression(ReportFile);
        if (const QString folder = ExtractFilePath(file); !folder.isEmpty())
            ForceDirectories(folder);
        commandLine.AddArgument("/report:" + QuotedIfBlank(file), {}, qtNone);
    }
    static const char* const categories[] = {"/noEnumerations", "/noEvents",     "/noFields", "/noMethods",
                                             "/noParameters",   "/noProperties", "/noTypes",  "/noResources"};
    for (int index = 0; index < 8; ++index)
        if (!ObfuscateCategories.Contains(TDemeanorCategory(index)))
            commandLine.AddArgument(categories[index], {}, qtNone);
    if (ForceParameters)
        commandLine.AddArgument("/forceparameters", {}, qtNone);
    commandLine.AddArgument({}, ExpandExpression(AssemblyName), qtDouble);
    if (Verbose)
        LogInfo("Using commandline: " + commandLine.GetAsLogString());
    return true;
}

bool TJQDemeanorAction::InterpretResult(int exitCode)
{
    if (exitCode == 0)
        return true;
    LogError("ReturnValue is $" + Hex(exitCode));
    return false;
}

// ----- XenoCode

void TJQXenoCodeAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.xenocode.execute").ActionName("XenoCode").Help(3850, "Plugins/XenoCode.html");
    type.Property("ConfigFile", &Self::ConfigFile);
    type.Property("OutputFolder", &Self::OutputFolder);
    type.Property("MapFile", &Self::MapFile);
    type.Property("MSIPath", &Self::MSIPath);
    type.Property("PathPrefix", &Self::PathPrefix);
    type.Property("PathReplacement", &Self::PathReplacement);
    type.Property("Watermarks", &Self::Watermarks);
    type.Property("Preset", &Self::Preset).Default(TXenoCodePreset::xcpUseDefault);
    type.Property("PassPhrase", &Self::PassPhrase).Secret();
    type.Property("EncryptStrings", &Self::EncryptStrings);
    type.Property("SuppressMarker", &Self::SuppressMarker);
    type.Property("XenoCodeVersion", &Self::XenoCodeVersion);
}

void TJQXenoCodeAction::AfterConstruction()
{
    Inherited::AfterConstruction();
    // Without its options the newest generation is the default, as the options' own detection falls back to.
    const auto options = XenoCodeOptions();
    XenoCodeVersion = options ? options->GetXenoCodeVersion() : TXenoCodeVersion::XenoCode2008;
}

QString TJQXenoCodeAction::GetCopyRight() const
{
    return Inherited::GetCopyRight() + CRLF + "XenoCode action contributed to the .NET tool set.";
}

bool TJQXenoCodeAction::Validate(TJQActionValidationError& errors)
{
    bool isValid = Inherited::Validate(errors);
    const auto options = XenoCodeOptions();
    if (GetExecutable().isEmpty()) {
        errors.AddError("XenoCode Option", "XenoCode Executable path not set", options.get());
        isValid = false;
    }
    isValid = errors.Check(!ConfigFile.isEmpty(), "Configuration File", "Configuration file is not set") && isValid;
    isValid = errors.Check(PathReplacement.isEmpty() || !PathPrefix.isEmpty(), "Path Prefix",
                           "You must specify a path prefix pattern if you specify a path replacement pattern") &&
              isValid;
    return errors.Check(PathPrefix.isEmpty() || !PathReplacement.isEmpty(), "Path Replacement",
                        "You must specify a path replacement pattern if you specify a path prefix pattern") &&
           isValid;
}

QString TJQXenoCodeAction::GetExecutable()
{
    const auto options = XenoCodeOptions();
    return options ? options->GetXenoCodeExe(XenoCodeVersion) : QString();
}

QString TJQXenoCodeAction::GetStartingDir(const QString&)
{
    QString file;
    return TryExpandExpression("Configuration File", ConfigFile, file, true) ? ExtractFilePath(file) : QString();
}

bool TJQXenoCodeAction::GetCommandLine(TCommandLine& commandLine)
{
    commandLine.DefValueSep = " ";
    const QString config = ExpandExpression(ConfigFile);
    if (!FileExists(config)) {
        LogError("Project/Configuration File not specified or not found. Unable to continue");
        return false;
    }
    commandLine.AddArgument({}, config, qtDouble);
    if (!AddOutputFolder(commandLine))
        return false;
    QString map;
    if (!MapFile.isEmpty()) {
        if (!TryExpandExpression("Map File", MapFile, map, false))
            return false;
        commandLine.AddArgument("/m", map, qtAutoDouble);
    }
    for (const QString& watermark : Watermarks)
        commandLine.AddArgument("/w", ExpandExpression(watermark, false), qtAutoDouble);
    if (!AddPreset(commandLine))
        return false;
    // The tool takes the pass phrase on its command line only; every log form masks it.
    if (!PassPhrase.isEmpty())
        commandLine.AddPasswordArgument("/passphrase", PassPhrase, qtDouble);
    if (EncryptStrings)
        commandLine.AddArgument("/allstrings", {}, qtNone);
    if (SuppressMarker)
        commandLine.AddArgument("/suppressmarker", {}, qtNone);
    QString msi;
    if (!TryExpandExpression("Path to source MSI", MSIPath, msi, false))
        return false;
    if (!msi.isEmpty())
        commandLine.AddArgument("/msi", msi, qtAutoDouble);
    if (!AddPathMap(commandLine))
        return false;
    if (PassPhrase.isEmpty())
        LogInfo("Using command-line: " + commandLine.GetAsLogString());
    return true;
}

bool TJQXenoCodeAction::AddOutputFolder(TCommandLine& commandLine)
{
    QString folder;
    if (!TryExpandExpression("Output directory", OutputFolder, folder, false))
        return false;
    if (folder.isEmpty())
        folder = ExtractFilePath(ExpandExpression(GetExecutable())) + "XenoCode";
    try {
        ForceDirectories(folder);
    } catch (const std::exception&) {
        LogError("Could not create output folder. Unable to continue.");
        return false;
    }
    if (XenoCodeVersion == TXenoCodeVersion::XenoCode2004)
        commandLine.AddArgument({}, folder, qtAutoDouble);
    else
        commandLine.AddArgument("/o", folder, qtAutoDouble);
    return true;
}

bool TJQXenoCodeAction::AddPreset(TCommandLine& commandLine)
{
    using enum TXenoCodePreset;
    const bool is2004 = XenoCodeVersion == TXenoCodeVersion::XenoCode2004;
    switch (Preset) {
    case xcpUseDefault:
        return true;
    case xcpAgressive:
        commandLine.AddArgument("/p", "aggr", qtDouble);
        return true;
    case xcpConservative:
        commandLine.AddArgument("/p", "cons", qtDouble);
        return true;
    case xcpNull:
        commandLine.AddArgument("/p", "null", qtDouble);
        return true;
    case xpcSize:
    case xpcMeta:
        if (is2004) {
            LogError(Preset == xpcSize ? "Size preset not applicable for XenoCode 2004"
                                       : "Meta preset not applicable for XenoCode 2004");
            return false;
        }
        commandLine.AddArgument("/p", Preset == xpcSize ? "size" : "meta", qtDouble);
        return true;
    }
    return true;
}

bool TJQXenoCodeAction::AddPathMap(TCommandLine& commandLine)
{
    QString prefix, replacement;
    if (!TryExpandExpression("Path Prefix Pattern", PathPrefix, prefix, false) ||
        !TryExpandExpression("Path replacement pattern", PathReplacement, replacement, false))
        return false;
    if (prefix.isEmpty() && replacement.isEmpty())
        return true;
    if (prefix.isEmpty() || replacement.isEmpty()) {
        LogError("You must specify both a path prefix pattern and a path replacement pattern (or neither)");
        return false;
    }
    commandLine.AddArgument("/pathmap", QuoteAs(prefix, qtDouble) + ' ' + QuoteAs(replacement, qtDouble), qtNone);
    return true;
}

bool TJQXenoCodeAction::InterpretResult(int exitCode)
{
    if (exitCode != 0) {
        LogError("Return value is: $" + Hex(exitCode));
        return false;
    }
    Succeed("Done");
    return true;
}

} // namespace Quillax
