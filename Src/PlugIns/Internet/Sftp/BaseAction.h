#pragma once

#include "Core/ActionBase/Action.h"
#include "PlugIns/Internet/Sftp/ConnectionObject.h"
#include "PlugIns/Internet/Common/HeldStop.h"
#include "PlugIns/Internet/Common/TransferMeter.h"

namespace Quillax {

/// Holds a named SFTP connection for the length of one operation: acquired from the project, which keeps other
/// threads off it until it is released, reconnected on request, and released on every path.
class TSFTPConnectionUse {
public:
    TSFTPConnectionUse(TJQAction& action, const QString& connectionName);
    TSFTPConnectionUse(const TSFTPConnectionUse&) = delete;
    TSFTPConnectionUse& operator=(const TSFTPConnectionUse&) = delete;
    ~TSFTPConnectionUse();

    explicit operator bool() const { return bool(FHeld); }
    TSFTPConnectionObject& operator*() const { return *FHeld; }
    TSFTPConnectionObject* operator->() const { return FHeld.Get().get(); }
    const TRef<TSFTPConnectionObject>& Get() const { return FHeld.Get(); }

    /// Fails the action unless the connection is up, after a reconnect when `autoReconnect` asks for one.
    bool EnsureConnected(bool autoReconnect);

private:
    TJQAction& FAction;
    TAcquiredObject<TSFTPConnectionObject> FHeld;
};

/// The base of the SFTP actions that work over a named connection.
class TSFTPBaseAction : public TJQAction {
    QUILLAX_CLASS(TSFTPBaseAction, TJQAction);

public:
    QString ConnectionName;
    bool AutoReConnect = false;

    void AfterConstruction() override;
    void StopSignalled() override;

protected:
    bool Execute() override;
    /// The remote operation, with the connection acquired and up.
    virtual bool DoSFTPOperation(ISFTPConnectionObject& connection) = 0;

    /// Runs one connection call: false, with `failurePrefix` and the message logged as an error, when it raises.
    template <class TWork>
    bool Attempt(const QString& failurePrefix, TWork&& work)
    {
        try {
            work();
            return true;
        } catch (const Exception& error) {
            LogError(failurePrefix + error.Message());
            return false;
        }
    }

    /// The stop held off for the file in flight, if any: each step of its progress tells it that the transfer moves.
    THeldStop* FHeldStop = nullptr;

private:
    void ShowProgress(TSftpDirection direction, std::int64_t done, std::int64_t size);

    std::mutex FHeldMutex;
    TRef<TSFTPConnectionObject> FHeld; ///< While an operation runs, for the stop path.
    TTransferMeter FDownloads{*this, "Download"};
    TTransferMeter FUploads{*this, "Upload"};
};

/// Logs through the action, from any thread, for as long as the action lives.
TSendMessageEvent LogThrough(TJQAction& action);

} // namespace Quillax
