#include "PlugIns/FileAndMiscPackage/Programs/ShellExecute.h"

#include "Core/Process/Arguments.h"
#include "Core/Process/Process.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Files/OSError.h"
#include "Platform/System/HostDialogs.h"
#include "Platform/Text/Format.h"
#include "PlugIns/FileAndMiscPackage/Common/Paths.h"

#include <cerrno>

namespace Quillax {

void TJQShellExecute::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.shell.execute").ActionName("Shell Execute").Help(3200, "Plugins/ShellExecute.html");
    type.Property("FileSpec", &Self::GetFileSpec, &Self::SetFileSpec)
        .Required("Filename", "A filename has not been specified");
    type.Property("Action", &Self::Action);
    type.Property("Parameters", &Self::Parameters);
    type.Property("WorkingDir", &Self::WorkingDir);
    type.Property("WaitForCompletion", &Self::WaitForCompletion);
}

QString TJQShellExecute::FileSpecProblem(const QString& fileSpec)
{
    if (!fileSpec.contains(u'*') && !fileSpec.contains(u'?'))
        return {};
    return "Wildcards are not allowed.  Use with the FileIterator action to perform action on multiple files.";
}

void TJQShellExecute::SetFileSpec(const QString& fileSpec)
{
    if (const QString problem = FileSpecProblem(fileSpec); problem.isEmpty())
        FFileSpec = fileSpec;
    else
        ShowMessage(problem);
}

QString TJQShellExecute::GetFormattedDescription() const
{
    return Format("%s [ %s %s ]", GetActionName(), Action, FFileSpec);
}

bool TJQShellExecute::Execute()
{
    const TPath file = ExpandExpression(FFileSpec);
    const QString parameters = ExpandExpression(Parameters);
    const auto process = CreateProcess();
    process->StartDir = ExpandExpression(WorkingDir);
    if (!FileExists(file))
        return Fail("File does not exist: " + FFileSpec);

    process->WaitForCompletion = WaitForCompletion;
    process->Timeout = std::chrono::minutes(1);
    process->TerminateOnTimeout = false;
    process->TerminateEvent = &TerminateEvent();
    const QString path = RootedText(file.Text());
    int exitCode = 0;
    try {
        ChooseProgram(*process, path, parameters);
        exitCode = process->Execute();
    } catch (const EOSError& error) {
        return FailToStart(error.Reason());
    }

    if (process->GetTimedOut())
        return Fail(Format("Timed Out waiting to %s %s", Action, file.Shown()));
    if (exitCode == ExitCode::Terminated)
        return Fail("Process was terminated.");
    // The file's own exit code is its own affair; a helper's says whether the verb was carried out.
    const QString program = process->GetExecutable();
    return !WaitForCompletion || exitCode == 0 || program == path ||
           FailToStart(Format("%s returned %d", program, exitCode));
}

void TJQShellExecute::ChooseProgram(IProcess& process, const QString& file, const QString& parameters) const
{
    const auto choose = [&](const QString& program, const QString& text) {
        process.SetExecutable(program);
        process.Params = text;
    };
    const bool opens = MatchText(Action, {"", "open"});
    if (opens && IsExecutableFile(file))
        choose(file, parameters);
    else if (opens || MatchText(Action, {"edit", "explore"}))
        choose("xdg-open", QuoteArgument(file));
    else if (SameText(Action, "print"))
        choose("lp", parameters + ' ' + QuoteArgument(file));
    else
        throw EOSError(ENOTSUP);
}

bool TJQShellExecute::FailToStart(const QString& reason)
{
    return Fail("ShellExecute Failed with error: " + reason);
}

} // namespace Quillax
