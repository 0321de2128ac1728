/*
 * Starts the core for a console program, loads its packages and shuts it down again. The
 * constructor must succeed before `LoadPackages` is called, and the destructor undoes the start.
 * Package failures at the start are gathered and raised together. After that the callback is
 * exchanged, so that a package failing during the run sets a flag that the run's end reads.
 */
#include "Runner/CoreSession.h"

#include "Core/ActionBase/Metrics.h"
#include "Core/Actions/Custom/PackageService.h"
#include "Core/Application/Application.h"
#include "Core/Application/CLRHostReg.h"
#include "Core/Application/Init.h"
#include "Core/Interfaces/Packages.h"
#include "Core/Logging/Registration.h"
#include "Core/Object/IoC.h"
#include "Core/Options/Registration.h"
#include "Core/Scripting/DotNet/AssemblyCache.h"
#include "Core/Utils/ErrorReporting.h"
#include "Platform/Base/Finally.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Files/KnownFolders.h"
#include "Runner/HostError.h"
#include "Runner/Terminal.h"

namespace Quillax {

TCoreSession::TCoreSession()
{
    // Set before the core starts, so that errors reported during the start already reach the
    // terminal.
    AssignGlobalErrorReportingProcedure(&TTerminal::PrintError);
    TJQApplication::SetIsConsole(true);
    // Whatever fails in these steps ends the program with `InitError`, unlike the .NET host below,
    // whose failure is only printed.
    FailingAs(TReturnCode::InitError, "Cannot start", [] {
        InitCore();
        RegisterGeneralOptions();
        RegisterOptionsCrypto();
        RegisterLogOptions();
        RegisterMetrics();
    });
    // Without .NET the other actions still run.
    try {
        RegisterCLRHost();
    } catch (const std::exception& error) {
        TTerminal::PrintError("The .NET actions and script engines are not available: " + MessageOf(error));
    }
}

TCoreSession::~TCoreSession()
{
    // Locals are destroyed in reverse order, so `ShutDownCore` runs first and the singletons are
    // released after it. Swapping the two lines would swap that order.
    const TFinally release(&TCoreIoC::ReleaseSingletons);
    const TFinally shutDown(&ShutDownCore);
}

void TCoreSession::LoadPackages(const QString& packageFolder)
{
    // Checked before anything is loaded, so a mistyped folder is told at once.
    if (!packageFolder.isEmpty() && !DirectoryExists(packageFolder))
        throw EHostError(TReturnCode::PackageError, packageFolder + ": There is no such package folder");
    if (!packageFolder.isEmpty())
        AddAssemblyPackageFolder(packageFolder);

    // Shared with the callback, which the services may keep beyond this method. A plain local
    // would be gone by then.
    const auto failures = std::make_shared<QStringList>();
    // A package listed twice and a custom message are only printed. Other reasons are collected
    // and make the loading fail.
    const auto onError = [failures](TPackageErrorReason reason, const QString& package, const QString& error) {
        if (reason == TPackageErrorReason::erAlreadyLoaded)
            TTerminal::PrintError(package + ": The package is listed twice, and was loaded once");
        else if (reason == TPackageErrorReason::erCustomErrorMessage)
            TTerminal::PrintError(error);
        else
            failures->append(package + ": " + error);
    };
    const auto libraries = CorePackageLoaderService();
    libraries->SetErrorCallback(onError);
    libraries->LoadPackages(false);

    // Loaded after the library packages and with the same callback, so that one error can list the
    // failures of both, a line for each.
    const auto definitions = TCoreCustomActions::Services();
    definitions->SetPackageErrorCallback(onError);
    FailingAs(TReturnCode::PackageError, "Cannot load the action packages", [&] {
        if (packageFolder.isEmpty())
            definitions->LoadPackages(ProgramFolder() + "/ActionDefs", false);
        else
            definitions->LoadPackagesOfFolder(packageFolder, false);
    });

    if (!failures->isEmpty())
        throw EHostError(TReturnCode::PackageError, failures->join(u'\n'));
    // The shipped packages load when the run first needs one: a failure then is told at once, and ends the run with
    // the code of a damaged installation.
    libraries->SetErrorCallback(
        [failed = FPackageFailedLater](TPackageErrorReason reason, const QString& package, const QString& error) {
            // Only `erLoadingError` sets the flag, so other reasons are told without changing the
            // exit code. The lambda holds its own share of the flag and does not need this object.
            TTerminal::PrintError(package + ": " + error);
            if (reason == TPackageErrorReason::erLoadingError)
                failed->store(true);
        });
    // Long done by now. A third interrupt ends the process at once, which must leave no thread that nobody joined.
    if (FAccountLookAhead.joinable())
        FAccountLookAhead.join();
}

} // namespace Quillax
