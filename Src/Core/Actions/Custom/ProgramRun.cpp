#include "Core/Actions/Custom/ProgramRun.h"

#include "Core/ActionBase/CommandLine.h"
#include "Core/Actions/Custom/CustomEnvironmentBlock.h"
#include "Core/Actions/Custom/Definitions/ActionDef.h"
#include "Core/Process/Spawn.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Files/PathText.h"

namespace Quillax {

namespace {

/// It maps every byte, so a text can be turned back into the bytes of another code page.
constexpr TEncoding Reversible = TEncoding::Windows1252;

QString NameOf(const QString& entry)
{
    return entry.section(u'=', 0, 0);
}

/// The overrides that turn the inherited environment into `wanted`. An empty value removes a variable.
TStringList OverridesFor(const TStringList& wanted)
{
    const QStringList inherited = TEnvironment::Entries();
    const std::set<QString> unchanged(inherited.begin(), inherited.end());
    std::set<QString> wantedNames;
    TStringList overrides;
    for (const QString& entry : wanted) {
        wantedNames.insert(NameOf(entry));
        if (!unchanged.contains(entry))
            overrides.Add(entry);
    }
    for (const QString& entry : inherited)
        if (!wantedNames.contains(NameOf(entry)))
            overrides.Add(NameOf(entry) + u'=');
    return overrides;
}

} // namespace

TProgramRun::TProgramRun(TJQBaseUserAction& action, const TBackEndRules& rules, ICustomExecuteAction& code,
                         ICustomActionExecuteContext& context)
    : Flags{.RedirectStdErr = rules.RedirectsStdErr}, FAction(action), FRules(rules), FCode(code), FContext(context)
{}

bool TProgramRun::Execute(const TCustomEnvironmentBlock& environment, bool& timedOut)
{
    FAction.SetCanTerminate(true);
    const auto commandLine = Create<TCommandLine>();
    if (!Prepare(*commandLine))
        return false;
    if (FAction.IsTerminated())
        return FAction.Fail("Terminated");

    const auto process = NewProcess(*commandLine, environment);
    try {
        return RunAndJudge(*process, timedOut);
    } catch (const EFailAction&) {
        throw;
    } catch (const std::exception& error) {
        if (!FRules.ProgramFailure)
            throw;
        return FAction.Fail(FRules.ProgramFailure + MessageOf(error));
    }
}

bool TProgramRun::Prepare(TCommandLine& commandLine)
{
    FExecutable = FCode.GetExecutable(FContext);
    if (IsBlank(FExecutable))
        return FAction.Fail(FRules.NoExecutable);
    if (!FRules.LocatesProgramLate && !Locate())
        return false;
    FStartDir = FCode.GetStartDir(FContext);
    if (!FCode.GetCommandLine(FContext, commandLine) || (FRules.LocatesProgramLate && !Locate()))
        return false;
    if (FStartDir.isEmpty())
        FStartDir = ExtractFilePath(FExecutable);
    return FCode.BeforeExecute(FContext, commandLine, Flags);
}

bool TProgramRun::Locate()
{
    if (!FAction.TryExpandExpression("Executable Path", QString(FExecutable), FExecutable, false))
        return false;
    if (IsBlank(FExecutable))
        return FAction.Fail(FRules.NoExecutable);
    const bool isBareName = FExecutable == ExtractFileName(FExecutable);
    if (isBareName && !FindOnPath(FExecutable).isEmpty())
        return true;
    if (!FileExists(FExecutable))
        return !FRules.LocatesProgramLate ||
               FAction.Fail("File not found at the provided executable path (" + FExecutable + ")");
    // The program may start in another folder.
    FExecutable = ExpandFileName(FExecutable);
    return true;
}

TRef<IProcess> TProgramRun::NewProcess(const TCommandLine& commandLine, const TCustomEnvironmentBlock& environment)
{
    const auto process = FAction.CreateProcess();
    process->SetExecutable(FExecutable);
    process->Params = commandLine.GetAsString();
    process->StartDir = FStartDir;
    if (environment.PrivateGetIsAltered())
        process->EnvironmentVariables = OverridesFor(environment.PrivateGetEnvironmentVars());
    ChooseEncoding(*process);

    process->ImpersonateUser = FAction.ImpersonateUser;
    process->ImpersonateUserNetCredsOnly = FAction.ImpersonateUseNetCredOnly;
    if (FAction.ImpersonateUser) {
        process->SetImpersonateUserName(FAction.Expand("Username", FAction.ImpersonateUserName).Value);
        process->ImpersonateUserPassword = FAction.ImpersonateToken;
    }

    process->HideWindow = Flags.HideWindow;
    process->WaitForCompletion = Flags.WaitForCompletion;
    process->RedirectStdOut = Flags.WaitForCompletion && Flags.RedirectStdOut;
    process->RedirectStdErr = Flags.WaitForCompletion && Flags.RedirectStdErr;
    if (Flags.WaitForCompletion)
        process->TerminateEvent = &FAction.TerminateEvent();
    FAction.SetCanTerminate(Flags.WaitForCompletion);
    if (FAction.GetEnableTimeout()) {
        process->Timeout = std::chrono::minutes(FAction.GetTimeoutLength());
        process->TerminateOnTimeout = FAction.TerminateOnTimeout;
    }
    return process;
}

void TProgramRun::ChooseEncoding(IProcess& process)
{
    if (!FRules.UsesCodePage)
        return;
    const int codePage = FAction.GetActionDef()->CodePage;
    const auto encoding = EncodingOfCodePage(codePage);
    process.Encoding = encoding.value_or(Reversible);
    if (!encoding)
        FCodePage.emplace(codePage);
}

QString TProgramRun::Decoded(const QString& output)
{
    return FCodePage ? FCodePage->Decode(Encode(output, Reversible)) : output;
}

int TProgramRun::Run(IProcess& process)
{
    using enum TBackEndRules::TOutput;
    const bool isRedirected = process.RedirectStdOut || process.RedirectStdErr;
    if (Flags.LiveCapture || (!isRedirected && FRules.HandsOverOutput != Always)) {
        if (Flags.WaitForCompletion)
            process.CallBack = this;
        return process.Execute();
    }
    TStringList output;
    const int exitCode = process.ExecuteToStrings(output);
    if (!output.IsEmpty() || FRules.HandsOverOutput != WhenNotEmpty)
        FCode.OnStdOut(FContext, Decoded(output.Text()));
    return exitCode;
}

bool TProgramRun::RunAndJudge(IProcess& process, bool& timedOut)
{
    const int exitCode = Run(process);
    timedOut = process.GetTimedOut();
    if (timedOut)
        FAction.LogError("Execution timed out.");
    if (FRules.FailsWhenTerminated && FAction.IsTerminated())
        return FAction.Fail("Terminated");
    return FCode.InterpretResult(FContext, exitCode) ? FCode.OnSuccess(FContext, exitCode)
                                                     : FCode.OnFailure(FContext, exitCode);
}

// The runner delivers several lines at once, and the code gets one a call.

void TProgramRun::OnStdOutData(IProcess&, const QString& text)
{
    for (const QString& line : Decoded(text).split(CRLF))
        FCode.OnStdOut(FContext, line);
}

void TProgramRun::OnStdErrData(IProcess&, const QString& text)
{
    for (const QString& line : Decoded(text).split(CRLF))
        FCode.OnStdErr(FContext, line);
}

} // namespace Quillax
