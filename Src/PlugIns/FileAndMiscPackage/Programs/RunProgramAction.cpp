#include "PlugIns/FileAndMiscPackage/Programs/RunProgramAction.h"

#include "Platform/Text/Format.h"

namespace Quillax {

using enum TJQRunReturnCodeComparator;

namespace {

/// The return code while there is none yet.
constexpr unsigned NoReturnCode = 2147483647;
/// It maps every byte, so what the runner has read in it can be read again in another code page.
constexpr TEncoding Reversible = TEncoding::Windows1252;

} // namespace

void TCustomRunProgramAction::Describe(TClassBuilder<Self>& type)
{
    type.Group("Program");
    type.Property("ProgramName", &Self::ProgramName)
        .Public()
        .Caption("Program File")
        .Help("Fully qualified path to the Program File");
    type.Property("Params", &Self::Params).Caption("Parameters").Help("Command line Parameters to pass to the program");
    type.Property("StartInDir", &Self::StartInDir).Caption("Start In Directory").Help("Start In Directory");
    type.Publish("WaitForCompletion")
        .Caption("Wait For Completion")
        .Help("Wait For program to terminate before continuing build.");
    type.Property("LogOutput", &Self::CaptureOutput)
        .Caption("Log Output")
        .Help("Capture Output and send to action log. (Wait For Completion must be enabled for this option to work.)");
    type.Property("SuccessRC", &Self::ReturnCodeToCheck, &Self::SetSuccessRC).NotStored().Hidden();
    type.Property("ReturnCode", &Self::FReturnCode).ReadOnly().Hidden();
    type.Publish("RedirectStdErr");
    type.Property("EnableLiveCapture", &Self::EnableLiveCapture)
        .Caption("Live Output Capture")
        .Help("Enable this option to capture output \"Live\" from the program. (Both Wait For Completion and Capture "
              "Output must be enabled for this option to work.)");
    type.Publish("HideWindow").Caption("Hide Window").Help("Hide program's Window while running");
    type.Publish("CaptureOutput").Hidden();
    type.Publish("InputFile");
    type.Property("OutputCodePage", &Self::OutputCodePage);

    type.Group("Return Code");
    type.Property("EnableReturnCodeCheck", &Self::EnableReturnCodeCheck)
        .Caption("Check Return Code")
        .Help("Enable this option to check the return code from the program (Wait For Completion must be enabled.)");
    type.Property("ReturnCodeToCheck", &Self::ReturnCodeToCheck).Caption("Value");
    type.Property("ReturnCodeComparator", &Self::ReturnCodeComparator).Caption("Comparator");
    type.Publish("ProcessID");
}

TCustomRunProgramAction::TCustomRunProgramAction()
{
    TimeoutLength = 0;
    RedirectStdErr = true;
}

void TCustomRunProgramAction::SetSuccessRC(unsigned highest)
{
    EnableReturnCodeCheck = true;
    ReturnCodeComparator = rcLessThanEqualTo;
    ReturnCodeToCheck = highest;
}

bool TCustomRunProgramAction::GetCommandLine(TCommandLine& commandLine)
{
    if (!WaitForCompletion && CaptureOutput)
        LogWarning("WARNING: To Capture Output you must enable Wait For Completion. No output will be captured.");
    FReturnCode = NoReturnCode;
    try {
        commandLine.AddArgument(GetCommandLineParams(), {}, TQuoted::qtNone);
        // Were this to fail only later, the program would start in the wrong folder.
        ExpandExpression(StartInDir);
        return true;
    } catch (const std::exception& error) {
        LogError("Unable to Execute Program  : ");
        return Fail("--> " + MessageOf(error));
    }
}

QString TCustomRunProgramAction::GetCommandLineParams()
{
    return Trim(ExpandExpression(Trim(Params)));
}

QString TCustomRunProgramAction::GetExecutable()
{
    QString program;
    if (!TryExpandExpression("Program Name", ProgramName, program, true))
        return {};
    return program.startsWith(u'"') && program.endsWith(u'"') ? program.chopped(1).mid(1) : program;
}

QString TCustomRunProgramAction::GetStartingDir(const QString&)
{
    return Expand("Start In Directory", StartInDir).Value;
}

void TCustomRunProgramAction::BeforeExecute(TCommandLine& commandLine)
{
    Inherited::BeforeExecute(commandLine);
    LiveCapture = EnableLiveCapture;
    const std::optional<TEncoding> encoding = EncodingOfCodePage(OutputCodePage);
    FCodePage = encoding ? std::nullopt : std::optional(TCodePage(OutputCodePage));
    SetOutputEncoding(encoding.value_or(Reversible));
}

QString TCustomRunProgramAction::InOutputCodePage(const QString& text)
{
    return FCodePage ? FCodePage->Decode(Encode(text, Reversible)) : text;
}

void TCustomRunProgramAction::OnStdOutData(IProcess& process, const QString& text)
{
    Inherited::OnStdOutData(process, InOutputCodePage(text));
}

void TCustomRunProgramAction::OnStdErrData(IProcess& process, const QString& text)
{
    Inherited::OnStdErrData(process, InOutputCodePage(text));
}

void TCustomRunProgramAction::OnProcessOutput(TStringList& output)
{
    if (FCodePage)
        output.SetText(InOutputCodePage(output.Text()));
}

bool TCustomRunProgramAction::InterpretResult(int exitCode)
{
    FReturnCode = unsigned(exitCode);
    if (!WaitForCompletion) {
        if (exitCode != ExitCode::StillActive)
            return Fail(Format("Program execution failed with error code %u", FReturnCode));
        LogInfo("Program started.");
        return true;
    }

    const bool succeeded = OnInterpretResultScript(!EnableReturnCodeCheck || Accepts(FReturnCode));
    if (succeeded && CaptureOutput && EnableReturnCodeCheck)
        return true;
    const TStatusTag goodTag = EnableReturnCodeCheck ? TStatusTag::Success : TStatusTag::Information;
    SendMessage(Format("Program returned code  : %u", FReturnCode), succeeded ? goodTag : TStatusTag::Error);
    if (exitCode == ExitCode::Cancelled && !GetTimedOut())
        LogError("Terminated by user");
    return succeeded;
}

bool TCustomRunProgramAction::Accepts(unsigned exitCode) const
{
    switch (ReturnCodeComparator) {
    case rcLessThan:
        return exitCode < ReturnCodeToCheck;
    case rcLessThanEqualTo:
        return exitCode <= ReturnCodeToCheck;
    case rcEqualTo:
        return exitCode == ReturnCodeToCheck;
    case rcNotEqual:
        return exitCode != ReturnCodeToCheck;
    case rcGreaterThanEqualTo:
        return exitCode >= ReturnCodeToCheck;
    case rcGreaterThan:
        return exitCode > ReturnCodeToCheck;
    }
    return false;
}

void TRunProgramAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.program.execute").ActionName("Execute Program");
    type.Keywords("Run Launch Application Executable").Help(511, "Plugins/RunProgram.html");
    type.Publish("ProgramName").Required("Program", "The program to execute has not been set");
}

QString TRunProgramAction::GetFormattedDescription() const
{
    // Joined rather than formatted: the description is made twice for each start.
    return GetActionName() + u" [ "_s + ProgramName + u" ]"_s;
}

} // namespace Quillax
