/*
 * Reads a Visual Studio 2002/2003 or Borland project file and turns one of its configurations into
 * the option lists of a compiler action. Along the way it runs the SDK tools for resources,
 * licences and COM wrappers, so that the action gets finished files to refer to. The order of a
 * load matters: the options are reset, the configuration then fixes the output folder, and
 * references and files are resolved against that folder. Steps return false once the reason is in
 * the action's log, which ends the load, though some failures travel as exceptions instead. What
 * the language decides, such as its settings and the namespace of a form, is asked of the
 * IProjectLanguage object.
 */
#include "PlugIns/DotNetFrameWork/Compilers/ProjectFileLoader.h"

#include "Core/ActionBase/ValidationErrors.h"
#include "Platform/Files/Copy.h"
#include "Platform/Files/FileOperations.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Files/Folder.h"
#include "Platform/Files/PathText.h"
#include "Platform/Files/TextFile.h"
#include "Platform/Files/Wildcard.h"
#include "Platform/Storage/Registry.h"
#include "PlugIns/DotNetFrameWork/Common/DotNetUtils.h"

#include <QRegularExpression>

namespace Quillax {

namespace {

// Compared with startsWith, so a namespace that carries more text after this still matches.
const QString MSBuildNamespace = u"http://schemas.microsoft.com/developer/msbuild"_s;

/// The entry of a folder whose name matches without regard to case.
QString FindIgnoringCase(const QString& path)
{
    const QString folder = ExtractFilePath(path);
    const QString name = ExtractFileName(path);
    // Only the last part of the path is matched loosely; the folder must already be spelt as it is
    // on disk. When the folder cannot be opened or holds no such entry, the path comes back
    // unchanged, so callers still have to test whether it exists.
    if (const auto opened = TFolder::Open(folder.isEmpty() ? u"."_s : folder))
        for (const TFolderEntry& entry : opened->Entries())
            if (entry.Name.compare(name, Qt::CaseInsensitive) == 0)
                return folder + entry.Name;
    return path;
}

// The extension is looked for without regard to case and anywhere in the name: "Core" becomes
// "Core.dll", while "Core.DLL" stays as it is.
QString WithDll(const QString& name)
{
    return name.toUpper().contains(".DLL") ? name : name + ".dll";
}

} // namespace

// "True", "true" and "on" all count as set; other text, the empty string included, counts as off.
bool IsOn(const TXmlNode& element, const char16_t* name)
{
    const QString value = element.Attribute(name).toUpper();
    return value == "TRUE" || value == "ON";
}

// Expands the project file's name, loads it into the action and leaves ProjectDir pointing at the
// project's folder. An empty or unexpandable name stops it before the loader is created.
bool LoadProjectForRun(TJQManagedCompilerAction& action, IProjectLanguage& language)
{
    QString project;
    if (!action.TryExpandExpression("ProjectFile", action.ProjectFile, project, true))
        return false;
    TProjectFileLoader loader(action, language);
    const bool loaded = loader.LoadVisualStudioProjectFile(project);
    // Set after the load, which resets the action's options, and set even when the load has
    // failed.
    action.ProjectDir = ExtractFilePath(project);
    return loaded;
}

bool ValidateProjectCompiler(const TJQManagedCompilerAction& action, TJQActionValidationError& errors)
{
    bool isValid = errors.Check(!action.ProjectFile.isEmpty(), "Project File", "Project file has not been set");
    // The check stands to the left of isValid so that it always runs; the other way round, a
    // missing project file would hide the message about the configuration.
    return errors.Check(!action.ConfigName.isEmpty(), "Configuration", "The configuration to use has not been set") &&
           isValid;
}

// Escapes each "&" that does not begin a reference the pattern knows, so that hand-edited project
// files still parse. "R&D &amp; &#65;" becomes "R&amp;D &amp; &#65;", and a named entity outside
// the five of XML, such as "&nbsp;", becomes "&amp;nbsp;".
QString RepairAmpersands(const QString& text)
{
    static const QRegularExpression reference(R"(&(amp|lt|gt|quot|apos|#[0-9]+|#x[0-9A-Fa-f]+);)");
    QString repaired;
    repaired.reserve(text.size());
    // The match is anchored at the current "&", so a valid reference further on in the text cannot
    // excuse this one.
    for (qsizetype index = 0; index < text.size(); ++index) {
        if (text[index] == u'&' &&
            !reference
                 .match(text, index, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption)
                 .hasMatch())
            repaired += "&amp;";
        else
            repaired += text[index];
    }
    return repaired;
}

// Turns a path from the project file into one under the project folder, with its slashes changed.
// An exact hit wins; otherwise the last part is matched without regard to case, because project
// files written on Windows need not spell names as a case-sensitive file system does. The result
// may still name nothing, and an empty path stays empty rather than becoming the project folder.
QString TProjectFileLoader::Resolve(const QString& path) const
{
    if (path.isEmpty())
        return {};
    const QString resolved = CombinePath(FProjectFolder, SlashPath(path));
    return FileExists(resolved) || EntryExists(resolved) ? resolved : FindIgnoringCase(resolved);
}

// Gives the folder name for a "configuration|platform" pair. For an ordinary project "Debug|.NET"
// becomes "Debug", while "Debug|Pocket PC" becomes "Pocket PC/Debug"; for a Compact Framework
// action "Pocket PC" is the platform that is dropped.
QString TProjectFileLoader::UnMangleConfigName(const QString& name) const
{
    if (!name.contains(u'|'))
        return name;
    const QString config = name.section(u'|', 0, 0), platform = name.section(u'|', 1);
    const QString plain = FAction.IsCompactFramework() ? u"Pocket PC"_s : u".NET"_s;
    return platform == plain ? config : platform + '/' + config;
}

// The separator goes in front of an item only when the list already holds something, so a list
// never starts with one.
void TProjectFileLoader::Append(QString& list, const QString& item, QChar separator) const
{
    list += list.isEmpty() ? item : separator + item;
}

bool TProjectFileLoader::ReadDocument(const QString& file, TXmlDocument& document)
{
    try {
        // The repair adds no line breaks, so the line number of a parse error, which is logged
        // below, is also the line in the file on disk.
        document = TXmlDocument::FromText(RepairAmpersands(ReadAllText(file)));
        return true;
    } catch (const EXmlParseError& error) {
        FAction.LogError("Error Loading Project File : " + file + "\r\nReason : " + error.Message() +
                         "\r\nLine   : " + QString::number(error.Line));
    } catch (const std::exception& error) {
        FAction.LogError("Error Loading Project File : " + file + "\r\nReason : " + MessageOf(error));
    }
    return false;
}

// Lists the configuration names without touching the action's options or its log: a missing or
// unreadable file just gives false. The list is cleared first, so names from an earlier project do
// not survive a failure.
bool TProjectFileLoader::LoadConfigListFromProject(const QString& file, const QString& compilerElement,
                                                   QStringList& list)
{
    list.clear();
    if (!FileExists(file))
        return false;
    try {
        const auto document = TXmlDocument::FromText(RepairAmpersands(ReadAllText(file)));
        // The two formats keep their configurations in different places, and the file's extension
        // alone decides which is read; `compilerElement` plays no part for a ".bdsproj".
        const QString path = file.toLower().endsWith(".bdsproj")
                                 ? u"/BorlandProject/CSharp.Personality/Options/OptionsSet"_s
                                 : "/VisualStudioProject/" + compilerElement + "/Build/Settings/Config";
        for (const TXmlNode& config : document.SelectNodes(path))
            list.append(config.Attribute(u"Name"));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Loads a project in the Visual Studio 2002/2003 layout. The fields it fills (folders, key file,
// platform, assembly name) are read by the later steps, so the calls cannot be reordered freely:
// LoadConfiguration sets the output folder that LoadReferences, LoadFiles and CopyConfigFiles use.
bool TProjectFileLoader::LoadVisualStudioProjectFile(const QString& file)
{
    QString config;
    if (!FAction.TryExpandExpression("ConfigName", FAction.ConfigName, config, true))
        return false;
    // Has to come before the first Resolve, which combines each path with this folder.
    FProjectFolder = ExtractFilePath(file);
    ForceDirectories(FProjectFolder + "obj");
    FAction.ResetOptions();
    // Cleared on each load, so that a folder from an earlier Compact Framework load is not
    // searched again.
    FCompactFolder.clear();
    if (FAction.IsCompactFramework() && !FAction.SDKPath.isEmpty()) {
        if (!FAction.TryExpandExpression("SDKPath", FAction.SDKPath, FCompactFolder, false))
            return false;
        FCompactFolder = IncludeTrailingPathDelimiter(SlashPath(FCompactFolder));
    }
    TXmlDocument document;
    if (!ReadDocument(file, document))
        return false;
    const TXmlNode root = document.Root();
    const TXmlNode compiler = root.Child(FLanguage.GetCompilerTypeInProjectFile(file));
    // A missing compiler element and a missing SchemaVersion both end up as nullopt, so one test
    // below covers them.
    const auto schema = compiler ? compiler.FindAttribute(u"SchemaVersion") : std::nullopt;
    if (!schema) {
        // The namespace on the root tells an MSBuild project from a file that is no project at
        // all, and so picks the more helpful message.
        if (root.Attribute(u"xmlns").startsWith(MSBuildNamespace))
            FAction.LogError(
                ExtractFileName(file) +
                " is a Visual Studio 2005 project file (MSBuild.) It needs to be compiled with the MSBuild "
                "action.");
        else
            FAction.LogError("Invalid Visual Studio Project Version");
        return false;
    }
    const TXmlNode settings = compiler.SelectSingleNode("Build/Settings");
    if (!settings) {
        FAction.LogError("Unable to find Settings node in project document");
        return false;
    }
    // Only "1.0" is taken as 2002; other schema versions are treated as 2003.
    FVersion = *schema == "1.0" ? TDotNetVSVersion::vs2002 : TDotNetVSVersion::vs2003;
    FKeyFile = Resolve(settings.Attribute(u"AssemblyOriginatorKeyFile"));
    FPlatform = settings.Child(u"Platform").Attribute(u"Name");
    // Every output type but Library gets ".exe". The name is used later as the licence compiler's
    // target and for the name of the copied configuration file.
    const bool isLibrary = settings.Attribute(u"OutputType").compare("Library", Qt::CaseInsensitive) == 0;
    FAssemblyFileName = settings.Attribute(u"AssemblyName") + (isLibrary ? ".dll" : ".exe");
    FLanguage.LoadSettingsFromProjFile(settings);
    if (!LoadConfiguration(settings, config))
        return false;
    FAction.LogInfo("Resolving References....");
    if (!LoadReferences(compiler) || !LoadFiles(compiler, config))
        return false;
    if (!FLanguage.LoadCompilerOtherSettings(root)) {
        FAction.LogError("Error loading compiler setttings!");
        return false;
    }
    if (FAction.CopyConfigFiles)
        CopyConfigFiles();
    return true;
}

// Looks through the Options elements nested in the set's own Options element. The name must match
// exactly, the first match wins, and an option that is not there gives an empty string.
QString TProjectFileLoader::GetOptionValueString(const QString& name, const TXmlNode& set)
{
    for (const TXmlNode& option : set.Child(u"Options").Elements(u"Options"))
        if (option.Attribute(u"Name") == name)
            return option.Text();
    return {};
}

// The Borland counterpart of LoadVisualStudioProjectFile: the options come from an OptionsSet and
// the sources, references and resources from one FileList, which LoadBorlandFiles sorts out.
bool TProjectFileLoader::LoadBorlandProjectFile(const QString& file)
{
    QString config;
    if (!FAction.TryExpandExpression("ConfigName", FAction.ConfigName, config, true))
        return false;
    FProjectFolder = ExtractFilePath(file);
    FAction.ResetOptions();
    TXmlDocument document;
    if (!ReadDocument(file, document))
        return false;
    const TXmlNode personality = document.Root().Child(u"CSharp.Personality");
    const TXmlNode options = personality ? personality.Child(u"Options") : TXmlNode();
    if (!options) {
        FAction.LogError("Unable to find Settings node in project document");
        return false;
    }
    const auto sets = options.Elements(u"OptionsSet");
    if (sets.empty()) {
        FAction.LogError("Unable to load Config Nodes in project document");
        return false;
    }
    const auto set = std::ranges::find_if(sets, [&config](const TXmlNode& node) {
        return node.Attribute(u"Name").compare(config, Qt::CaseInsensitive) == 0;
    });
    if (set == sets.end()) {
        FAction.LogError("OptionSet : " + config + " - not found in project file");
        return false;
    }
    FLanguage.LoadConfigCompilerOptionsFromProjFile(*set);
    // Without an assembly name from the options, the project's own name serves: "Tool.bdsproj"
    // gives "Tool", and the extension is added below.
    if (FAction.OutputFile.isEmpty())
        FAction.OutputFile = ChangeFileExt(ExtractFileName(file), {});
    // Indexed by TDotNetTarget, so the order must follow Exe, Lib, Module, WindowsExe; a change to
    // that enumeration needs the same change here and in LoadConfiguration.
    static const char* const extensions[] = {".exe", ".dll", ".dll", ".exe"};
    FOutputFolder = IncludeTrailingPathDelimiter(Resolve(GetOptionValueString("OutputDirectory", *set)));
    ForceDirectories(FOutputFolder);
    FAction.OutputFile = FOutputFolder + FAction.OutputFile + extensions[int(FAction.Target)];
    const auto files = personality.SelectNodes("FileList/File");
    if (files.empty()) {
        FAction.LogError("No Files to compile!");
        return false;
    }
    FResGen = FAction.GetResgenPath();
    if (FResGen.isEmpty())
        return false;
    FIntermediateFolder = FProjectFolder + "obj/" + config + '/';
    // A folder that cannot be created is reported as an ordinary failure of the load instead of
    // leaving as an exception.
    try {
        ForceDirectories(FIntermediateFolder);
    } catch (const std::exception&) {
        FAction.LogError("Unable to create output directory : " + FIntermediateFolder);
        return false;
    }
    return LoadBorlandFiles(personality);
}

// The ContainerId decides what becomes of each entry: sources and images go into lists as they
// are, while ".resx" files are compiled at once. Entries with another container are passed over,
// and a failed resource ends the load.
bool TProjectFileLoader::LoadBorlandFiles(const TXmlNode& personality)
{
    static const QStringList images = {"jpg", "jpeg", "bmp", "gif", "png", "icon", "cur", "dib"};
    for (const TXmlNode& element : personality.SelectNodes("FileList/File")) {
        const QString container = element.Attribute(u"ContainerId");
        const QString file = Resolve(element.Attribute(u"FileName"));
        if (container == "CSharpCompiler") {
            Append(FAction.Files, file, u';');
        } else if (container == "ResXCompiler") {
            const QString parent = SlashPath(element.Attribute(u"Parent"));
            // Parent is relative to the project folder, but ProcessFormResx looks beside the
            // resource file, so the path is rebased. For "forms/A.resx" with the parent
            // "forms/A.cs", "A.cs" is passed on.
            const bool compiled =
                parent.isEmpty() ? ProcessResx(file)
                                 : ProcessFormResx(file, RelativePath(FProjectFolder + parent, ExtractFilePath(file)));
            if (!compiled)
                return false;
        } else if (container == "DotNetAssemblyCompiler") {
            // The name goes on as the project spells it, with ".dll" added when needed; no folder
            // is searched at this point.
            Append(FAction.References, WithDll(SlashPath(element.Attribute(u"FileName"))));
        } else if (images.contains(container.toLower())) {
            Append(FAction.Resources, file);
        }
    }
    return true;
}

// Applies the first configuration whose name matches without regard to case, and fixes the output
// folder and the full output path.
bool TProjectFileLoader::LoadConfiguration(const TXmlNode& settings, const QString& config)
{
    const auto configs = settings.Elements(u"Config");
    if (configs.empty()) {
        FAction.LogError("Unable to load Config Nodes in project document");
        return false;
    }
    for (const TXmlNode& element : configs) {
        if (element.Attribute(u"Name").compare(config, Qt::CaseInsensitive) != 0)
            continue;
        // The language goes first because OutputFile and Target are read just below. With
        // OutputPath "bin\Debug\", OutputFile "App" and the target Exe, the result is
        // "bin/Debug/App.exe" under the project folder.
        FLanguage.LoadConfigCompilerOptionsFromProjFile(element);
        FOutputFolder = IncludeTrailingPathDelimiter(Resolve(element.Attribute(u"OutputPath")));
        ForceDirectories(FOutputFolder);
        if (FAction.OutputFile.isEmpty())
            FAction.OutputFile = ChangeFileExt(ExtractFileName(FAction.ProjectFile), {});
        static const char* const extensions[] = {".exe", ".dll", ".dll", ".exe"};
        FAction.OutputFile = FOutputFolder + FAction.OutputFile + extensions[int(FAction.Target)];
        return true;
    }
    FAction.LogError("Configuration : " + config + " - not found in project file");
    return false;
}

// Turns each Reference element into an entry of the action's References. COM references go to
// AddComReference; project references are first reduced to an assembly name and a hint, after
// which they take the same path as plain assemblies.
bool TProjectFileLoader::LoadReferences(const TXmlNode& compiler)
{
    for (const TXmlNode& reference : compiler.SelectNodes("Build/References/Reference")) {
        // A reference is skipped only when both the project and the reference name a platform and
        // the two differ.
        if (!FPlatform.isEmpty() && reference.HasAttribute(u"Platform") &&
            reference.Attribute(u"Platform") != FPlatform)
            continue;
        if (reference.HasAttribute(u"WrapperTool")) {
            if (!AddComReference(reference, FVersion))
                return false;
            continue;
        }
        QString assembly = reference.Attribute(u"AssemblyName"), hint = reference.Attribute(u"HintPath");
        if (reference.HasAttribute(u"Project")) {
            const QString name = reference.Attribute(u"Name");
            FAction.LogWarning("Warning! - Attempting to resolve project reference : " + name);
            // A project reference is sought in the output folder first, and the script is asked
            // only when nothing is there.
            QString path = FOutputFolder + WithDll(name);
            if (!FileExists(path))
                path = SlashPath(FAction.ResolveProjReferenceEvent(WithDll(name)));
            if (!FileExists(path)) {
                if (FAction.LibLocations.isEmpty()) {
                    FAction.LogError("Unable to resolve project reference: " + name);
                    return false;
                }
                // With library locations set, an unresolved project is not yet an error: its bare
                // name goes on to the search in ResolveAssemblyReference.
                path = WithDll(name);
            }
            assembly = ExtractFileName(path);
            // A bare name leaves the hint empty, since a hint would end the search before the
            // framework folder and library locations are tried. A path with a folder becomes the
            // hint itself.
            hint = ExtractFilePath(path).isEmpty() ? QString() : path;
        }
        if (assembly.isEmpty())
            continue;
        const QString path = ResolveAssemblyReference(reference, WithDll(assembly), hint);
        Append(FAction.References, path);
        FAction.LogInfo("Adding Reference : " + path);
    }
    return true;
}

// Picks the path of an assembly in a fixed order: the copy in the output folder if the reference
// is marked Private, the registered assembly folder, the hint, the Compact Framework folder for
// "System." names, and last the framework search.
QString TProjectFileLoader::ResolveAssemblyReference(const TXmlNode& reference, const QString& name,
                                                     const QString& hint) const
{
    // A hint to a file that is not there is cut down to its file name, so "..\lib\Core.dll" goes
    // on as "Core.dll".
    const auto hinted = [&] { return FileExists(Resolve(hint)) ? Resolve(hint) : ExtractFileName(SlashPath(hint)); };
    if (reference.Attribute(u"Private") == "True" && FileExists(FOutputFolder + name))
        return FOutputFolder + name;
    if (reference.HasAttribute(u"AssemblyFolderKey")) {
        const QString folder = SlashPath(FindAssemblyKeyFolder(reference.Attribute(u"AssemblyFolderKey")));
        const QString registered =
            folder.isEmpty() ? QString() : FindIgnoringCase(IncludeTrailingPathDelimiter(folder) + name);
        // A registered path that does not exist is still returned when there is no hint, since
        // nothing in the project then gives a better place; with a hint, the hint is used instead.
        if (FileExists(registered) || (hint.isEmpty() && !registered.isEmpty()))
            return registered;
    }
    if (!hint.isEmpty())
        return hinted();
    if (!FCompactFolder.isEmpty() && name.startsWith("System."))
        return FindIgnoringCase(FCompactFolder + name);
    return FAction.FindFrameworkReference(name);
}

// Collects the sources and prepares the embedded resources. It needs the output folder from
// LoadConfiguration and sets the intermediate folder before the loop, because compiled resources
// and licences are written there.
bool TProjectFileLoader::LoadFiles(const TXmlNode& compiler, const QString& config)
{
    const auto files = compiler.SelectNodes("Files/Include/File");
    if (files.empty()) {
        FAction.LogError("No Files to compile!");
        return false;
    }
    // Found before the files are looked at, so a project without embedded resources also fails
    // when the compiler is missing. GetResgenPath has then logged the reason.
    FResGen = FAction.GetResgenPath();
    if (FResGen.isEmpty())
        return false;
    // For "Debug|.NET" this is "obj/Debug/" under the project folder, since the "|" cannot be part
    // of a Windows folder name.
    FIntermediateFolder = FProjectFolder + "obj/" + UnMangleConfigName(config) + '/';
    ForceDirectories(FIntermediateFolder);
    for (const TXmlNode& file : files) {
        const QString action = file.Attribute(u"BuildAction");
        if (action == "Compile") {
            // A linked file lies elsewhere, so Link wins over RelPath when it is given.
            const QString link = file.Attribute(u"Link");
            Append(FAction.Files, Resolve(link.isEmpty() ? file.Attribute(u"RelPath") : link), u';');
        } else if (action == "EmbeddedResource" && !ProcessEmbeddedResource(file)) {
            return false;
        }
    }
    return true;
}

// Sends one embedded resource to its treatment. DependentUpon is tested before the extension, so a
// form's resource takes its name from the form's source; the rest go by extension, and unknown
// types are embedded as they are.
bool TProjectFileLoader::ProcessEmbeddedResource(const TXmlNode& element)
{
    const QString link = element.Attribute(u"Link");
    const QString file = Resolve(link.isEmpty() ? element.Attribute(u"RelPath") : link);
    if (!FileExists(file)) {
        FAction.LogError("Error - File : " + file + " - does not exist!");
        return false;
    }
    // Replaces the compiler found by LoadFiles, so an empty CFResGen is an error here even when
    // the SDK's own compiler exists.
    if (FAction.IsCompactFramework()) {
        // Device resources need the Compact Framework's own resource compiler.
        if (!FAction.TryExpandExpression("CFResGen", FAction.CFResGen, FResGen, false))
            return false;
        FResGen = FResGen.trimmed();
        if (FResGen.isEmpty()) {
            FAction.LogError("Compact Framework resource compiler not specified!");
            return false;
        }
    }
    if (const QString parent = element.Attribute(u"DependentUpon"); !parent.isEmpty())
        return ProcessFormResx(file, SlashPath(parent));
    const QString extension = ExtractFileExt(file).toLower();
    if (extension == ".resx")
        return ProcessResx(file);
    if (extension == ".licx")
        return ProcessLicenses(file);
    if (extension == ".res")
        Append(FAction.Win32Resources, file);
    else if (extension == ".resources")
        Append(FAction.Resources, file);
    else
        Append(FAction.EmbeddedResources, file);
    return true;
}

// Names the compiled resource after its place in the project. With the root namespace "App",
// "Images/Icons.resx" becomes "App.Images.Icons.resources" in the intermediate folder.
bool TProjectFileLoader::ProcessResx(const QString& file)
{
    QString name = RelativePath(file, FProjectFolder);
    name.replace(u'/', u'.').replace(u'\\', u'.');
    if (!FAction.RootNameSpace.isEmpty())
        name = FAction.RootNameSpace + '.' + name;
    const QString target = FIntermediateFolder + ChangeFileExt(name, ".resources");
    return CompileResource(file, target);
}

// Names a form's resource after what the language finds in the form's source file, because the
// form looks its resources up by its full type name. The source must exist beside the resource
// file, or at a path relative to it, or the load fails.
bool TProjectFileLoader::ProcessFormResx(const QString& file, const QString& dependentUpon)
{
    const QString source = ExtractFilePath(file) + dependentUpon;
    if (!FileExists(source)) {
        FAction.LogError("File : " + source + " - does not exist");
        FAction.LogError("Unable to determine namespace for resource file");
        return false;
    }
    QString name;
    // Failing to read a name is only a warning: for "Main.cs" and the root namespace "App", the
    // fallback gives "App.Main.resources".
    if (!FLanguage.DetectNameSpace(source, name)) {
        FAction.LogWarning("Warning - unable to determine resource Namespace from file : " + dependentUpon);
        FAction.LogWarning("          using RootNamespace + FileName");
        // What the warning says: the root namespace, when there is one, and the file's name without extension.
        const QString plain = ChangeFileExt(ExtractFileName(dependentUpon), {});
        name = FAction.RootNameSpace.isEmpty() ? plain : FAction.RootNameSpace + '.' + plain;
    }
    return CompileResource(file, FIntermediateFolder + name + ".resources");
}

// Runs a tool to its end and then logs its output line by line, so nothing shows in the log while
// it is working. The exit code is returned without judgement; callers treat anything but 0 as
// failure.
int TProjectFileLoader::RunTool(const QString& executable, const QString& folder, const QString& parameters)
{
    TStringList output;
    const int exitCode = FAction.NewActionProcess(executable, folder, parameters)->ExecuteToStrings(output);
    for (const QString& line : output)
        FAction.LogProgramOutput(line);
    return exitCode;
}

// Compiles one resource with whichever compiler FResGen holds at the time. The target joins the
// action's Resources only after success, quoted when it holds a blank.
bool TProjectFileLoader::CompileResource(const QString& source, const QString& target)
{
    const int exitCode = RunTool(FResGen, FProjectFolder, ResponseQuote(source) + ' ' + ResponseQuote(target));
    if (exitCode != 0) {
        FAction.LogError("ResGen returned : " + QString::number(exitCode));
        FAction.LogError("Error compiling resource : " + source);
        return false;
    }
    Append(FAction.Resources, ResponseQuote(target));
    return true;
}

// Builds the binary licence file from a ".licx" list, in which each line names a control and its
// assembly. The assemblies are passed as modules and the result is added to LicenseResources.
bool TProjectFileLoader::ProcessLicenses(const QString& file)
{
    const QString sdk = IncludeTrailingPathDelimiter(FAction.GetSDKPath());
    const QString compiler = sdk + "lc.exe";
    if (!FileExists(compiler)) {
        FAction.LogError("Error compiling licenses file : License Compiler not found at : " + compiler);
        return false;
    }
    FAction.LogInfo("Processing Licenses file : " + file);
    QString parameters = "/target:" + FAssemblyFileName + " /complist:" + ResponseQuote(file);
    QStringList modules;
    for (const TTextLine& line : SplitKeepingBreaks(ReadAllText(file))) {
        if (line.Text.trimmed().isEmpty())
            continue;
        FAction.LogInfo("Processing License string : " + line.Text);
        // From "My.Grid, My.Controls, Version=1.0" the class is "My.Grid" and the assembly
        // "My.Controls"; the parts after the second comma are not used.
        const QString className = line.Text.section(u',', 0, 0).trimmed();
        const QString assembly = line.Text.section(u',', 1, 1).trimmed();
        // Only a warning, because a control need not use a ".lic" file at all; the licence
        // compiler's exit code decides.
        if (const QString lic = FOutputFolder + className + ".lic"; !FileExists(lic)) {
            FAction.LogWarning("Warning : Unable to locate Lic file : " + lic);
            FAction.LogWarning(
                "Lic files need to be copied to the Bin\\<ConfigName> folder otherwise the license compiler "
                "will not find them!");
            FAction.LogWarning("If the control does not use .lic files then ignore this warning.");
        }
        // Several controls often share an assembly, so each module is listed once.
        if (!assembly.isEmpty() && !modules.contains(assembly + ".dll"))
            modules.append(assembly + ".dll");
    }
    for (const QString& module : modules) {
        FAction.LogInfo("Adding Module : " + module);
        parameters += " /i:" + module;
    }
    parameters += " /outdir:" + ResponseQuote(ExcludeTrailingPathDelimiter(FIntermediateFolder));
    // The compiler runs as a copy beside the output, which is removed again whatever happens.
    const QString copy = FOutputFolder + "lc.exe";
    CopyFile(compiler, copy, TExisting::Replace);
    // The catch block below removes the copy when starting or running the tool throws, then passes
    // the exception on; the normal path removes it before the exit code is looked at.
    int exitCode = -1;
    try {
        exitCode = RunTool(copy, FOutputFolder, parameters);
    } catch (...) {
        TryDeleteFile(copy);
        throw;
    }
    TryDeleteFile(copy);
    if (exitCode != 0) {
        FAction.LogError("Error compiling licenses file : " + file);
        return false;
    }
    // The licence compiler names its output after the /target value, so for "App.exe" the file is
    // "App.exe.licenses".
    Append(FAction.LicenseResources, ResponseQuote(FIntermediateFolder + FAssemblyFileName + ".licenses"));
    return true;
}

// Handles a reference by its wrapper tool: an installed primary assembly is looked up, while the
// others reuse a wrapper in the output folder or generate one. A tool of another name adds nothing
// and still counts as success.
bool TProjectFileLoader::AddComReference(const TXmlNode& reference, TDotNetVSVersion version)
{
    const QString tool = reference.Attribute(u"WrapperTool").toLower();
    const QString name = reference.Attribute(u"Name");
    const bool copyLocal = reference.Attribute(u"Private") == "True";
    const auto add = [this](const QString& path) {
        Append(FAction.References, path);
        FAction.LogInfo("Adding Reference : " + path);
    };
    if (tool == "primary") {
        // A library without a registered primary assembly is passed over without a message, and
        // the load goes on.
        if (const QString path = GetPrimaryInterop(version, reference); !path.isEmpty())
            add(path);
        return true;
    }
    if (tool == "tlbimp") {
        const QString interop = FOutputFolder + "Interop." + WithDll(name);
        // Only a reference marked Private reuses the existing wrapper; otherwise it is generated
        // again. GenerateInterop adds the reference itself in this case.
        if (copyLocal && FileExists(interop)) {
            add(interop);
            return true;
        }
        return GenerateInterop(reference, false);
    }
    if (tool == "aximp") {
        // The tool makes two assemblies, so the prefix is taken off to name both: "AxCalendar"
        // gives "AxCalendar.dll" and "Calendar.dll". Both must be present before they are reused.
        const QString plain = (name.startsWith("Ax") && name.size() > 2 ? name.mid(2) : name) + ".dll";
        if (!(copyLocal && FileExists(FOutputFolder + "Ax" + plain) && FileExists(FOutputFolder + plain)) &&
            !GenerateInterop(reference, true))
            return false;
        add(FOutputFolder + "Ax" + plain);
        add(FOutputFolder + plain);
    }
    return true;
}

// Finds the registered type library and runs the matching import tool in the output folder. A type
// library wrapper is added to References here; for ActiveX, AddComReference adds the pair.
bool TProjectFileLoader::GenerateInterop(const TXmlNode& reference, bool activeX)
{
    QString name = reference.Attribute(u"Name");
    if (activeX && name.startsWith("Ax") && name.size() > 2)
        name = name.mid(2);
    FAction.LogInfo("Resolving Type Library for : " + name);
    // The version's text is read as hexadecimal for ActiveX and as decimal otherwise, so "10"
    // means 16 or 10.
    const int base = activeX ? 16 : 10;
    const QString library =
        FindTypLib(reference.Attribute(u"Guid"), reference.Attribute(u"VersionMajor").toInt(nullptr, base),
                   reference.Attribute(u"VersionMinor").toInt(nullptr, base), reference.Attribute(u"Lcid").toInt());
    // A library named with a resource index, "x.dll\\1", is sought without it.
    static const QRegularExpression index(R"([\\/]\d$)");
    // The shortened name serves only the test for the file; the tools get the full name, since the
    // index picks one type library out of several in a file.
    const QString file = QString(library).remove(index);
    if (library.isEmpty() || !FileExists(file)) {
        FAction.LogError("Unable to locate Type Library for : " + name);
        return false;
    }
    const QString sdk = IncludeTrailingPathDelimiter(FAction.GetSDKPath());
    // The wrapper is signed with the project's key when there is one, because a strong-named
    // assembly can refer only to strong-named assemblies.
    const QString keyFile = FKeyFile.isEmpty() ? QString() : " /keyfile:" + ResponseQuote(FKeyFile);
    int exitCode = 0;
    QString generated;
    if (activeX) {
        FAction.LogInfo("Generating AxInterop for TypeLib : " + library);
        exitCode = RunTool(sdk + "aximp.exe", FOutputFolder, ResponseQuote(library) + " /nologo /verbose" + keyFile);
        generated = name;
    } else {
        FAction.LogInfo("Generating Interop for TypeLib : " + library);
        generated = FOutputFolder + "Interop." + name + ".dll";
        exitCode = RunTool(sdk + "tlbimp.exe", FOutputFolder,
                           ResponseQuote(library) + " /out:" + ResponseQuote(generated) +
                               " /nologo /silent /namespace:" + name + keyFile);
    }
    if (exitCode != 0) {
        FAction.LogError("Interop Assembly Generation Failed!");
        return false;
    }
    FAction.LogInfo("Interop Assembly Generated : " + generated);
    if (!activeX) {
        Append(FAction.References, generated);
        FAction.LogInfo("Adding Reference : " + generated);
    }
    return true;
}

// Reads the primary assembly's full name from the type library's registry key and builds its path
// in the global assembly cache. An empty result means none is registered; the path itself is not
// tested for existence.
QString TProjectFileLoader::GetPrimaryInterop(TDotNetVSVersion version, const TXmlNode& reference) const
{
    // A missing cache folder throws instead of returning an empty path, which the caller would
    // take to mean that no assembly is registered. AddComReference and LoadReferences let the
    // exception through.
    const QString gac = GetGACFolder();
    if (gac.isEmpty())
        throw Exception("Could not detect the location of the GAC!");
    if (version > TDotNetVSVersion::vs2003)
        throw Exception("Cannot detect primary interop");
    const QString key = "TypeLib\\" + reference.Attribute(u"Guid") + "\\" +
                        QString::number(reference.Attribute(u"VersionMajor").toInt(nullptr, 16)) + '.' +
                        QString::number(reference.Attribute(u"VersionMinor").toInt(nullptr, 16));
    const auto opened = TRegistryKey::Open(HKEY_CLASSES_ROOT, key);
    const QString text = opened ? opened->ReadString("PrimaryInteropAssemblyName") : QString();
    if (text.isEmpty())
        return {};
    const QStringList items = text.split(u',');
    QString versionText, token;
    for (const QString& item : items) {
        if (item.trimmed().startsWith("Version="))
            versionText = item.trimmed().mid(8);
        else if (item.trimmed().startsWith("PublicKeyToken="))
            token = item.trimmed().mid(15);
    }
    const QString name = items.value(0).trimmed();
    return gac + name + '/' + versionText + "__" + token + '/' + name + ".dll";
}

// Copies the ".config" files that lie directly in the project folder, replacing those already in
// the output folder. A project folder that cannot be opened is passed over without failing the
// load.
void TProjectFileLoader::CopyConfigFiles()
{
    const auto folder = TFolder::Open(FProjectFolder);
    if (!folder)
        return;
    for (const TFolderEntry& entry : folder->Entries()) {
        if (!entry.IsFile() || !entry.Name.endsWith(".config", Qt::CaseInsensitive))
            continue;
        // The runtime looks for a program's settings under the program's own name, so "app.config"
        // becomes "App.exe.config"; for a library it keeps its name like the other files.
        if (entry.Name.toLower() == "app.config" && FAssemblyFileName.endsWith(".exe")) {
            const QString target = FOutputFolder + FAssemblyFileName + ".config";
            FAction.LogInfo("Copying : " + entry.Name + " to " + target);
            CopyFile(folder->PathOf(entry), target, TExisting::Replace);
        } else {
            FAction.LogInfo("Copying : " + entry.Name + " to Output Folder : " + FOutputFolder);
            CopyFile(folder->PathOf(entry), FOutputFolder + entry.Name, TExisting::Replace);
        }
    }
}

} // namespace Quillax
