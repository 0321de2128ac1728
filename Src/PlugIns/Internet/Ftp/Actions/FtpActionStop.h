#pragma once

// How an action's stop and terminate reach the named FTP connection that it works on, for every named FTP action
// alike, whichever base it has.

#include "Core/ActionBase/Action.h"
#include "PlugIns/Internet/Ftp/Client/FtpConnectObject.h"

#include <mutex>

namespace Quillax {

/// The connection of an action's current turn. The action's `TerminateAction` calls `Abort`.
class TFtpActionStop {
public:
    /// One turn of the action on the connection, under the connection's lock, so that no other branch's command comes
    /// in between: the action's stop ends every wait of the session for a reply at once (the client lets a file in
    /// flight finish first, and the action's log says why when it waits on a server that does not answer), and a
    /// terminate aborts whatever blocks. The turn hands the stop back at its end, so that the connection's later users
    /// are not stopped by an old event.
    class TTurn {
    public:
        TTurn(TFtpActionStop& owner, TJQAction& action, const TRef<IFTPConnectionObject>& connection);
        ~TTurn();
        TTurn(const TTurn&) = delete;
        TTurn& operator=(const TTurn&) = delete;

    private:
        TFtpActionStop& FOwner;
        IFTPConnectionObject& FConnection;
        std::unique_lock<std::recursive_mutex> FLock;
    };

    /// From any thread: ends the blocked call of the current turn; between turns nothing.
    void Abort();

private:
    void SetCurrent(const TRef<IFTPConnectionObject>& connection);

    std::mutex FMutex; ///< Guards the connection against the terminating thread.
    TRef<IFTPConnectionObject> FConnection;
};

} // namespace Quillax
