#pragma once

#include "Core/Interfaces/ApplicationInstance.h"

namespace Quillax {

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
};

TRef<IJQLogReceiver> NewLogReceiver(const TRef<IJQApplicationInstance>& application);

} // namespace Quillax
