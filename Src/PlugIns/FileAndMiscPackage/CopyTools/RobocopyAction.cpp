/*
 * Assembles a call of Robocopy and turns its exit code into success or failure. The command line
 * grows in a fixed order: source, destination, whatever `AddFilesParameter` puts there, retries,
 * the user's extra lines and logging. Derived versions of `GetCommandLine` run this one first and
 * append their own switches. The path of the tool comes from the shared options, not from the
 * action.
 */
#include "PlugIns/FileAndMiscPackage/CopyTools/RobocopyAction.h"

#include "Platform/Files/PathText.h"
#include "Platform/Text/Format.h"
#include "PlugIns/FileAndMiscPackage/CopyTools/RobocopyOptions.h"

namespace Quillax {

void TJQRobocopyAction::Describe(TClassBuilder<Self>& type)
{
    type.ActionName("Robocopy").Help(3250);
    type.Property("SourceDir", &Self::SourceDir).Required("Source Directory", "The source directory must be specified");
    type.Property("DestDir", &Self::DestDir)
        .Required("Destination Directory", "The destination directory must be specified");
    type.Property("Retries", &Self::Retries);
    type.Property("RetryWaitSec", &Self::RetryWaitSec);
    type.Property("ExtraCmdLine", &Self::ExtraCmdLine);
    type.Publish("HideWindow");
    type.Property("ReportExtraFiles", &Self::ReportExtraFiles);
    type.Property("VerboseOutput", &Self::VerboseOutput);
    type.Property("DisplayFileTimestamps", &Self::DisplayFileTimestamps);
    type.Property("DisplayFullPathnames", &Self::DisplayFullPathnames);
    type.Property("SuppressFileClasses", &Self::SuppressFileClasses);
    type.Property("SuppressFileDirSizes", &Self::SuppressFileDirSizes);
    type.Property("DisableLoggingDirNames", &Self::DisableLoggingDirNames);
    type.Property("DisableLoggingFileNames", &Self::DisableLoggingFileNames);
    type.Property("DisableLoggingJobHeader", &Self::DisableLoggingJobHeader);
    type.Property("DisableLoggingJobSummary", &Self::DisableLoggingJobSummary);
    type.Property("LogFile", &Self::LogFile);
    type.Property("AppendToLogFile", &Self::AppendToLogFile);
}

QString TJQRobocopyAction::GetFormattedDescription() const
{
    // The folders appear as entered, not expanded, and the verb comes from the derived class:
    // `Mirror C:\a to D:\b`.
    return Format("%s [ %s %s to %s ]", GetActionName(), GetVerb(), SourceDir, DestDir);
}

bool TJQRobocopyAction::Validate(TJQActionValidationError& errors)
{
    const auto options = RobocopyOptions();
    const bool hasTool = !options->RobocopyPath.isEmpty();
    if (!hasTool)
        errors.AddError("Robocopy Options", "The Robocopy.exe file path has not been specified", options.get());
    // The inherited check stands first in the condition, so its errors are reported even when the
    // tool's path is missing.
    return Inherited::Validate(errors) && hasTool;
}

bool TJQRobocopyAction::GetCommandLine(TCommandLine& commandLine)
{
    TCopyToolAction::GetCommandLine(commandLine);
    AddFolder(commandLine, "Source Dir", SourceDir);
    AddFolder(commandLine, "Destination Dir", DestDir);
    // Robocopy takes its file names by position, right after the two folders, so nothing may be
    // added in between.
    AddFilesParameter(commandLine);
    // Leaves out the running percentage, which would otherwise be written over and over for each
    // file.
    commandLine.AddArgument("/NP");
    // Always passed, as Robocopy's own default is a million retries, and one locked file could
    // then hold up the run. The defaults here give "/R:10" and "/W:30".
    commandLine.AddArgument("/R:", QString::number(Retries));
    commandLine.AddArgument("/W:", QString::number(RetryWaitSec));
    for (const QString& line : ExpandLines("Extra Command Line line ", ExtraCmdLine))
        commandLine.AddArgument(line);
    AddLogging(commandLine);
    return true;
}

void TJQRobocopyAction::AddFolder(TCommandLine& commandLine, const QString& caption, const QString& text) const
{
    const QString folder = ExpandPlace(caption, text);
    // A path with a blank has to be quoted, and a backslash before the closing quote would be read
    // as escaping it. So `C:\My Files\` loses its last backslash, while `C:\` keeps it, because
    // `C:` alone means the current folder of that drive.
    commandLine.AddArgument({}, folder.contains(u' ') ? ExcludeTrailingPathDelimiter(folder) : folder);
}

void TJQRobocopyAction::AddLogging(TCommandLine& commandLine) const
{
    AddSwitches(commandLine, {{"/NS", SuppressFileDirSizes},
                              {"/NJH", DisableLoggingJobHeader},
                              {"/NFL", DisableLoggingFileNames},
                              {"/NDL", DisableLoggingDirNames},
                              {"/NJS", DisableLoggingJobSummary},
                              {"/TS", DisplayFileTimestamps},
                              {"/NC", SuppressFileClasses},
                              {"/V", VerboseOutput},
                              {"/FP", DisplayFullPathnames},
                              {"/X", ReportExtraFiles}});
    // A log file that expands to nothing adds neither switch. With one, /TEE is needed as well,
    // because /LOG alone sends the output to the file and no longer to the console.
    if (const QString file = Expand("Log file", LogFile).Value; !file.isEmpty()) {
        commandLine.AddArgument(AppendToLogFile ? "/LOG+:" : "/LOG:", file);
        commandLine.AddArgument("/TEE");
    }
}

QString TJQRobocopyAction::GetExecutable()
{
    const QString path = ExpandExpression(RobocopyOptions()->RobocopyPath);
    // Only the bare default name is searched for. Any other path is used as it expands.
    return path == TJQRobocopyOptions::DefaultPath ? LocateTool(path) : path;
}

void TJQRobocopyAction::BeforeExecute(TCommandLine& commandLine)
{
    // The inherited step comes first, so that the logged line shows the arguments as that step
    // leaves them.
    Inherited::BeforeExecute(commandLine);
    LogInfo("Calling Robocopy with command line: " + commandLine.GetAsLogString());
}

bool TJQRobocopyAction::InterpretResult(int exitCode)
{
    // The exit code is a sum of bits: 1 for copied files, 2 for extra ones, 4 for mismatches, 8
    // for failed copies, 16 for a fatal error. So 3 is 1 + 2 and succeeds too. Every other sum
    // holds a bit of 4 or more, such as 9 = 1 + 8, and ends in `default` as a failure without a
    // text from here.
    switch (exitCode) {
    case 0:
        return Succeed("Done - No changes");
    case 1:
        return Succeed("Done - Copy successful");
    case 2:
        return Succeed("Done - Extra files");
    case 3:
        return true;
    case 4:
        return Fail("Done - Mismatches");
    case 8:
        return Fail("Done - Failed Copies");
    case 16:
        return Fail("Done - Fatal Error");
    default:
        return false;
    }
}

void TJQRobocopyJobAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.robocopy.job").ActionName("Run Robocopy Job").Help(3251, "Plugins/RobocopyJob.html");
    type.Property("JobFiles", &Self::JobFiles);
}

bool TJQRobocopyJobAction::GetCommandLine(TCommandLine& commandLine)
{
    Inherited::GetCommandLine(commandLine);
    if (JobFiles.IsEmpty())
        return Fail("Error : No Robocopy jobs have been specified. To run Robocopy without jobs, use the "
                    "\"Robocopy\" action.");
    // Each job file gets a switch of its own: two lines `a.rcj` and `b.rcj` give "/JOB:a.rcj" and
    // "/JOB:b.rcj".
    for (const QString& file : ExpandLines("Jobfile ", JobFiles))
        commandLine.AddArgument("/JOB:", file);
    return true;
}

} // namespace Quillax
