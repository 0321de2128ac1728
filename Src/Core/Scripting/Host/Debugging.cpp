/*
 * Holds one debug manager and one application for the process, and chooses which debugger that
 * application has. Both getters go through one locked lookup, which creates and registers the
 * application once a manager is found. A host's debugger instead makes an application of its own
 * from the same manager.
 */
#include "Core/Scripting/Host/Debugging.h"

#include "Core/Object/IoC.h"
#include "Platform/Files/KnownFolders.h"
#include "Platform/Files/PathText.h"

#include <mutex>

namespace Quillax {
namespace {

struct TProcessDebugging {
    TRef<IProcessDebugManager> Manager;
    TRef<IDebugApplication> Application;
};

// Held during calls into the manager too. It is not recursive, so those calls must not come back
// to GetPDM on the same thread.
std::mutex PDMLock;
TProcessDebugging Debugging;

TRef<IDebugApplication> NewApplication(IProcessDebugManager& manager)
{
    return manager.CreateApplication(ExtractFileName(ProgramFileName()));
}

/// A manager that is missing is asked for again each time.
TProcessDebugging CurrentDebugging()
{
    const std::lock_guard lock(PDMLock);
    if (const auto manager = Debugging.Manager ? nullptr : TCoreIoC::TryResolve<IProcessDebugManager>()) {
        const auto application = NewApplication(*manager);
        manager->AddApplication(application);
        Debugging = {manager, application};
    }
    return Debugging;
}

} // namespace

TRef<IProcessDebugManager> GetPDM()
{
    return CurrentDebugging().Manager;
}

TRef<IDebugApplication> GetDebugApplication()
{
    return CurrentDebugging().Application;
}

void ShutDownDebugManager()
{
    const std::lock_guard lock(PDMLock);
    if (const TProcessDebugging ended = std::exchange(Debugging, {}); ended.Manager)
        ended.Manager->RemoveApplication(ended.Application);
}

void ChooseApplicationDebugger(bool debuggingIsOn)
{
    const auto application = GetDebugApplication();
    if (!application)
        return;
    const bool isOurs = Supports<TQuillaxActiveScriptingDebugger>(application->GetDebugger()) != nullptr;
    if (isOurs && !debuggingIsOn)
        return;
    application->DisconnectDebugger();
    // With debugging on and CanJitDebug true, the application is left without a debugger, so that
    // a stopping script can start one. With debugging off, or no debugger to start, the dummy
    // resumes the script.
    if (!isOurs && !(debuggingIsOn && application->CanJitDebug()))
        application->ConnectDebugger(Create<TQuillaxActiveScriptingDummyDebugger>());
}

void TQuillaxActiveScriptingDummyDebugger::OnHandleBreakPoint(IStoppedScript& script, TBreakReason reason)
{
    const bool ignores = reason == TBreakReason::DebuggerHalt || reason == TBreakReason::Error;
    script.ResumeFromBreakPoint(ignores ? TResumeAction::Ignore : TResumeAction::Continue);
}

void TQuillaxActiveScriptingDebugger::AfterConstruction()
{
    TObject::AfterConstruction();
    if (const auto manager = GetPDM()) {
        FApplication = NewApplication(*manager);
        StartDebugSession(*FApplication);
    }
}

void TQuillaxActiveScriptingDebugger::ShutDown()
{
    // The application holds this object and this object holds the application until the
    // disconnection. The field is emptied first, so a second call does nothing.
    if (const auto application = std::exchange(FApplication, nullptr))
        application->DisconnectDebugger();
}

} // namespace Quillax
