/*
 * Runs the chosen action lists to their end on the calling thread and tells how they went.
 * `RunInConsole` connects the printer and the error callbacks, sets up a `TProjectRunner` and
 * leaves the loop to `RunToEnd`, which pumps the runner and answers interrupts. Problems with
 * writing the log go a separate way, through `ReportLogProblem` into shared variables, and affect
 * the exit code only of a run that otherwise succeeded.
 */
#include "Runner/ConsoleRun.h"

#include "Core/Interfaces/ApplicationInstance.h"
#include "Core/Logging/Archive.h"
#include "Core/Logging/Receiver.h"
#include "Core/Stepping/ProjectRunner.h"
#include "Core/Utils/ErrorReporting.h"
#include "Platform/System/Interrupts.h"
#include "Platform/Text/Format.h"
#include "Platform/Threads/MainThread.h"
#include "Runner/RunPrinter.h"
#include "Runner/Terminal.h"

#include <mutex>
#include <optional>

namespace Quillax {

using enum TReturnCode;

namespace {

/// Set before the run starts.
QString LogFileName;
// Guards `FirstLogProblem`, which the error callbacks set and the summary reads.
std::mutex LogProblemMutex;
// Later problems are printed as they come but not kept.
std::optional<QString> FirstLogProblem;

/// During a run, what fails outside it is the writing of its log. That does not stop the run.
void ReportLogProblem(const QString& message)
{
    {
        // The inner block releases the lock before the message is printed.
        const std::lock_guard lock(LogProblemMutex);
        if (!FirstLogProblem)
            FirstLogProblem = message;
    }
    TTerminal::PrintError(LogFileName + ": " + message);
}

std::optional<QString> LogProblem()
{
    const std::lock_guard lock(LogProblemMutex);
    return FirstLogProblem;
}

// `number` counts from 1. Anything above 1 terminates the action.
void AnswerInterrupt(TProjectRunner& runner, int number)
{
    if (number == 1) {
        TTerminal::PrintError("Stopping the run. Interrupt again to terminate its action.");
        runner.Stop();
    } else {
        TTerminal::PrintError("Terminating the action. Interrupt again to exit at once.");
        runner.TerminateAction();
    }
}

TReturnCode RunToEnd(TProjectRunner& runner, const QString& projectFile)
{
    // An interrupt that came while the project was loading keeps the run from starting at all.
    if (TInterrupts::Count() > 0)
        return RunAborted;
    bool hasRaised = false;
    int answered = 0;
    runner.Run();
    while (runner.IsRunActive()) {
        // Wakes for an interrupt as well as for queued work, so a stop is answered even while the
        // run sends nothing.
        TInterrupts::WaitForOneOr(TMainThreadQueue::Pending());
        // Catches up one by one: if two interrupts came during one wait, the run is first stopped
        // and then its action terminated.
        while (answered < TInterrupts::Count())
            AnswerInterrupt(runner, ++answered);
        // An exception does not leave the loop, as the run is still active and has to be pumped to
        // its end. It is remembered for the code below.
        try {
            runner.Pump();
        } catch (const std::exception& error) {
            TTerminal::PrintError(projectFile + ": " + MessageOf(error));
            hasRaised = true;
        }
    }
    if (hasRaised)
        return ProjThreadException;
    if (runner.GetRunResult())
        return Ok;
    // Reached only without success, so a run that still succeeded after an interrupt counts as
    // `Ok`.
    return answered > 0 ? RunAborted : BuildFailed;
}

// 59990 ms gives "59.99 s". 3725000 ms is 3725 s, which gives "1:02:05".
QString DurationText(TMilliseconds duration)
{
    const auto seconds = duration.count() / 1000;
    if (seconds < 60)
        return Format("%.2f s", duration.count() / 1000.0);
    return Format("%d:%.2d:%.2d", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

/// The result is that of the actions; a log that could not be written is said on a line of its own, since the run
/// itself went on.
void PrintSummary(TReturnCode code, TMilliseconds duration, const QString& counts)
{
    const char* const result = code == Ok ? "succeeded" : code == RunAborted ? "stopped" : "failed";
    TTerminal::Print(Format("Run %s after %s (%s)", result, DurationText(duration), counts),
                     code == Ok ? TStyle::Success : TStyle::Error);
    if (const auto problem = LogProblem())
        TTerminal::Print("The run's log could not be written: " + LogFileName + ": " + *problem, TStyle::Error);
}

} // namespace

TRunReport RunInConsole(const TRef<IJQApplicationInstance>& application, const QStringList& targetIDs,
                        const TArguments& arguments, const TCoreSession& core)
{
    const auto channel = application->GetActionMessageChannel();
    // Set before the two callbacks are handed out, as `ReportLogProblem` reads it without a lock.
    LogFileName = application->GetLogFile()->GetFileName();
    channel->SetOnError(&ReportLogProblem);
    AssignGlobalErrorReportingProcedure(&ReportLogProblem);
    TRunPrinter printer(channel, arguments.Quiet);

    TProjectRunner runner;
    runner.Init(Create<TStepper>());
    runner.SetProject(application, application->GetProject());
    runner.GetTask()->Reset();
    runner.SetTargetsToRun(application, targetIDs);

    const TInstant start = TClock::Now();
    const TReturnCode ran = RunToEnd(runner, arguments.Project);
    // Read after the run has ended, since a package may fail at any time during it.
    const TReturnCode code = core.HasPackageFailedLater() ? PackageError : ran;
    const TMilliseconds duration = TClock::Since(start);
    // The counts are complete once the messages are delivered, and a late log problem is known
    // once the log is written. Both waits therefore come before the summary.
    printer.Flush();
    application->GetLogReceiver()->WaitUntilWritten();

    if (!arguments.Quiet)
        TTerminal::Print({});
    PrintSummary(code, duration, printer.Counts());
    // A log problem replaces only `Ok`. A failed or stopped run keeps its own code.
    return {code == Ok && LogProblem() ? LogFileProblem : code, printer.HasSeenStart()};
}

} // namespace Quillax
