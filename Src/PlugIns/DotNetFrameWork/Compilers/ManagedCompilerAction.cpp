/*
 * Runs a .NET compiler through a response file, which holds the switches, references, resources
 * and sources one per line. GetCommandLine expands the project folder, collects the lines through
 * the virtual GenerateResponseFile, writes them to "jqresp.rsp" and passes that file to the
 * compiler. A derived class puts its own switches in front and then calls the version here. While
 * the compiler runs, its output is split into lines and the derived class counts errors and
 * warnings, which are sent as metrics at the end. A lock on the response file is held from its
 * writing until the outcome is handled.
 */
#include "PlugIns/DotNetFrameWork/Compilers/ManagedCompilerAction.h"

#include "Core/Utils/Strings.h"
#include "Platform/Files/FileOperations.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Files/Folder.h"
#include "Platform/Files/PathText.h"
#include "Platform/Files/TextFile.h"

namespace Quillax {

using enum TDotNetTarget;
using enum TDotNetDebugOptions;

namespace {

const QString ResponseFileName = u"jqresp.rsp"_s;

/// Items of a list that may be separated by ";" and ",", trimmed, without the empty ones: a bare switch is an error.
QStringList ListItems(const QString& text, bool semicolons = true)
{
    // For example, "a.dll; ,b.dll" becomes "a.dll, ,b.dll" and gives two items.
    QString joined = text;
    if (semicolons)
        joined.replace(u';', u',');
    QStringList items;
    for (const QString& item : joined.split(u','))
        if (const QString trimmed = item.trimmed(); !trimmed.isEmpty())
            items.append(trimmed);
    return items;
}

} // namespace

QString ResponseQuote(const QString& text)
{
    return DoubleQuoteString(text, true);
}

// Works on its own copy of the path, so "..\lib\a.dll" comes back as "../lib/a.dll" and the
// caller's text is unchanged. Paths in Windows projects use backslashes, which are ordinary
// characters in a Unix file name.
QString SlashPath(QString path)
{
    path.replace(u'\\', u'/');
    return path;
}

void TJQManagedCompilerAction::Describe(TClassBuilder<Self>& type)
{
    type.Property("NoLogo", &Self::NoLogo).Public();
    type.Property("OutputInUTF8", &Self::OutputInUTF8).Public();
    type.Property("ConfigName", &Self::ConfigName).Public();
    type.Property("ProjectFile", &Self::ProjectFile).Public();
    type.Property("CFResGen", &Self::CFResGen).Public();
    type.Property("CopyConfigFiles", &Self::CopyConfigFiles).Public();
    type.Property("Optimize", &Self::Optimize).Public();
    type.Property("OutputFile", &Self::OutputFile).Public();
    type.Property("Target", &Self::Target).Default(Lib).Public();
    type.Property("Modules", &Self::Modules).Public();
    type.Property("LibLocations", &Self::LibLocations).Public();
    type.Property("References", &Self::References).Public();
    type.Property("Debug", &Self::Debug).Default(DebugFull).Public();
    type.Property("SupressWarnings", &Self::SupressWarnings).Public();
    type.Property("WarnAsError", &Self::WarnAsError).Public();
    type.Property("Defines", &Self::Defines).Public();
    type.Property("LinkResources", &Self::LinkResources).Public();
    type.Property("Resources", &Self::Resources).Public();
    type.Property("Icon", &Self::Icon).Public();
    type.Property("Win32Resources", &Self::Win32Resources).Public();
    type.Property("BaseAddress", &Self::BaseAddress).Public();
    type.Property("CodePage", &Self::CodePage).Public();
    type.Property("MainClass", &Self::MainClass).Public();
    type.Property("RecurseDir", &Self::RecurseDir).Public();
    type.Property("RecurseFiles", &Self::RecurseFiles).Public();
    type.Property("Files", &Self::Files).Public();
    type.Property("ProjectDir", &Self::ProjectDir).Public();
    type.Property("RootNameSpace", &Self::RootNameSpace).Public();
    type.Property("SDKPath", &Self::SDKPath).Public();
    type.Property("KeepResponseFile", &Self::KeepResponseFile)
        .Default(true)
        .Help("Leaves the compiler's response file \"jqresp.rsp\" in the project folder after the run");
}

TJQManagedCompilerAction::TJQManagedCompilerAction() = default;

void TJQManagedCompilerAction::AfterConstruction()
{
    Inherited::AfterConstruction();
    // ResetOptions is virtual, and a call from the constructor would not reach the derived
    // classes; from here their overrides run as well.
    ResetOptions();
    // ResetOptions leaves these two alone, so they get their starting values here and survive a
    // later reset.
    LibLocations.clear();
    KeepResponseFile = true;
}

// Clears what describes a single compilation. ProjectFile, ConfigName and LibLocations are not
// touched, so a reset does not lose which project to build. The last two lists are not described
// as properties, so this is where they are emptied.
void TJQManagedCompilerAction::ResetOptions()
{
    Optimize = false;
    OutputFile.clear();
    Target = Lib;
    Modules.clear();
    References.clear();
    Debug = DebugFull;
    SupressWarnings.clear();
    WarnAsError = false;
    Defines.clear();
    LinkResources.clear();
    Resources.clear();
    Icon.clear();
    Win32Resources.clear();
    BaseAddress.clear();
    CodePage.clear();
    MainClass.clear();
    RecurseDir.clear();
    RecurseFiles.clear();
    Files.clear();
    ProjectDir.clear();
    LicenseResources.clear();
    EmbeddedResources.clear();
}

// Gives the project folder with forward slashes and a closing delimiter, so callers can append a
// file name directly.
bool TJQManagedCompilerAction::ExpandProjectDir(QString& folder)
{
    if (!TryExpandExpression("Project Directory", ProjectDir, folder, true))
        return false;
    folder = IncludeTrailingPathDelimiter(SlashPath(folder));
    return true;
}

bool TJQManagedCompilerAction::ExpandPath(const QString& caption, const QString& text, QString& path, bool required)
{
    if (!TryExpandExpression(caption, text, path, required))
        return false;
    path = SlashPath(path);
    return true;
}

// Gives the spelling that a reference has on disk, looking in the framework folder first and then
// in LibLocations in their order. Where a folder holds "System.Xml.dll", the name "System.XML.dll"
// comes back as "System.Xml.dll". The result is a file name without its folder, and a name with no
// match comes back unchanged.
QString TJQManagedCompilerAction::FindFrameworkReference(const QString& name) const
{
    QStringList folders{GetFrameWorkPath()};
    for (const QString& location : LibLocations.split(u',', Qt::SkipEmptyParts))
        folders.append(SlashPath(location.trimmed()));
    for (const QString& folder : folders) {
        if (folder.isEmpty() || FileExists(IncludeTrailingPathDelimiter(folder) + name))
            continue;
        // mcs finds "System.Xml.dll" but not "System.XML.dll", a spelling that Windows projects often have.
        if (const auto opened = TFolder::Open(folder))
            for (const TFolderEntry& entry : opened->Entries())
                if (entry.Name.compare(name, Qt::CaseInsensitive) == 0)
                    return entry.Name;
    }
    return name;
}

QString TJQManagedCompilerAction::ResolveProjReferenceEvent(const QString& assemblyName)
{
    // The result parameter starts as the assembly name, so a script that does not set it, and a
    // run that does not succeed, both give the name back.
    const TScriptRun run = RunScriptEvent("OnResolveProjectReference",
                                          {{"AssemblyName", assemblyName}, {"ResolvedAssemblyFilePath", assemblyName}});
    return run.Succeeded() ? run["ResolvedAssemblyFilePath"].ToString() : assemblyName;
}

// Finds resgen.exe in the SDK of the chosen framework version. An empty result means failure, and
// the reason has been logged: either the framework is not detected or its SDK is not.
QString TJQManagedCompilerAction::GetResgenPath()
{
    const QString version = GetSDKVersion();
    const auto frameWork = DotNetFrameWorkInfoService()->GetFrameWorkByVersion(version);
    if (!frameWork) {
        LogError(".NET Framework Version " + version + " - not detected on this machine");
        return {};
    }
    const QString folder = frameWork->GetSDKLocation();
    // An unknown SDK folder must stay an empty path here; with the file name appended it would no
    // longer be recognised as missing.
    const QString path = folder.isEmpty() ? QString() : IncludeTrailingPathDelimiter(folder) + "resgen.exe";
    if (path.isEmpty() || !FileExists(path)) {
        LogError("SDK for .NET Framework " + frameWork->GetFrameWorkVersion() + " - not detected on this machine");
        return {};
    }
    return path;
}

bool TJQManagedCompilerAction::Execute()
{
    const bool succeeded = Inherited::Execute();
    // A run that ended before its outcome was handled still lets the next compiler into the folder.
    FResponseLock.Release();
    return succeeded;
}

// Builds everything in memory first, so an expression that fails leaves an earlier response file
// as it was. The path is kept in FResponseFile for DeleteResponseFile.
bool TJQManagedCompilerAction::GetCommandLine(TCommandLine& commandLine)
{
    QString folder;
    if (!ExpandProjectDir(folder))
        return false;
    QStringList lines;
    if (!GenerateResponseFile(folder, lines))
        return false;
    FResponseFile = folder + ResponseFileName;
    if (!WriteResponseFile(FResponseFile, lines))
        return false;
    // The command line carries just the reference to the file, such as @"/src/app/jqresp.rsp",
    // which keeps it short however many sources there are.
    commandLine.AddArgument("@\"" + FResponseFile + '"', {}, TQuoted::qtDouble);
    LogInfo("Using compiler response file : " + FResponseFile);
    return true;
}

bool TJQManagedCompilerAction::WriteResponseFile(const QString& path, const QStringList& lines)
{
    // The name is fixed, so two compilers in one folder take turns from writing it until their outcome is handled.
    if (FResponseLock.Acquire("response file " + ExpandFileName(path), {}, &StopEvent()) == TLockResult::Cancelled)
        return Fail("Stop signalled.");
    // A file that cannot be deleted stops the run, as the compiler would otherwise work from the
    // previous run's switches.
    if (FileExists(path) && !TryDeleteFile(path)) {
        LogError("Could not create the response file: " + path);
        return false;
    }
    try {
        // The byte order mark tells the compiler that the text is UTF-8; without it, file names
        // outside ASCII could be misread.
        TTextFile file{.Text = lines.join(u'\n') + u'\n', .Encoding = TEncoding::Utf8, .HasMark = true};
        file.Save(path);
    } catch (const std::exception& error) {
        LogError("Could not create the response file: " + path + " : " + MessageOf(error));
        return false;
    }
    return true;
}

// Source files and outputs may stand in the response file as relative paths, so the compiler has
// to start in the project folder for them to resolve. Ignores the suggested folder and returns an
// empty text when the expression cannot be expanded.
QString TJQManagedCompilerAction::GetStartingDir(const QString&)
{
    QString folder;
    if (!TryExpandExpression("Project Directory", ProjectDir, folder, true)) {
        LogError("ERROR! Unable to expand project directory");
        return {};
    }
    return IncludeTrailingPathDelimiter(SlashPath(folder));
}

bool TJQManagedCompilerAction::AfterGetCommandLine()
{
    // Reset before the compiler's output arrives, so that a repeated run does not add to the
    // counts of the last one.
    FErrors = FWarnings = 0;
    return Inherited::AfterGetCommandLine();
}

bool TJQManagedCompilerAction::InterpretResult(int exitCode)
{
    const bool succeeded = Inherited::InterpretResult(exitCode);
    // Sent for failed runs too, since the counts are of most interest there.
    SendMetricInt("Compiler", "Warnings", FWarnings, false);
    SendMetricInt("Compiler", "Errors", FErrors, false);
    return succeeded;
}

void TJQManagedCompilerAction::OnSuccess(int exitCode)
{
    Inherited::OnSuccess(exitCode);
    LogInfo("Project Compiled OK.");
    DeleteResponseFile();
}

void TJQManagedCompilerAction::OnFailure(int exitCode)
{
    Inherited::OnFailure(exitCode);
    DeleteResponseFile();
}

// Called for both outcomes. The file goes before the lock does: in the other order, a waiting
// compiler could write its own response file and have it deleted. A failed deletion does not
// change the outcome of the run.
void TJQManagedCompilerAction::DeleteResponseFile()
{
    if (!KeepResponseFile && !FResponseFile.isEmpty() && FileExists(FResponseFile))
        TryDeleteFile(FResponseFile);
    FResponseLock.Release();
}

void TJQManagedCompilerAction::OnStdOutData(IProcess& process, const QString& text)
{
    Inherited::OnStdOutData(process, text);
    // The text is cut at line feeds and a trailing carriage return is dropped, so Windows and Unix
    // line ends look the same to OnStdOutLine.
    for (const QString& line : text.split(u'\n'))
        OnStdOutLine(line.endsWith(u'\r') ? line.chopped(1) : line);
}

// The C# and J# actions pass "): error " and "): warning ", which follow the position in a
// diagnostic. "Main.cs(3,5): error CS1002" therefore counts as an error, while a mere mention of
// the word does not.
void TJQManagedCompilerAction::CountDiagnostics(const QString& line, const QString& error, const QString& warning)
{
    if (line.contains(error))
        ++FErrors;
    if (line.contains(warning))
        ++FWarnings;
}

// Adds one "switch:value" line, with `secondValue` joined on by the separator if it is not empty.
// With "/out" and the path "bin\My App.exe" the line is /out:"bin/My App.exe". An empty value adds
// the bare switch if `addBare` is set and otherwise nothing, and both count as success; false
// means that an expression could not be expanded.
bool TJQManagedCompilerAction::AddOptionToResponseFile(const QString& switchName, const QString& caption,
                                                       const QString& separator, bool addBare, QStringList& lines,
                                                       const QString& secondValue, const QString& value, bool isPath)
{
    QString v, w;
    if (!TryExpandExpression(caption, value.trimmed(), v, false) ||
        !TryExpandExpression(caption + " (2nd parameter)", secondValue.trimmed(), w, false))
        return false;
    if (isPath) {
        v = SlashPath(v);
        w = SlashPath(w);
    }
    if (v.isEmpty()) {
        if (addBare)
            lines.append(switchName);
        return true;
    }
    // A value that already contains a quote is taken to be quoted by the user and stays as it is.
    // The second value is joined on after this, outside the quotes.
    if (v.contains(u' ') && !v.contains(u'"'))
        v = '"' + v + '"';
    if (!w.isEmpty())
        v += separator + w;
    lines.append(switchName + ':' + v);
    return true;
}

// Writes a separate switch for each item, so "a.dll;b.dll" as references gives two /reference
// lines. An empty list adds nothing and succeeds.
bool TJQManagedCompilerAction::AddMultiplePathsToResponseFile(const QString& caption, const QString& switchName,
                                                              QStringList& lines, const QString& value)
{
    QString v;
    if (!TryExpandExpression(caption, value, v, false))
        return false;
    for (const QString& item : ListItems(v))
        lines.append('/' + switchName + ':' + ResponseQuote(SlashPath(item)));
    return true;
}

// Writes the switches that the compilers share and ends with the source files. Each step can fail
// on an expression, and the first failure ends the method with the list incomplete.
bool TJQManagedCompilerAction::GenerateResponseFile(const QString& projectDir, QStringList& lines)
{
    // Indexed by the value of TDotNetTarget, so the order of the entries must follow that enum.
    static const char* const targets[] = {"/target:exe", "/target:library", "/target:module", "/target:winexe"};
    lines.append(targets[int(Target)]);
    if (Optimize)
        lines.append("/optimize");
    if (!AddOptionToResponseFile("/addmodule", "Modules", ",", false, lines, {}, Modules, true) ||
        !AddMultiplePathsToResponseFile("References", "reference", lines, References))
        return false;
    if (NoLogo)
        lines.append("/nologo");
    // DebugOff writes no switch at all.
    if (Debug == DebugFull)
        lines.append("/debug:full");
    else if (Debug == DebugPDBOnly)
        lines.append("/debug:pdbonly");
    if (!AddOptionToResponseFile("/nowarn", "No warnings", ",", false, lines, {}, SupressWarnings))
        return false;
    if (WarnAsError)
        lines.append("/warnaserror+");
    // The three resource lists differ in naming: user-entered resources get a derived name
    // depending on their extension, embedded ones do so regardless of it, and licences keep the
    // compiler's own choice.
    if (!AddOptionToResponseFile("/define", "Define Preprocessor Symbols", ",", false, lines, {}, Defines) ||
        !AddLinkResources(lines) ||
        !AddResources("Resource", Resources, projectDir, TResourceNaming::ByExtension, lines) ||
        !AddResources("Resource", EmbeddedResources, projectDir, TResourceNaming::Always, lines) ||
        !AddResources("Licenses", LicenseResources, projectDir, TResourceNaming::Never, lines))
        return false;
    // A base address matters for libraries and modules; for programs it is passed over without
    // being expanded.
    if ((Target == Lib || Target == Module) &&
        !AddOptionToResponseFile("/baseaddress", "Base Address", ",", false, lines, {}, BaseAddress))
        return false;
    if (!AddOptionToResponseFile("/codepage", "Code Page", ",", false, lines, {}, CodePage) ||
        !AddOptionToResponseFile("/main", "Main Class", ",", false, lines, {}, MainClass) ||
        !AddOptionToResponseFile("/out", "Output File", ",", false, lines, {}, OutputFile, true) || !AddRecurse(lines))
        return false;
    if (OutputInUTF8)
        lines.append("/utf8output");
    return AddSourceFiles(lines);
}

bool TJQManagedCompilerAction::AddLinkResources(QStringList& lines)
{
    if (LinkResources.isEmpty())
        return true;
    QString value;
    if (!TryExpandExpression("Link Resource", LinkResources, value, false))
        return false;
    for (const QString& line : value.split(u',')) {
        if (line.trimmed().isEmpty())
            continue;
        const qsizetype equals = line.indexOf(u'=');
        // Without "=" the position is -1, for which left() gives the whole text. The slashes are
        // changed in the file part alone, so "res\a.txt=My.Name" becomes "res/a.txt,My.Name"; a
        // "=" at the very end adds no name.
        QString entry = SlashPath(line.left(equals));
        if (equals >= 0 && equals + 1 < line.size())
            entry += ',' + line.mid(equals + 1);
        lines.append("/linkresource:" + ResponseQuote(entry));
    }
    return true;
}

// Writes a /resource line per comma-separated "file=identifier" item, where the identifier may be
// missing. With RootNameSpace "App" and ByExtension, "img\logo.png" is embedded under the name
// "App.img.logo.png", the form in which Visual Studio projects ask for it.
bool TJQManagedCompilerAction::AddResources(const QString& caption, const QString& value, const QString& projectDir,
                                            TResourceNaming naming, QStringList& lines)
{
    if (value.isEmpty())
        return true;
    QString expanded;
    if (!TryExpandExpression(caption, value, expanded, false))
        return false;
    for (const QString& line : expanded.split(u',')) {
        const qsizetype equals = line.indexOf(u'=');
        // Quotes from the user are removed first because ResponseQuote below adds its own.
        const QString file = SlashPath(StripQuotes(line.left(equals).trimmed()));
        const QString identifier = equals < 0 ? QString() : line.mid(equals + 1).trimmed();
        if (file.isEmpty())
            continue;
        QString entry = "/resource:" + ResponseQuote(file);
        if (!identifier.isEmpty()) {
            // The entry's own name is the one the program asks for.
            lines.append(entry + ',' + ResponseQuote(identifier));
            continue;
        }
        // Under ByExtension a ".resources" file gets no derived name, while any other extension
        // does.
        const bool named =
            naming == TResourceNaming::Always || (naming == TResourceNaming::ByExtension &&
                                                  ExtractFileExt(file).compare(".resources", Qt::CaseInsensitive) != 0);
        if (named && !RootNameSpace.isEmpty()) {
            // A rooted path is first made relative to the project folder, so that the machine's
            // folders do not end up in the resource name.
            QString relative = IsRootedPath(file) ? RelativePath(file, projectDir) : file;
            relative.replace(u'/', u'.');
            entry += ',' + ResponseQuote(RootNameSpace + '.' + relative);
        }
        lines.append(entry);
    }
    return true;
}

bool TJQManagedCompilerAction::AddRecurse(QStringList& lines)
{
    if (!RecurseDir.isEmpty()) {
        const bool joined =
            IsPathDelimiter(RecurseDir.back()) || (!RecurseFiles.isEmpty() && IsPathDelimiter(RecurseFiles.front()));
        return AddOptionToResponseFile("/recurse", "Recurse Directory", joined ? QString() : u"/"_s, false, lines,
                                       RecurseFiles, RecurseDir, true);
    }
    if (!RecurseFiles.isEmpty())
        return AddOptionToResponseFile("/recurse", "Recurse Directory", {}, false, lines, {}, RecurseFiles, true);
    return true;
}

bool TJQManagedCompilerAction::AddSourceFiles(QStringList& lines)
{
    QString files;
    if (!TryExpandExpression("Files", Files, files, false))
        return false;
    // A recursive mask can stand in for an empty file list, but RecurseDir alone cannot.
    if (files.isEmpty() && RecurseFiles.isEmpty()) {
        LogError("No Files to Compile!");
        return false;
    }
    // Sources are separated by ";" alone, so a comma is part of a file name here, unlike in the
    // reference and resource lists. The lines carry no switch, which is how the compiler tells
    // sources from options.
    for (const QString& file : files.split(u';'))
        if (!file.trimmed().isEmpty())
            lines.append(ResponseQuote(SlashPath(file.trimmed())));
    return true;
}

} // namespace Quillax
