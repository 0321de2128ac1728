#pragma once

#include "PlugIns/Internet/Sftp/BaseAction.h"

namespace Quillax {

/// Closes a named connection. One that is not connected fails, as every SFTP operation does.
class TSFTPDisconnectAction : public TSFTPBaseAction {
    QUILLAX_CLASS(TSFTPDisconnectAction, TSFTPBaseAction);

protected:
    bool DoSFTPOperation(ISFTPConnectionObject& connection) override;
};

/// Succeeds when a named connection is up, after a reconnect if asked.
class TSFTPCheckIfConnectedAction : public TJQAction {
    QUILLAX_CLASS(TSFTPCheckIfConnectedAction, TJQAction);

public:
    QString ConnectionName;
    bool AutoReConnect = false;

protected:
    bool Execute() override;
};

} // namespace Quillax
