#pragma once

// The named-connection actions on the session itself: no-op, raw command, disconnect, and the check whether it is
// still connected.

#include "PlugIns/Internet/Ftp/Actions/FtpBaseAction.h"

namespace Quillax {

class TFTPNoopAction : public TFTPBaseAction {
    QUILLAX_CLASS(TFTPNoopAction, TFTPBaseAction);

protected:
    bool DoFTPOperation(IFTPConnectionObject& connection) override;
};

class TFTPSendCMDAction : public TFTPBaseAction {
    QUILLAX_CLASS(TFTPSendCMDAction, TFTPBaseAction);

public:
    QString TheCMD;
    QString ResponseCode;
    QString GetFormattedDescription() const override
    {
        return Inherited::GetFormattedDescription() + " [ " + TheCMD + " ]";
    }

protected:
    bool DoFTPOperation(IFTPConnectionObject& connection) override;
};

class TFTPDisconnectAction : public TFTPBaseAction {
    QUILLAX_CLASS(TFTPDisconnectAction, TFTPBaseAction);

protected:
    bool DoFTPOperation(IFTPConnectionObject& connection) override;
};

/// Runs its children only when the connection is found not connected, after reconnecting it.
class TFTPCheckIfConnectedAction : public TJQAction, public IDecisionAction {
    QUILLAX_CLASS(TFTPCheckIfConnectedAction, TJQAction);

public:
    bool FailIfNotConnected = false;
    QString ConnectionName;

    TFTPCheckIfConnectedAction() { SetCanTerminate(true); }

    TJQActionType GetActionType() const override { return TJQActionType::atIfThenAction; }
    bool TestResult() const override { return FNotConnected; }
    void GetNextActionSource(TJQNextActionSourceState state, TJQNextAction& next) override;
    void TerminateAction() override;

protected:
    bool Execute() override;

private:
    bool Check(const TRef<IFTPConnectionObject>& connection);
    /// Whether the session still stands, which a server that dropped it quietly shows only when asked something.
    bool Probe(const TRef<IFTPConnectionObject>& connection);
    bool Reconnect(IFTPConnectionObject& connection);

    bool FNotConnected = false;
    TFtpActionStop FStop;
};

} // namespace Quillax
