/*
 * Writes the J# compiler's switches and, when package associations are set, a second response file
 * beside the main one. GenerateResponseFile adds the J# lines, calls WriteJCPAFile if needed, and
 * passes the list on to the managed base class for the shared switches. The second file has a
 * machine-wide lock, taken while the switches are generated and released when Execute ends.
 * TJQJSharpCompilerAction publishes the properties and reuses the plain compiler checks of the C#
 * action.
 */
#include "PlugIns/DotNetFrameWork/Compilers/JSharpCompilerAction.h"

#include "Platform/Files/FileOperations.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Files/PathText.h"
#include "Platform/Files/TextFile.h"
#include "PlugIns/DotNetFrameWork/Compilers/CSharpCompilerAction.h"

namespace Quillax {

void TJQCustomJSharpCompilerAction::Describe(TClassBuilder<Self>& type)
{
    type.Property("WarningLevel", &Self::WarningLevel).Default(TDotNetWarningLevels::WarnLevel4).Public();
    type.Property("SecureScoping", &Self::SecureScoping).Public();
    type.Property("DisableLangExt", &Self::DisableLangExt).Public();
    type.Property("JCPA", &Self::JCPA).Public();
}

void TJQCustomJSharpCompilerAction::ResetOptions()
{
    Inherited::ResetOptions();
    WarningLevel = TDotNetWarningLevels::WarnLevel4;
    SecureScoping = DisableLangExt = false;
    JCPA.Clear();
}

bool TJQCustomJSharpCompilerAction::Execute()
{
    const bool succeeded = Inherited::Execute();
    // Released after the inherited run, whatever its result, because the compiler reads the file
    // during that run. The file itself stays in the folder.
    FJCPALock.Release();
    return succeeded;
}

bool TJQCustomJSharpCompilerAction::GenerateResponseFile(const QString& projectDir, QStringList& lines)
{
    lines.append("/warn:" + QString::number(int(WarningLevel)));
    if (SecureScoping)
        lines.append("/securescoping");
    if (DisableLangExt)
        lines.append("/x");
    // Without associations neither the file nor its lock is touched, so such runs do not wait for
    // each other here.
    if (!JCPA.IsEmpty() && !WriteJCPAFile(lines))
        return false;
    return AddOptionToResponseFile("/lib", "Library Locations", ",", false, lines, {}, LibLocations, true) &&
           AddMultiplePathsToResponseFile("Win32 Resources", "win32res", lines, Win32Resources) &&
           Inherited::GenerateResponseFile(projectDir, lines);
}

// Writes the associations to "jcpa.rsp" in the project folder and adds the switch that points to
// it. False means that the run must stop, with the reason already reported.
bool TJQCustomJSharpCompilerAction::WriteJCPAFile(QStringList& lines)
{
    QString folder;
    if (!ExpandProjectDir(folder))
        return false;
    // The name is fixed, so runs in one folder share the file. This lock is taken before the one
    // on the main response file, which is written after all the lines are generated; code that
    // took them in the reverse order could leave two runs waiting for each other.
    const QString path = folder + "jcpa.rsp";
    // Held until the run ends, like the main response file, so that a second compiler cannot rewrite it meanwhile.
    if (FJCPALock.Acquire("response file " + ExpandFileName(path), {}, &StopEvent()) == TLockResult::Cancelled)
        return Fail("Stop signalled.");
    // An old file has to go first; if it cannot be deleted the run fails and does not compile with
    // stale associations.
    if (FileExists(path) && !TryDeleteFile(path)) {
        LogError("Could not create the jcpa file: " + path);
        return false;
    }
    try {
        TTextFile{.Text = JCPA.Lines().join(u'\n') + u'\n', .Encoding = TEncoding::Utf8}.Save(path);
    } catch (const std::exception& error) {
        LogError("Could not create the jcpa file: " + path + " : " + MessageOf(error));
        return false;
    }
    // The "@" makes the compiler read the associations from the file. For the folder "/src/app/"
    // the line is /jcpa:@"/src/app/jcpa.rsp".
    lines.append("/jcpa:@\"" + path + '"');
    return true;
}

void TJQJSharpCompilerAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.dotnet.jsharp")
        .ActionName("Microsoft J# Compiler")
        .Help(2550, "Plugins/JSharpCompiler.html");
    for (const char* name :
         {"Optimize",   "OutputFile",      "Target",       "Modules",     "LibLocations", "References",
          "Debug",      "SupressWarnings", "WarningLevel", "WarnAsError", "Defines",      "LinkResources",
          "Resources",  "Win32Resources",  "MainClass",    "RecurseDir",  "RecurseFiles", "Files",
          "ProjectDir", "BaseAddress",     "CodePage",     "NoLogo",      "OutputInUTF8", "SecureScoping",
          "JCPA",       "DisableLangExt"})
        type.Publish(name);
}

QString TJQJSharpCompilerAction::GetFormattedDescription() const
{
    return PlainCompilerDescription(*this);
}

bool TJQJSharpCompilerAction::Validate(TJQActionValidationError& errors)
{
    const bool isValid = Inherited::Validate(errors);
    // Evaluated before `isValid` so that the errors of both checks are collected. The false means
    // that a recursive mask alone is not enough.
    return ValidatePlainCompiler(*this, errors, false) && isValid;
}

} // namespace Quillax
