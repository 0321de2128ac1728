#pragma once

#include "Core/Interfaces/ApplicationInstance.h"
#include "Core/Messaging/Messaging.h"
#include "Platform/Threads/Wait.h"

namespace Quillax {

struct TCoreBuildEndMessage;
struct TCoreBuildExportLogMessage;
struct TCoreBuildStartMessage;

/// Writes the messages of an application instance's runs into its archive, on a thread of its own.
class TJQLogReceiver : public TObject {
public:
    explicit TJQLogReceiver(const TRef<IJQApplicationInstance>& application);
    ~TJQLogReceiver() override;

    TRef<IJQLogArchive> GetArchive() const;
    void SetArchive(TRef<IJQLogArchive> archive);
    /// False from the start of a run until its end is written.
    bool GetFinished() const;

    /// Waits until the log is written up to the `TCoreBuildExportLogMessage` that `sourceID` has posted, and raises
    /// when the run ends without it. With an empty identifier it is `WaitUntilWritten`.
    void WaitForExportReady(const QString& sourceID);
    /// Waits for everything that was posted so far. Call it before closing the archive.
    void WaitUntilWritten();

private:
    /// Which failures of a writer go to the archive's recovery. The others go to the channel's error handler.
    enum class TCaught { DatabaseErrors, AnyError };

    template <class TRecord, class TWriter>
    void Forward(TWriter writer, TCaught caught);
    template <class TWriter>
    void Write(TCaught caught, const TWriter& writer);
    void BuildStarted(const TCoreBuildStartMessage& message);
    void BuildEnded(const TCoreBuildEndMessage& message);
    void ExportMarkerReached(const TCoreBuildExportLogMessage& message);

    const TWeak<IJQApplicationInstance> FAppInstance;
    TMessageTarget FHandlers;
    TRef<IMessageDispatcher> FMessageDispatcher;
    bool FWriteToLogFile = true; ///< Only the dispatcher's thread uses it.

    mutable std::mutex FMutex;
    TCondition FChanged;
    TRef<IJQLogArchive> FArchive;
    bool FFinished = true;
    int FEndedRuns = 0;
    QStringList FExportFlaggedFor;
};

TRef<IJQLogReceiver> NewLogReceiver(const TRef<IJQApplicationInstance>& application);

} // namespace Quillax
