/*
 * Passes messages from an application's action channel to the log archive. The constructor binds
 * handlers to a dispatcher, and all of them except the export marker's go through Write, which
 * picks the current archive and sorts out failures. The start and end of a run also keep the
 * finished state, on which other threads wait along with the export marks. FMutex guards that
 * state and the archive reference.
 */
#include "Core/Logging/Receiver.h"

#include "Core/Logging/Archive.h"
#include "Platform/Base/Finally.h"
#include "Platform/Storage/Sqlite.h"

namespace Quillax {

template <class TWriter>
void TJQLogReceiver::Write(TCaught caught, const TWriter& writer)
{
    // The local reference keeps the archive alive while the writer runs, even if SetArchive
    // replaces it meanwhile.
    const auto archive = FWriteToLogFile ? GetArchive() : nullptr;
    if (!archive)
        return;
    try {
        writer(*archive);
    } catch (const std::exception& error) {
        // A std::runtime_error thrown while an action starts is passed on, whereas the same error
        // at an action's end goes to recovery, since that handler is bound with AnyError.
        if (caught == TCaught::DatabaseErrors && !dynamic_cast<const ESqlError*>(&error))
            throw;
        archive->RecoverFromBrokenLogFile(error);
    }
}

template <class TRecord, class TWriter>
void TJQLogReceiver::Forward(TWriter writer, TCaught caught)
{
    // Writer and policy are captured by value because the handler outlives this call.
    FHandlers.On<TRecord>([this, writer, caught](const TRecord& message) {
        Write(caught, [&](TJQLogArchive& archive) { std::invoke(writer, archive, message); });
    });
}

TJQLogReceiver::TJQLogReceiver(const TRef<IJQApplicationInstance>& application) : FAppInstance(application)
{
    Assert(application != nullptr, "A log receiver needs an application instance");
    using enum TCaught;
    using TArchive = TJQLogArchive;
    const auto endAction = [](TArchive& archive, const auto& message) { archive.Receiver_EndAction(message); };

    FHandlers.On(this, &TJQLogReceiver::BuildStarted);
    FHandlers.On(this, &TJQLogReceiver::BuildEnded);
    FHandlers.On(this, &TJQLogReceiver::ExportMarkerReached);
    Forward<TCoreBuildSetLogTitleMessage>(&TArchive::Receiver_SetLogTitle, DatabaseErrors);
    Forward<TCoreActionListStartMessage>(&TArchive::Receiver_StartActionList, DatabaseErrors);
    Forward<TCoreActionListEndMessage>(&TArchive::Receiver_EndActionList, AnyError);
    Forward<TCoreTargetStatusMessage>(&TArchive::Receiver_LogTargetMessage, DatabaseErrors);
    Forward<TCoreActionStartMessage>(&TArchive::Receiver_StartAction, DatabaseErrors);
    Forward<TCoreActionEndMessage>(endAction, AnyError);
    Forward<TCoreActionStatusMessage>(&TArchive::Receiver_LogMessage, DatabaseErrors);
    Forward<TCoreActionSetLogTitleMessage>(&TArchive::Receiver_SetActionLogTitle, DatabaseErrors);
    Forward<TCoreActionStartMessageGroupMessage>(&TArchive::Receiver_StartMessageGroup, DatabaseErrors);
    Forward<TCoreActionEndMessageGroupMessage>(&TArchive::Receiver_EndMessageGroup, AnyError);
    Forward<TCoreActionChildrenDoneMessage>(&TArchive::Receiver_ActionChildrenDone, AnyError);
    FHandlers.OnIdle([this] { Write(DatabaseErrors, [](TArchive& archive) { archive.Receiver_CaughtUp(); }); });

    FMessageDispatcher = TMessageDispatcherFactory::CreateDispatcher();
    FMessageDispatcher->SetTarget(&FHandlers);
    FMessageDispatcher->SetEnabled(true);
    // The channel comes last, when the handlers are bound and the target is set, so that no
    // message meets a half-built receiver.
    FMessageDispatcher->SetChannel(application->GetActionMessageChannel());
}

TJQLogReceiver::~TJQLogReceiver()
{
    // Detached first, so that nothing new joins the messages waited for next; the target stays
    // until those are handled.
    FMessageDispatcher->SetChannel(nullptr);
    WaitUntilWritten();
    FMessageDispatcher->SetTarget(nullptr);
}

TRef<IJQLogArchive> TJQLogReceiver::GetArchive() const
{
    const std::lock_guard lock(FMutex);
    return FArchive;
}

void TJQLogReceiver::SetArchive(TRef<IJQLogArchive> archive)
{
    const std::lock_guard lock(FMutex);
    // The swap leaves the old archive in the parameter, which is released only after the mutex is
    // unlocked.
    FArchive.swap(archive);
}

bool TJQLogReceiver::GetFinished() const
{
    const std::lock_guard lock(FMutex);
    return FFinished;
}

void TJQLogReceiver::BuildStarted(const TCoreBuildStartMessage& message)
{
    // Held to the very end: if this is the last reference, the receiver goes with it.
    const auto application = FAppInstance.lock();
    {
        const std::lock_guard lock(FMutex);
        FFinished = false;
    }
    // Decided once per run; a run whose application is already gone is still logged.
    FWriteToLogFile = !application || !application->GetDisableSaveLogtoArchive();
    Write(TCaught::DatabaseErrors, [&](TJQLogArchive& archive) { archive.Receiver_StartBuild(message, true); });
}

void TJQLogReceiver::BuildEnded(const TCoreBuildEndMessage& message)
{
    // Runs after the write, and also when the write throws, so that waiting threads wake up either
    // way.
    const TFinally finished([this] {
        const std::lock_guard lock(FMutex);
        FExportFlaggedFor.clear();
        FFinished = true;
        ++FEndedRuns;
        FChanged.NotifyAll();
    });
    Write(TCaught::DatabaseErrors, [&](TJQLogArchive& archive) { archive.Receiver_EndBuild(message); });
}

void TJQLogReceiver::ExportMarkerReached(const TCoreBuildExportLogMessage& message)
{
    if (message.CallingActionID.isEmpty())
        return;
    const std::lock_guard lock(FMutex);
    // One entry per message, duplicates included, as each successful wait removes just one.
    FExportFlaggedFor.append(message.CallingActionID);
    FChanged.NotifyAll();
}

void TJQLogReceiver::WaitUntilWritten()
{
    FMessageDispatcher->WaitUntilDelivered();
}

void TJQLogReceiver::WaitForExportReady(const QString& sourceID)
{
    // Otherwise a run whose start is still queued would look finished.
    WaitUntilWritten();
    if (sourceID.isEmpty())
        return;
    std::unique_lock lock(FMutex);
    const int endedRuns = FEndedRuns;
    // The count catches a run that ended while the next has already reset FFinished: noted as 3,
    // it reads 4 and the wait stops.
    FChanged.Wait(lock, [&] { return FExportFlaggedFor.contains(sourceID) || FFinished || FEndedRuns != endedRuns; });
    if (!FExportFlaggedFor.removeOne(sourceID))
        throw EJQLogErrorException("The run ended before its log was ready for export");
}

TRef<IJQLogReceiver> NewLogReceiver(const TRef<IJQApplicationInstance>& application)
{
    return Create<TJQLogReceiver>(application);
}

} // namespace Quillax
