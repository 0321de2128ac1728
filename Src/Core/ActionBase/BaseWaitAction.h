#pragma once

#include "Core/ActionBase/Action.h"

namespace Quillax {

/// An expected failure of a wait, whose message is logged as it is.
QUILLAX_EXCEPTION(EWaitException, Exception);

/// The base of the actions that wait for a condition. After a time-out the children are skipped.
class TBaseWaitAction : public TJQAction {
    QUILLAX_CLASS(TBaseWaitAction, TJQAction);

public:
    unsigned PollInterval = 2; ///< In seconds.
    bool EnableTimeout = false;
    unsigned Timeout = 90; ///< In seconds.
    bool FailIfTimedOut = true;

    bool GetTimedOut() const override { return FTimedOut; }
    void GetNextActionSource(TJQNextActionSourceState state, TJQNextAction& next) override;

protected:
    TBaseWaitAction() { SetCanTerminate(true); }

    bool Execute() override;
    void AddActionScripts() override;

    virtual void InitialiseWaitFunction() {}
    /// Whether the wait is over.
    virtual bool PollWaitCondition() = 0;
    /// Runs whenever `InitialiseWaitFunction` has succeeded.
    virtual void FinalizeWaitFunction() {}

    /// Since the wait began: "61 seconds", "2 minutes", "1 day".
    QString ElapsedTime() const;

private:
    std::int64_t ElapsedSeconds() const;
    /// Logs an error, after `introduction` unless it is an expected failure. True for an expected one.
    bool Report(const std::exception& error, const QString& introduction);
    bool WaitAndReport();
    bool PollUntilDone();
    bool HandleTimeOut();
    bool HandleSuccess();

    TInstant FStart;
    bool FTimedOut = false;
};

using IJQWaitAction = TBaseWaitAction;

} // namespace Quillax
