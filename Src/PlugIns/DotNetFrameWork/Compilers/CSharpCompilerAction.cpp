/*
 * Turns the C# action's properties into csc.exe switches and checks the plain action before a run.
 * TJQCustomCSharpCompilerAction writes the C#-only lines and then hands the same list to the
 * managed base class, which adds the shared switches and the sources. TJQCSharpCompilerAction
 * publishes the properties for direct editing. The two free functions at the end hold the
 * validation and the description that the J# action uses as well.
 */
#include "PlugIns/DotNetFrameWork/Compilers/CSharpCompilerAction.h"

#include "Core/ActionBase/ValidationErrors.h"
#include "Platform/Files/PathText.h"

namespace Quillax {

using enum TCSharpFileAlign;

void TJQCustomCSharpCompilerAction::Describe(TClassBuilder<Self>& type)
{
    type.Property("FileAlign", &Self::FileAlign).Default(faDefault).Public();
    type.Property("DocFile", &Self::DocFile).Public();
    type.Property("NoSTDLib", &Self::NoSTDLib).Public();
    type.Property("Checked", &Self::Checked).Public();
    type.Property("FullPaths", &Self::FullPaths).Public();
    type.Property("Incremental", &Self::Incremental).Public();
    type.Property("NoConfig", &Self::NoConfig).Public();
    type.Property("CompileUnsafe", &Self::CompileUnsafe).Public();
    type.Property("WarningLevel", &Self::WarningLevel).Default(TDotNetWarningLevels::WarnLevel4).Public();
}

// The base class calls this after construction, so the values here have to agree with the defaults
// in Describe and in the header. A new option needs its line in all three places.
void TJQCustomCSharpCompilerAction::ResetOptions()
{
    Inherited::ResetOptions();
    FileAlign = faDefault;
    DocFile.clear();
    NoSTDLib = Checked = FullPaths = Incremental = NoConfig = CompileUnsafe = false;
    WarningLevel = TDotNetWarningLevels::WarnLevel4;
}

// Appends to `lines` and stops at the first expression that cannot be expanded. A false result
// leaves the list half filled, and the caller then writes no response file from it.
bool TJQCustomCSharpCompilerAction::GenerateResponseFile(const QString& projectDir, QStringList& lines)
{
    // Indexed by the enum's value, so the order must follow TCSharpFileAlign: fa1024 is 2 and
    // gives "/filealign:1024". The empty first entry stands for faDefault and keeps the indexes
    // aligned.
    static const char* const alignments[] = {"", "512", "1024", "2048", "4096", "8192"};
    if (FileAlign != faDefault)
        lines.append(u"/filealign:"_s + alignments[int(FileAlign)]);
    // An incremental build gets no /doc switch, and DocFile is then not even expanded, so a bad
    // expression in it cannot stop the run.
    if (!Incremental && !AddOptionToResponseFile("/doc", "Doc to XML File", ",", false, lines, {}, DocFile, true))
        return false;
    lines.append(Checked ? "/checked+" : "/checked-");
    if (FullPaths)
        lines.append("/fullpaths");
    if (Incremental)
        lines.append("/incremental+");
    if (CompileUnsafe)
        lines.append("/unsafe");
    lines.append("/warn:" + QString::number(int(WarningLevel)));
    if (!LibLocations.trimmed().isEmpty()) {
        QString locations;
        if (!ExpandPath("Library Locations", LibLocations, locations))
            return false;
        // The whole comma-separated list becomes one quoted switch, unlike the icons and resources
        // below, which get a line per item.
        lines.append(ResponseQuote("/lib:" + locations));
    }
    return AddMultiplePathsToResponseFile("Icons", "win32icon", lines, Icon) &&
           AddMultiplePathsToResponseFile("Win32 Resources", "win32res", lines, Win32Resources) &&
           Inherited::GenerateResponseFile(projectDir, lines);
}

void TJQCSharpCompilerAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.donet.csharp")
        .ActionName("Microsoft C# Compiler")
        .Help(2510, "Plugins/CSharpCompiler.html");
    for (const char* name : {"FileAlign",     "Optimize",      "DocFile",         "OutputFile",   "Target",
                             "Modules",       "LibLocations",  "NoSTDLib",        "References",   "Checked",
                             "Debug",         "FullPaths",     "SupressWarnings", "WarningLevel", "WarnAsError",
                             "Defines",       "LinkResources", "Resources",       "Icon",         "Win32Resources",
                             "Incremental",   "MainClass",     "NoConfig",        "RecurseDir",   "RecurseFiles",
                             "CompileUnsafe", "Files",         "ProjectDir",      "BaseAddress",  "CodePage",
                             "NoLogo",        "OutputInUTF8"})
        type.Publish(name);
}

QString TJQCSharpCompilerAction::GetFormattedDescription() const
{
    return PlainCompilerDescription(*this);
}

bool TJQCSharpCompilerAction::Validate(TJQActionValidationError& errors)
{
    const bool isValid = Inherited::Validate(errors);
    // The check stands before "&&" so that it runs even when the inherited one failed, and the
    // user sees all the errors at once.
    return ValidatePlainCompiler(*this, errors, true) && isValid;
}

bool ValidatePlainCompiler(const TJQManagedCompilerAction& action, TJQActionValidationError& errors,
                           bool takesRecurseFiles)
{
    bool isValid =
        errors.Check(!action.ProjectDir.isEmpty(), "Project Directory", "Project directory has not been set");
    // With `takesRecurseFiles` false, as J# passes it, a recursive mask does not make up for an
    // empty file list.
    const bool hasFiles = !action.Files.isEmpty() || (takesRecurseFiles && !action.RecurseFiles.isEmpty());
    // The order of the operands matters here too: a missing directory must not hide missing files.
    isValid = errors.Check(hasFiles, "Files", "Files to compile has not been set") && isValid;
    return isValid;
}

QString PlainCompilerDescription(const TJQManagedCompilerAction& action)
{
    return action.GetActionName() + " [ " + IncludeTrailingPathDelimiter(action.ProjectDir) + action.Files + " ]";
}

} // namespace Quillax
