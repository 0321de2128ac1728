#include "PlugIns/FileAndMiscPackage/Programs/RunDosCMDAction.h"

#include "Platform/Files/FileStatus.h"
#include "Platform/Files/PathText.h"
#include "Platform/Text/Format.h"

namespace Quillax {

void TRunDosCMDAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.command.execute").ActionName("Run DOS Command / Batch File");
    type.Help(512, "Plugins/RunDosCommand.html").Hide({"ProgramName", "Params"}).Group("Dos Command");
    type.Property("StartInDir").Caption("Start In Directory");
    type.Property("LogOutput").Caption("Capture Output");
    type.Property("HideWindow").Caption("Hide Window");
    type.Property("Command", &Self::Params)
        .Caption("DOS Command or batch file to run (including parameters)")
        .Help("DOS Command to execute")
        .Required("DOS Command", "The DOS command has not been set");
    type.Property("WaitForCompletion").Caption("Wait For Completion");
    type.Property("EnableLiveCapture").Caption("Live Output Capture");
    type.Property("SuccessRC").Help("Minimum return code to be considered a successfull execution");
}

QString TRunDosCMDAction::GetFormattedDescription() const
{
    return Format("%s [ %s ]", GetActionName(), Params);
}

bool TRunDosCMDAction::GetCommandLine(TCommandLine& commandLine)
{
    commandLine.AddArgument("/c");
    return Inherited::GetCommandLine(commandLine);
}

QString TRunDosCMDAction::GetCommandLineParams()
{
    // The shell would take a typed line's CR for part of its last word.
    const QString command = Trim(ExpandExpression(AdjustLineBreaks(Trim(Params), u"\n")));
    return IsUnquotedBatchFile(command) ? '"' + command + '"' : command;
}

bool TRunDosCMDAction::IsUnquotedBatchFile(const QString& command) const
{
    return command.endsWith(u".bat") && !command.contains(u'"') && !command.contains(u'\'') &&
           (FileExists(command) || FileExists(QString(IncludeTrailingPathDelimiter(StartInDir) + command)));
}

} // namespace Quillax
