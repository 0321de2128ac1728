/*
 * Compiles a Visual Studio C# project by translating its XML attributes into the properties that
 * the C# base class writes as switches. GetCommandLine loads the project first, and the two Load
 * methods fill the properties from the settings and configuration nodes. Only then does the
 * inherited GetCommandLine write the response file, so it sees the project's values. Compact
 * Framework projects, told by their extension, get two further switches on the command line
 * itself.
 */
#include "PlugIns/DotNetFrameWork/Compilers/CSProjCompilerAction.h"

#include "Core/ActionBase/ValidationErrors.h"
#include "Platform/Files/PathText.h"
#include "Platform/Files/TextFile.h"

#include <QRegularExpression>

namespace Quillax {

using enum TDotNetTarget;

void TJQCSProjCompilerAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.dotnet.csproj")
        .ActionName("Microsoft C# Project Compiler")
        .Help(2520, "Plugins/CSharpProjectCompiler.html");
    // The base classes describe these properties as public; a concrete action publishes the ones
    // it offers. The compiler options are left out because the project file supplies them.
    for (const char* name : {"ProjectFile", "ConfigName", "LibLocations", "CFResGen", "CopyConfigFiles", "SDKPath"})
        type.Publish(name);
}

void TJQCSProjCompilerAction::AddActionScripts()
{
    Inherited::AddActionScripts();
    // The name and parameters must match what ResolveProjReferenceEvent passes in the base class,
    // which reads the "var" parameter back as the result.
    AddScript("OnResolveProjectReference", "Action, AssemblyName, var ResolvedAssemblyFilePath");
}

QString TJQCSProjCompilerAction::GetCompilerTypeInProjectFile(const QString& projectFile) const
{
    return projectFile.toLower().endsWith(".csdproj") ? u"ECSHARP"_s : u"CSHARP"_s;
}

void TJQCSProjCompilerAction::LoadSettingsFromProjFile(const TXmlNode& settings)
{
    Icon = SlashPath(settings.Attribute(u"ApplicationIcon"));
    OutputFile = settings.Attribute(u"AssemblyName");
    RootNameSpace = settings.Attribute(u"RootNamespace");
    MainClass = settings.Attribute(u"StartupObject");
    const QString type = settings.Attribute(u"OutputType");
    const std::pair<const char*, TDotNetTarget> targets[] = {
        {"Library", Lib}, {"Exe", Exe}, {"Module", Module}, {"WinExe", WindowsExe}};
    // Case is ignored here, so "winexe" also selects WindowsExe; an unknown type leaves Target
    // unchanged.
    for (const auto& [name, target] : targets)
        if (type.compare(name, Qt::CaseInsensitive) == 0)
            Target = target;
}

void TJQCSProjCompilerAction::LoadConfigCompilerOptionsFromProjFile(const TXmlNode& config)
{
    CompileUnsafe = IsOn(config, u"AllowUnsafeBlocks");
    BaseAddress = config.Attribute(u"BaseAddress");
    Checked = IsOn(config, u"CheckForOverflowUnderflow");
    Defines = config.Attribute(u"DefineConstants");
    DocFile = SlashPath(config.Attribute(u"DocumentationFile"));
    Debug = IsOn(config, u"DebugSymbols") ? TDotNetDebugOptions::DebugFull : TDotNetDebugOptions::DebugOff;
    const QString align = config.Attribute(u"FileAlignment");
    const char* const alignments[] = {"512", "1024", "2048", "4096", "8192"};
    FileAlign = TCSharpFileAlign::faDefault;
    // The enum has faDefault in front of the sizes, hence the shift by one: "2048" is at index 2
    // and becomes 3, fa2048. Any other text keeps faDefault, for which no switch is written.
    for (int index = 0; index < 5; ++index)
        if (align == alignments[index])
            FileAlign = TCSharpFileAlign(index + 1);
    Incremental = IsOn(config, u"IncrementalBuild");
    NoSTDLib = IsOn(config, u"NoStdLib") || IsCompactFramework();
    NoConfig = IsCompactFramework();
    SupressWarnings = config.Attribute(u"NoWarn");
    Optimize = IsOn(config, u"Optimize");
    WarnAsError = IsOn(config, u"TreatWarningsAsErrors");
    const int level = config.Attribute(u"WarningLevel").toInt();
    // An absent or non-numeric level reads as 0 and, like any level outside 1 to 4, becomes
    // WarnOff.
    WarningLevel = level >= 1 && level <= 4 ? TDotNetWarningLevels(level) : TDotNetWarningLevels::WarnOff;
}

// Scans for the first class declared after a namespace and gives its full name. "namespace
// Shop.Ui" followed by "public class Main : Form" gives "Shop.Ui.Main". When nothing is found it
// returns false and leaves `name` untouched.
bool TJQCSProjCompilerAction::DetectNameSpace(const QString& sourceFile, QString& name) const
{
    QString space;
    for (const TTextLine& line : SplitKeepingBreaks(ReadAllText(sourceFile))) {
        QString text = line.Text.trimmed();
        if (text.startsWith("//"))
            continue;
        // Tabs become spaces so that the searches below need to know one separator only.
        text.replace(u'\t', u' ');
        if (space.isEmpty() && text.contains("namespace")) {
            space = text.section(u' ', 1, 1, QString::SectionSkipEmpty);
            continue;
        }
        const qsizetype at = text.toLower().indexOf(" class ");
        if (space.isEmpty() || at < 0)
            continue;
        // Skips the seven characters of " class "; the name then ends at a space, a colon or a
        // brace, or at the end of the line.
        const QString rest = text.mid(at + 7).trimmed();
        const qsizetype end = rest.indexOf(QRegularExpression("[ :{]"));
        name = space + '.' + (end < 0 ? rest : rest.left(end));
        return true;
    }
    return false;
}

bool TJQCSProjCompilerAction::GetCommandLine(TCommandLine& commandLine)
{
    const bool loaded = LoadProjectForRun(*this, *this);
    if (IsCompactFramework()) {
        // The compiler does not accept /noconfig from a response file, so these go on the command
        // line.
        commandLine.AddArgument("/noconfig", {}, TQuoted::qtDouble);
        commandLine.AddArgument("/nostdlib", {}, TQuoted::qtDouble);
    }
    return loaded && Inherited::GetCommandLine(commandLine);
}

bool TJQCSProjCompilerAction::Validate(TJQActionValidationError& errors)
{
    return ValidateProjectCompiler(*this, errors);
}

} // namespace Quillax
