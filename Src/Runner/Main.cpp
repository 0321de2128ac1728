/*
 * Holds the program's entry point and turns each outcome into an exit status. `main` parses the
 * arguments, `Main` starts the core and loads the packages, and `RunProject` opens and processes
 * the project. Errors travel up as exceptions: an `EHostError` brings its own code, and any other
 * standard exception ends as `UnhandledException`.
 */
#include "Platform/Files/Path.h"
#include "Platform/System/Heap.h"
#include "Platform/System/Interrupts.h"
#include "Platform/System/SystemFacts.h"
#include "Runner/CoreSession.h"
#include "Runner/HostError.h"
#include "Runner/OpenProject.h"
#include "Runner/Terminal.h"

namespace Quillax {
namespace {

/// The code for a terminated run, 9999, does not fit an exit status.
constexpr int KilledExitCode = 255;
// The run itself answers the first two interrupts, by stopping and by terminating the action.
constexpr int FatalInterrupt = 3;

/// A shipped package that failed to load when the run needed it accounts for how the run ends, whatever followed.
TReturnCode RunProject(const TArguments& arguments, const TCoreSession& core)
{
    try {
        // The project is a temporary that is gone at the end of this statement, and so before the
        // core that it uses.
        const TReturnCode code = TOpenProject(arguments, core).Process();
        return core.HasPackageFailedLater() ? TReturnCode::PackageError : code;
    } catch (const std::exception& error) {
        // Without a failed package the exception goes on to `main` and keeps its own code.
        if (!core.HasPackageFailedLater())
            throw;
        TTerminal::PrintError(MessageOf(error));
        return TReturnCode::PackageError;
    }
}

TReturnCode Main(const TArguments& arguments)
{
    // Answered before the core starts, so help works even where the core or its packages would
    // fail.
    if (arguments.Help || arguments.Version) {
        TTerminal::Print(arguments.Help ? HelpText() : "orvanta " + ProductVersion());
        return TReturnCode::Ok;
    }
    // Set up before the slow start, so that an interrupt during loading is already counted.
    TInterrupts::Catch(FatalInterrupt, KilledExitCode);
    TCoreSession core;
    core.LoadPackages(arguments.PackageFolder);
    return RunProject(arguments, core);
}

} // namespace
} // namespace Quillax

int main(int argc, char** argv)
{
    using namespace Quillax;
    UseHugePagesForHeap();
    try {
        QStringList arguments;
        for (int index = 1; index < argc; ++index)
            arguments.append(FromNativeBytes(argv[index]));
        // The parsed arguments live until `Main` returns, which `TOpenProject` relies on, as it
        // keeps a reference.
        return int(Main(ParseArguments(arguments)));
    } catch (const EHostError& error) {
        TTerminal::PrintError(error.Message());
        return int(error.Code);
    } catch (const std::exception& error) {
        TTerminal::PrintError(MessageOf(error));
        return int(TReturnCode::UnhandledException);
    }
}
