/*
 * Holds a lock file or a named mutex while the action's children run. `Execute` waits for the lock
 * in a fresh `THold`, and `Keep` hands that object to the runner's message service, leaving only a
 * weak reference here. Ending the subscription lets the object go, and the lock with it; this
 * happens when control leaves the children, on a reset, on destruction or when the project
 * completes.
 */
#include "PlugIns/FileAndMiscPackage/System/MutexAction.h"

#include "Core/Interfaces/Project.h"
#include "Core/Stepping/ProjectRunnerMessageService.h"
#include "Platform/Files/LockFile.h"
#include "Platform/Files/MachineLock.h"
#include "Platform/Files/OSError.h"
#include "Platform/System/Settings.h"
#include "Platform/Text/Format.h"

namespace Quillax {

namespace {

/// The kernel has no wait for a file lock that a stop could end.
constexpr TMilliseconds FileRetryPause(50);

} // namespace

/// Whichever of the two locks is held goes with this object.
struct TJQMutexAction::THold : IProjectRunnerMessageSubscriber {
    TLockFile File;
    TMachineLock Mutex;
};

void TJQMutexAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.mutex").ActionName("Mutex/Lock File Action").Keywords("critical section");
    type.Help(1565, "Plugins/Mutex.html");
    type.Property("Mode", &Self::Mode);
    type.Property("FileName", &Self::FileName);
    type.Property("MutexName", &Self::MutexName);
    type.Property("CreateNewFile", &Self::CreateNewFile);
    type.Property("DeleteOnUnlock", &Self::DeleteOnUnlock);
    type.Property("CreateNewMutex", &Self::CreateNewMutex);
    type.Property("TimeoutLength", &Self::TimeoutLength);
    type.Property("EnableTimeout", &Self::EnableTimeout);
}

QString TJQMutexAction::GetFormattedDescription() const
{
    const bool isFile = Mode == TJQMutexMode::mmFileLock;
    const QString& name = isFile ? FileName : MutexName;
    if (name.isEmpty())
        return Inherited::GetFormattedDescription();
    return Format("%s [ %s ]", isFile ? "Lock File" : "Acquire Mutex", name);
}

bool TJQMutexAction::Execute()
{
    FDeadline = EnableTimeout ? TDeadline(std::chrono::minutes(TimeoutLength)) : TDeadline();
    LogInfo("Mutex action running...");
    // The weak reference stays live while the message service keeps the hold, so entering the
    // section again before `Release` fails here instead of waiting for a lock the action itself
    // has.
    if (!FHold.expired()) {
        const QString address = Settings().SupportAddress;
        throw EFailAction("An internal error has occurred. This action is already holding the mutex value." +
                          (address.isEmpty() ? QString() : " Please report this error to " + address));
    }

    const auto hold = std::make_shared<THold>();
    if (!(Mode == TJQMutexMode::mmFileLock ? AcquireFile(*hold) : AcquireMutex(*hold)))
        throw EFailAction("Action Timed out.");
    // The timeout covers the wait alone, so the children run without this deadline.
    FDeadline = {};
    // Without a child there is nothing to guard: `hold` stays the sole owner, and the lock is
    // dropped on return.
    if (GetFirstExcutableChildAction())
        Keep(hold);
    return true;
}

bool TJQMutexAction::AcquireFile(THold& hold)
{
    QString text;
    if (!TryExpandExpression("File Path", FileName, text, true))
        throw EFailAction("Failed to expand file path.");
    const TPath file = text;
    LogInfo("Using file : " + file.Shown());
    try {
        // The lock is tried before the deadline is looked at, so a timeout of 0 minutes still
        // gives one attempt.
        while (!hold.File.TryAcquire(file, {.Create = CreateNewFile, .DeleteOnRelease = DeleteOnUnlock}))
            if (GetTimedOut() || !Wait(FileRetryPause))
                return false;
        return true;
    } catch (const EOSError& error) {
        if (error.IsNotFound() && !CreateNewFile)
            throw EFailAction("File not found and \"Create New File\" not enabled.");
        throw EFailAction(error.Message());
    }
}

bool TJQMutexAction::AcquireMutex(THold& hold)
{
    QString name;
    if (!TryExpandExpression("Mutex Name", MutexName, name, true))
        throw EFailAction("Failed to expand mutex name.");
    // Windows shares names under this prefix among all sessions, so processes in different
    // sessions meet at one mutex.
    name.prepend("Global\\");
    LogInfo("Accessing mutex " + name);

    TLockResult result{};
    try {
        if (!CreateNewMutex && !TMachineLock::Exists(name))
            throw EFailAction("Mutex object not found. Create new mutex option is disabled.");
        LogInfo("Acquiring mutex lock...");
        // The event lets a stop end a wait that may have no deadline.
        result = hold.Mutex.Acquire(name, FDeadline, &InterruptEvent());
    } catch (const EOSError& error) {
        throw EFailAction("Failed to open mutex object : " + error.Reason());
    }

    if (result == TLockResult::TimedOut)
        throw EFailAction(Format("Timed out after %u minutes.", TimeoutLength));
    if (result == TLockResult::Cancelled)
        return Fail("Stopped.");
    // An abandoned mutex is acquired all the same, but its last owner ended without releasing it,
    // so what it guards may be half changed.
    LogInfo(result == TLockResult::Abandoned ? "Mutex acquired...was abandoned by previous owner."
                                             : "Mutex acquired...");
    return true;
}

void TJQMutexAction::Keep(const TRef<THold>& hold)
{
    // The handler captures a plain pointer, since a shared one stored inside the hold would keep
    // it alive for ever. The end of another project is ignored.
    hold->On<TProjectCompletedMessage>([self = hold.get(), project = GetProject().get()](const auto& message) {
        if (message.Project.get() == project)
            ProjectRunnerMessageService().UnSubScribe(*self);
    });
    ProjectRunnerMessageService().SubScribe(hold, TProjectCompletedMessage::MsgID);
    FHold = hold;
}

void TJQMutexAction::Release()
{
    // Emptying `FHold` first makes a second call do nothing, and the local reference keeps the
    // hold alive until `UnSubScribe` has returned.
    if (const auto hold = std::exchange(FHold, {}).lock())
        ProjectRunnerMessageService().UnSubScribe(*hold);
}

void TJQMutexAction::GetNextActionSource(TJQNextActionSourceState, TJQNextAction& next)
{
    // Only these two moves lead out of the section; with any other the lock stays held.
    if (next == TJQNextAction::naDelegateToParent || next == TJQNextAction::naParentNextSibling)
        Release();
}

} // namespace Quillax
