/*
 * Lets Visual Studio 2002/2003 projects drive the VB.NET and J# compilers. GetCommandLine first
 * has the project loaded, during which the loader works through the IProjectLanguage methods to
 * copy project attributes into the action's option fields. The inherited command line code then
 * runs on those fields as if they had been set by hand. Settings have to be read before
 * DetectNameSpace is used, because it prefixes the root namespace found there.
 */
#include "PlugIns/DotNetFrameWork/Compilers/VBProjCompilerAction.h"

#include "Platform/Files/PathText.h"
#include "Platform/Files/TextFile.h"

namespace Quillax {

using enum TDotNetTarget;

namespace {

// Matches the project's OutputType in any case, so "winexe" gives WindowsExe. An unknown or
// missing type leaves the target as it was.
void ReadTarget(const TXmlNode& settings, TDotNetTarget& target)
{
    const QString type = settings.Attribute(u"OutputType");
    const std::pair<const char*, TDotNetTarget> targets[] = {
        {"Library", Lib}, {"Exe", Exe}, {"Module", Module}, {"WinExe", WindowsExe}};
    for (const auto& [name, value] : targets)
        if (type.compare(name, Qt::CaseInsensitive) == 0)
            target = value;
}

/// Adds or sets "name=True" in a comma-separated list of definitions.
void Define(QString& defines, const QString& name)
{
    // An existing entry is dropped before the new one is appended, so a name never appears twice:
    // "DEBUG=False,X=1" with DEBUG becomes "X=1,DEBUG=True". A bare "DEBUG" is replaced too, and
    // an empty list gives just "DEBUG=True".
    QStringList items = defines.split(u',', Qt::SkipEmptyParts);
    items.removeIf([&name](const QString& item) { return item.section(u'=', 0, 0).trimmed() == name; });
    items.append(name + "=True");
    defines = items.join(u',');
}

/// The first word of a text, up to a blank, tab, ":" or "(".
QString FirstWord(const QString& text)
{
    const QString trimmed = text.trimmed();
    qsizetype end = 0;
    while (end < trimmed.size() && !trimmed[end].isSpace() && trimmed[end] != u':' && trimmed[end] != u'(')
        ++end;
    // "Form1 : Inherits Form" gives "Form1" and "Box(Of T)" gives "Box". Dots do not end the word,
    // so "Data.Forms" stays whole, and a blank text gives an empty word.
    return trimmed.left(end);
}

} // namespace

void TJQVBProjCompilerAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.vb.net.project")
        .ActionName("Microsoft VB.Net Project Compiler")
        .Keywords("Visual Basic")
        .Help(2540, "Plugins/VBDotNetProjectCompiler.html");
    // Only what locates and surrounds the project is published, since the compiler options
    // themselves are read from the project file.
    for (const char* name : {"ProjectFile", "ConfigName", "CFResGen", "LibLocations", "SDKPath", "CopyConfigFiles"})
        type.Publish(name);
}

void TJQVBProjCompilerAction::AddActionScripts()
{
    Inherited::AddActionScripts();
    // The last script parameter is marked var, so a handler can hand a path back through it.
    AddScript("OnResolveProjectReference", "Action, AssemblyName, var ResolvedAssemblyFilePath");
}

QString TJQVBProjCompilerAction::GetCompilerTypeInProjectFile(const QString& projectFile) const
{
    // The extension test ignores case and has to agree with IsCompactFramework, or a device
    // project would be searched under the wrong element.
    return projectFile.toLower().endsWith(".vbdproj") ? u"EVisualBasic"_s : u"VisualBasic"_s;
}

void TJQVBProjCompilerAction::LoadSettingsFromProjFile(const TXmlNode& settings)
{
    KeyContainer = settings.Attribute(u"AssemblyKeyContainerName");
    Icon = SlashPath(settings.Attribute(u"ApplicationIcon"));
    OutputFile = settings.Attribute(u"AssemblyName");
    ReadTarget(settings, Target);
    // IsOn accepts both spellings found in these projects, "True" as well as "On", in any case.
    DelaySign = IsOn(settings, u"DelaySign");
    OptionCompare = settings.Attribute(u"OptionCompare") == "Binary" ? TVBDotNetOptionCompare::OptCompareBinary
                                                                     : TVBDotNetOptionCompare::OptCompareText;
    OptionExplicit = IsOn(settings, u"OptionExplicit");
    OptionStrict = IsOn(settings, u"OptionStrict");
    // Used twice later: as the /rootnamespace switch and as the prefix in DetectNameSpace.
    RootNameSpace = settings.Attribute(u"RootNamespace");
    MainClass = settings.Attribute(u"StartupObject");
}

void TJQVBProjCompilerAction::LoadConfigCompilerOptionsFromProjFile(const TXmlNode& config)
{
    BaseAddress = config.Attribute(u"BaseAddress");
    // The project's own constants must be assigned before DEBUG and TRACE are merged in, since
    // this assignment replaces the whole list.
    Defines = config.Attribute(u"DefineConstants");
    if (IsOn(config, u"DefineDebug"))
        Define(Defines, "DEBUG");
    if (IsOn(config, u"DefineTrace"))
        Define(Defines, "TRACE");
    Debug = IsOn(config, u"DebugSymbols") ? TDotNetDebugOptions::DebugFull : TDotNetDebugOptions::DebugOff;
    SupressWarnings = config.Attribute(u"NoWarn");
    Optimize = IsOn(config, u"Optimize");
    WarnAsError = IsOn(config, u"TreatWarningsAsErrors");
    RemoveIntChecks = IsOn(config, u"RemoveIntegerChecks");
}

bool TJQVBProjCompilerAction::LoadCompilerOtherSettings(const TXmlNode& root)
{
    QStringList imports;
    // The path starts at the compiler element, so a ".vbdproj" is searched under
    // "EVisualBasic/Build/Imports/Import".
    for (const TXmlNode& import : root.SelectNodes(GetCompilerTypeInProjectFile(ProjectFile) + "/Build/Imports/Import"))
        imports.append(import.Attribute(u"Namespace"));
    Imports = imports.join(u',');
    return !imports.isEmpty();
}

// Scans the source line by line and stops at the first class. With root namespace "App", the lines
// "Namespace Data" and "Public Class Form1" give "App.Data.Form1"; without a root namespace the
// result is "Data.Form1". The return value tells whether a class was found, so the name is of use
// only when it is true.
bool TJQVBProjCompilerAction::DetectNameSpace(const QString& sourceFile, QString& name) const
{
    QString space, found;
    bool isFound = false;
    for (const TTextLine& line : SplitKeepingBreaks(ReadAllText(sourceFile))) {
        const QString text = line.Text.trimmed();
        // A commented-out class or namespace must not be taken for the real one.
        if (text.startsWith(u'\''))
            continue;
        const QString lower = text.toLower();
        if (lower.startsWith("namespace")) {
            // Nine is the length of "namespace"; the name is cut from the original text to keep
            // its case.
            space = FirstWord(text.mid(9));
            continue;
        }
        // Blanks are required on both sides, so a trimmed "End Class" does not match. The seven
        // skipped below are the length of " class ".
        if (const qsizetype at = lower.indexOf(" class "); at >= 0) {
            const QString type = FirstWord(text.mid(at + 7));
            found = space.isEmpty() ? type : space + '.' + type;
            isFound = true;
            break;
        }
    }
    name = RootNameSpace.isEmpty() ? found : RootNameSpace + '.' + found;
    return isFound;
}

bool TJQVBProjCompilerAction::GetCommandLine(TCommandLine& commandLine)
{
    // The action passes itself twice, as the options to fill and as the language that reads them.
    // Loading comes first because the inherited step needs the filled fields.
    const bool loaded = LoadProjectForRun(*this, *this);
    if (IsCompactFramework())
        commandLine.AddArgument("/netcf", {}, TQuoted::qtDouble);
    return loaded && Inherited::GetCommandLine(commandLine);
}

void TJQJSProjCompilerAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.dotnet.jsharp.proj")
        .ActionName("Microsoft J# Project Compiler")
        .Help(2560, "Plugins/JSharpProjectCompiler.html");
    for (const char* name : {"ProjectFile", "ConfigName", "CFResGen", "LibLocations", "CopyConfigFiles"})
        type.Publish(name);
}

void TJQJSProjCompilerAction::LoadSettingsFromProjFile(const TXmlNode& settings)
{
    OutputFile = settings.Attribute(u"AssemblyName");
    ReadTarget(settings, Target);
    // Kept apart from the compiler options, as only DetectNameSpace reads it.
    FProjectRootNamespace = settings.Attribute(u"RootNamespace");
}

void TJQJSProjCompilerAction::LoadConfigCompilerOptionsFromProjFile(const TXmlNode& config)
{
    BaseAddress = config.Attribute(u"BaseAddress");
    Defines = config.Attribute(u"DefineConstants");
    Debug = IsOn(config, u"DebugSymbols") ? TDotNetDebugOptions::DebugFull : TDotNetDebugOptions::DebugOff;
    SupressWarnings = config.Attribute(u"NoWarn");
    Optimize = IsOn(config, u"Optimize");
    WarnAsError = IsOn(config, u"TreatWarningsAsErrors");
    const int level = config.Attribute(u"WarningLevel").toInt();
    // Levels 1 to 4 are cast straight to the enumeration. A missing or non-numeric attribute
    // converts to 0 and, like 5, gives WarnOff.
    WarningLevel = level >= 1 && level <= 4 ? TDotNetWarningLevels(level) : TDotNetWarningLevels::WarnOff;
    FAdditionalOptions = config.Attribute(u"AdditionalOptions");
}

bool TJQJSProjCompilerAction::DetectNameSpace(const QString& sourceFile, QString& name) const
{
    QString type;
    bool isFound = false;
    for (const TTextLine& line : SplitKeepingBreaks(ReadAllText(sourceFile))) {
        const QString text = line.Text.trimmed();
        if (text.startsWith("//") || !text.contains("public class "))
            continue;
        // Blank-separated words count from 0, so "public class Form1 extends Form" gives "Form1";
        // repeated blanks are skipped.
        type = text.section(u' ', 2, 2, QString::SectionSkipEmpty);
        isFound = true;
        break;
    }
    name = FProjectRootNamespace + '.' + type;
    return isFound;
}

bool TJQJSProjCompilerAction::GetCommandLine(TCommandLine& commandLine)
{
    // A project that fails to load ends the run here, before any inherited command line work.
    return LoadProjectForRun(*this, *this) && Inherited::GetCommandLine(commandLine);
}

bool TJQJSProjCompilerAction::GenerateResponseFile(const QString& projectDir, QStringList& lines)
{
    // The project's extra options go in unchanged as a single line, ahead of the inherited ones.
    if (!FAdditionalOptions.isEmpty())
        lines.append(FAdditionalOptions);
    return Inherited::GenerateResponseFile(projectDir, lines);
}

} // namespace Quillax
