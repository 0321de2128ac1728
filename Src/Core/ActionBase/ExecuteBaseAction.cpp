#include "Core/ActionBase/ExecuteBaseAction.h"

#include "Core/Process/Arguments.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Files/PathText.h"
#include "Platform/Text/Format.h"

namespace Quillax {

namespace {

const QString OnInterpretResult = u"OnInterpretResult"_s;

bool IsExpansionError(const std::exception& error)
{
    return dynamic_cast<const EInvalidExpressionException*>(&error) || dynamic_cast<const EVariableException*>(&error);
}

} // namespace

/// What is gathered on the way to one start.
struct TJQExecuteAbstractAction::TStart {
    TRef<TCommandLine> CommandLine = Create<TCommandLine>();
    QString Executable;
    QString Folder;
    QString InputFile;
    TRef<IProcess> Process;
};

void TJQExecuteAbstractAction::Describe(TClassBuilder<Self>& type)
{
    type.Property("ExtraCmdLineParamsAtStart", &Self::ExtraCmdLineParamsAtStart)
        .Help(
            "Allows you to specify additional command line parameters - they are added before any other command line parameters that are added by the action");
    type.Property("ExtraCmdLineParamsAtEnd", &Self::ExtraCmdLineParamsAtEnd)
        .Help(
            "Allows you to specify additional command line parameters - they are added after all the other command line parameters that are added by the action");
    type.Property("LogProcessParameters", &Self::GetLogProcessParameters, &Self::SetLogProcessParameters)
        .Help("Allows you to disable logging the process parameters in the action output.");
    type.Property("EnvironmentVariables", &Self::EnvironmentVariables).StoredWhen([](Self& action) {
        return !action.EnvironmentVariables.IsEmpty();
    });

    type.Property("WaitForCompletion", &Self::WaitForCompletion).Public();
    type.Property("HideWindow", &Self::HideWindow).Public();
    type.Property("CaptureOutput", &Self::CaptureOutput).Public();
    type.Property("RedirectStdErr", &Self::RedirectStdErr).Public();
    type.Property("InputFile", &Self::InputFile).Public();
    type.Property("ProcessID", &Self::GetProcessID).Public();

    type.Group("MSBuild");
    type.List(TInspectorList::Alias,
              {"BuildFile=Build File", "Properties=Properties", "LogLevel=Log Level", "OutputToLog=Output To Log",
               "Targets=Targets", "NoLogo=No Logo", "StructuredLogging=Structured Logging", "MaxCPUCount=Max CPU Count",
               "DesignTimeShowAllTargets=Design Time Show All Targets",
               "DesignTimeShowAllProperties=Design Time Show All Properties", "DisableNodeReuse=Disable Node Reuse",
               "MSBuildVersion=MSBuild Version", "WorkingDirectory=Working Directory"});
}

void TJQExecuteAbstractAction::AddActionScripts()
{
    AddStandardScript(ScriptEvents::Condition);
    AddStandardScript(ScriptEvents::BeforeAction);
    AddScript(OnInterpretResult, "Action, var ActionResult");
    AddStandardScript(ScriptEvents::AfterAction);
    AddStandardScript(ScriptEvents::OnStatusMessage);
}

bool TJQExecuteAbstractAction::Execute()
{
    Inherited::Execute();
    TStart start;
    // An empty name or value, as most arguments have one of them, has nothing to hide.
    start.CommandLine->SetLogMask([self = TWeak<TJQAction>(RefTo(this))](const QString& text) {
        const auto action = text.isEmpty() ? nullptr : self.lock();
        return action ? action->MaskSecrets(text) : text;
    });
    if (!BuildCommandLine(*start.CommandLine) || !Locate(start) || !SetUpProcess(start))
        return false;

    auto group = MessageGroupIf(LogWithGroups(), "Executing external process: " + start.Executable);
    if (GetLogProcessParameters())
        LogParameters(start);
    return group.SetResult(Run(start));
}

bool TJQExecuteAbstractAction::BuildCommandLine(TCommandLine& commandLine)
{
    const auto addExtra = [&](const QString& caption, const QString& parameters) {
        if (const QString text = Expand(caption, parameters).Value; !text.isEmpty())
            commandLine.AddArgument(text, {}, TQuoted::qtDouble);
    };
    if (!BeforeGetCommandLine())
        return false;
    addExtra("ExtraCmdLineParamsAtStart", ExtraCmdLineParamsAtStart);
    try {
        if (!GetCommandLine(commandLine))
            return false;
    } catch (const std::exception& error) {
        if (!IsExpansionError(error))
            throw;
        return Fail("Failed to get command line : " + MessageOf(error));
    }
    addExtra("ExtraCmdLineParamsAtEnd", ExtraCmdLineParamsAtEnd);
    return AfterGetCommandLine();
}

bool TJQExecuteAbstractAction::Locate(TStart& start)
{
    try {
        start.Executable = ExpandExpression(GetExecutable());
    } catch (const std::exception& error) {
        if (!IsExpansionError(error))
            throw;
        return Fail("Failed to get executable : " + MessageOf(error));
    }
    if (start.Executable.isEmpty())
        return Fail("Target executable not specified.");
    if (!FindStartingDir(start))
        return false;

    // A file that cannot be run must not hide the program of that name on PATH.
    const bool isBareName = std::ranges::none_of(std::as_const(start.Executable), IsPathDelimiter);
    const QString inFolder = ExpandFileName(start.Executable, ExpandFileName(start.Folder));
    if (isBareName ? IsExecutableFile(inFolder) : FileExists(inFolder))
        start.Executable = inFolder;
    else if (!isBareName && FileExists(start.Executable))
        start.Executable = ExpandFileName(start.Executable);
    else if (!isBareName) {
        OnExeNotFound(start.Executable);
        return false;
    }

    const TExpandedText input = Expand("InputFile", InputFile);
    start.InputFile = input.Value;
    return input.Value.isEmpty() || FileExists(input.Value) || Fail("Input file doesn't exist: " + input.Masked);
}

bool TJQExecuteAbstractAction::FindStartingDir(TStart& start)
{
    try {
        start.Folder = Trim(GetStartingDir(start.Executable));
    } catch (const std::exception& error) {
        return FailWithCode("Failed to get starting directory : " + MessageOf(error), SetUpFailed);
    }
    return start.Folder.isEmpty() || DirectoryExists(start.Folder) ||
           Fail("Error: The specified starting directory does not exist.");
}

QString TJQExecuteAbstractAction::GetStartingDir(const QString& executable)
{
    return ExtractFilePath(executable);
}

void TJQExecuteAbstractAction::OnExeNotFound(const QString& executable)
{
    LogError("Exe : " + executable + " - does not exist!");
}

bool TJQExecuteAbstractAction::SetUpProcess(TStart& start)
{
    try {
        start.Process = NewActionProcess();
        IProcess& process = *start.Process;
        if (!SetEnvironment(process))
            return false;
        BeforeExecute(*start.CommandLine);
        process.SetExecutable(start.Executable);
        process.StartDir = start.Folder;
        process.Params = FLastCommandLine = start.CommandLine->GetAsString();
        process.WaitForCompletion = WaitForCompletion;
        process.HideWindow = HideWindow;
        process.InputFile = start.InputFile;
        process.Encoding = FOutputEncoding;
        return true;
    } catch (const std::exception& error) {
        return FailWithCode(MessageOf(error), SetUpFailed);
    }
}

bool TJQExecuteAbstractAction::SetEnvironment(IProcess& process)
{
    try {
        for (const QString& line : EnvironmentVariables)
            if (const QString entry = ExpandExpression(line); entry.contains(u'='))
                process.EnvironmentVariables.Add(entry);
    } catch (const std::exception& error) {
        return Fail("Error expanding environment variables : " + MessageOf(error));
    }
    const TStringList own = GetOwnEnvironment();
    for (int i = 0; i < own.Count(); ++i) {
        const QString name = own.Name(i);
        while (process.EnvironmentVariables.ContainsName(name))
            process.EnvironmentVariables.Delete(process.EnvironmentVariables.IndexOfName(name));
        if (const QString value = own.ValueFromIndex(i); !value.isEmpty())
            process.EnvironmentVariables.AddPair(name, value);
    }
    return true;
}

void TJQExecuteAbstractAction::BeforeExecute(TCommandLine&)
{
    SetTimedOut(false);
    FProcessID = 0;
}

void TJQExecuteAbstractAction::LogParameters(const TStart& start)
{
    if (!start.Folder.isEmpty())
        LogInfo("Starting Directory: " + start.Folder);
    // The command interpreter gets "/c rest" as "-c" and the rest as one word, and the log says so.
    const QString parameters = ParametersAsGiven(start.Executable, GetParametersStrToLog(*start.CommandLine));
    if (!parameters.isEmpty())
        LogInfo("Parameters: " + parameters);
    if (ImpersonateUser)
        LogInfo("Impersonating User: " + SafeExpandExpression(ImpersonateUserName));
}

bool TJQExecuteAbstractAction::Run(const TStart& start)
{
    QString message;
    const auto logMessage = [&] {
        if (!message.isEmpty())
            LogError(std::exchange(message, {}));
    };
    try {
        if (CaptureOutput) {
            const bool succeeded = RunCapturing(start, message);
            logMessage();
            return succeeded;
        }
        const int exitCode = start.Process->Execute();
        const bool succeeded = Judge(*start.Process, message);
        logMessage();
        return ReportOutcome(succeeded, exitCode);
    } catch (const std::exception& error) {
        logMessage();
        return FailWithCode(MessageOf(error), RunFailed);
    }
}

bool TJQExecuteAbstractAction::RunCapturing(const TStart& start, QString& message)
{
    IProcess& process = *start.Process;
    process.RedirectStdOut = true;
    process.RedirectStdErr = RedirectStdErr;
    const auto outputGroup = [&] {
        return MessageGroupIf(LogWithGroups(), "Output from " + start.Executable, TMessageGroupType::gtConsole);
    };

    int exitCode = 0;
    bool succeeded = false;
    if (LiveCapture) {
        auto group = outputGroup();
        process.CallBack = this;
        exitCode = process.Execute();
        succeeded = group.SetResult(Judge(process, message));
    } else {
        TStringList output;
        exitCode = process.ExecuteToStrings(output);
        OnProcessOutput(output);
        succeeded = Judge(process, message);
        auto group = outputGroup();
        LogProgramOutput(output.Text());
        group.SetResult(succeeded);
    }
    return ReportOutcome(succeeded, exitCode);
}

bool TJQExecuteAbstractAction::Judge(const IProcess& process, QString& message)
{
    if (!WaitForCompletion)
        FProcessID = unsigned(process.GetProcessID());
    return InterpretProcessResult(process, message);
}

bool TJQExecuteAbstractAction::InterpretProcessResult(const IProcess& process, QString& message)
{
    if (WaitForCompletion)
        SetTimedOut(EnableTimeout && process.GetTimedOut());
    const bool isClean = !WaitForCompletion || CheckProcessCleanExit(process, message);
    return OnInterpretResultScript(isClean && InterpretResult(process.GetLastReturn()));
}

bool TJQExecuteAbstractAction::OnInterpretResultScript(bool result)
{
    const TScriptRun run = RunScriptEvent(OnInterpretResult, {{"ActionResult", result}});
    if (!run.Failed())
        return run.Succeeded() ? run["ActionResult"].ToBool() : result;
    LogInfo(ScriptErrorRule);
    LogError("Error in OnInterpretResult : " + run.ErrorText());
    LogInfo(result ? "This Action did execute successfully however an error occurred in the OnInterpretResult script."
                   : "This Action did execute but failed, and an error occurred in the OnInterpretResult Script.");
    LogInfo(ScriptErrorRule);
    return false;
}

bool TJQExecuteAbstractAction::ReportOutcome(bool succeeded, int exitCode)
{
    if (succeeded)
        OnSuccess(exitCode);
    else
        OnFailure(exitCode);
    return succeeded;
}

bool TJQExecuteAbstractAction::FailWithCode(const QString& message, int code)
{
    LogError(message);
    return ReportOutcome(false, code);
}

void TJQExecuteAbstractAction::OnFailure(int exitCode)
{
    if (exitCode != ExitCode::Terminated)
        LogError(Format("Action Failed\r\n%s returned : %d", GetExecutable(), exitCode));
}

} // namespace Quillax
