#pragma once

#include "Core/ActionBase/Action.h"
#include "Platform/Threads/Clock.h"

namespace Quillax {

QUILLAX_ENUM(TJQMutexMode, mmFileLock, mmGlobalMutex);

/// Makes its children a critical section among processes.
class TJQMutexAction : public TJQAction, public IJQTimeoutAction, public IJQActionNeedsRuntimeReset {
    QUILLAX_CLASS(TJQMutexAction, TJQAction);

public:
    TJQMutexAction() { SetCanTerminate(true); }
    ~TJQMutexAction() override { Release(); }

    TJQMutexMode Mode = TJQMutexMode::mmFileLock;
    QString FileName;
    QString MutexName;
    bool CreateNewFile = true;
    bool DeleteOnUnlock = false;
    bool CreateNewMutex = true;
    unsigned TimeoutLength = 0; ///< In minutes.
    bool EnableTimeout = false;

    bool GetEnableTimeout() const override { return EnableTimeout; }
    void SetEnableTimeout(bool enable) override { EnableTimeout = enable; }
    unsigned GetTimeoutLength() const override { return TimeoutLength; }
    void SetTimeoutLength(unsigned minutes) override { TimeoutLength = minutes; }
    bool GetCanTimeout() const override { return true; }
    bool GetTimedOut() const override { return FDeadline.HasPassed(); }

    QString GetFormattedDescription() const override;
    void GetNextActionSource(TJQNextActionSourceState state, TJQNextAction& next) override;
    void Reset() override { Release(); }

protected:
    bool Execute() override;

private:
    struct THold;

    /// Both answer false when the wait ended without the lock.
    bool AcquireFile(THold& hold);
    bool AcquireMutex(THold& hold);
    /// Until `Release`, or until the run ends inside the section.
    void Keep(const TRef<THold>& hold);
    void Release();

    TDeadline FDeadline;
    /// The runner's message service owns it, for as long as the lock is held.
    std::weak_ptr<THold> FHold;
};

} // namespace Quillax
