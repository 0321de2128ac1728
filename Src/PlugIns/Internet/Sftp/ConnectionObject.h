#pragma once

// One live SFTP connection that a whole run shares by name. Its connect action owns it and registers it in the
// project under the category "SFTP"; every other SFTP action acquires it by name for one operation.

#include "Core/Interfaces/ActionTypes.h"
#include "Core/Interfaces/ProjectObjects.h"
#include "Core/Utils/Masks.h"
#include "PlugIns/Internet/Sftp/SftpClient.h"
#include "Platform/Reflection/ClassBuilder.h"
#include "Platform/Text/StringList.h"
#include "Platform/Threads/Event.h"
#include "Platform/Threads/Thread.h"

#include <atomic>
#include <mutex>
#include <optional>

namespace Quillax {

inline constexpr char SftpCategory[] = "SFTP";

QUILLAX_ENUM(TSFTPProtocolVersion, SFTP3, SFTP4, SFTP5, SFTP6);
QUILLAX_ENUM(TSFTPCaseConversion, ccNone, ccLower, ccUpper);

/// The whole name lower- or upper-cased, or as it is.
QString ConvertCase(const QString& name, TSFTPCaseConversion conversion);

using TSendMessageEvent = std::function<void(const QString& text, TStatusTag tag)>;

enum class TSftpDirection { Download, Upload };
/// A file transfer as it goes, as `TSftpProgress` tells of it.
using TSftpProgressEvent = std::function<void(TSftpDirection direction, std::int64_t done, std::int64_t size)>;

/// What `Connect` uses. Nothing is applied before it.
struct TSftpConnectionSettings {
    QString HostName;
    int Port = 22;
    QString UserName;
    QString Password;
    QString PrivateKeyFile; ///< Public-key authentication when not empty.
    QString PrivateKeyPassword;
    int SocketTimeout = 10000; ///< Milliseconds for the TCP connect, key exchange and login together.
    QString ExpectedServerKey; ///< 32 hexadecimal digits.
    bool KeepAlive = true;
    int KeepAlivePeriod = 10000; ///< Milliseconds; keep-alives go every whole second of it.
    bool CachePublicKey = false;
    bool DisableCompression = false;
    bool ForceCompression = false;
    bool Verbose = false;
    TSFTPProtocolVersion ProtocolVersion = TSFTPProtocolVersion::SFTP6;
    bool Fallback = true;
};

class TSFTPConnectionObject : public TObject, public IProjectObject {
    QUILLAX_CLASS(TSFTPConnectionObject, TObject);

public:
    explicit TSFTPConnectionObject(QString connectionName = "no name");
    ~TSFTPConnectionObject() override;

    QString GetCategory() const override { return SftpCategory; }
    QString GetName() const override;
    void SetName(const QString& name) override;
    void Reset() override { FStopRequested = false; }

    /// Keeps every other thread off the object, acquired through the project or not. Re-entrant.
    [[nodiscard]] std::unique_lock<std::recursive_mutex> Lock() const { return std::unique_lock(FUseMutex); }

    // ----- Settings, applied by the next `Connect`. They belong to whoever holds the object's lock.

    TSftpConnectionSettings Settings;
    QString GetReceivedServerKey() const;
    bool GetEnableLegacyKeyExchangeAlgorithms() const { return FEnableLegacyKeyExchangeAlgorithms; }
    /// Takes the four finite-field Diffie-Hellman exchanges off the end of the offer, or puts them back.
    void SetEnableLegacyKeyExchangeAlgorithms(bool enable);
    const QStringList& KeyExchanges() const { return FKeyExchanges; }

    /// The callback of the action that uses the object now; empty drops the messages.
    void SetOnSendMessage(TSendMessageEvent callback);
    /// The same for the progress of file transfers.
    void SetOnProgress(TSftpProgressEvent callback);
    /// An action's stop and terminate events, which break a running transfer; nulls take them away.
    void SetStopEvents(const TEvent* stop, const TEvent* terminate);
    /// From any thread.
    void SetStopRequested(bool requested) { FStopRequested = requested; }

    bool GetIsConnected() const;
    /// Raises with the SSH layer's message on failure.
    void Connect();
    void Disconnect();

    // ----- Remote operations. Each raises on failure, with the text that the calling action logs.

    bool DirectoryExists(const QString& path);
    void CreateDirectory(const QString& path, bool failIfExists, const std::optional<std::uint32_t>& permissions);
    void UploadFile(const QString& source, const QString& destination, bool overwrite);
    /// Creates each missing folder of the path once; `created` remembers them across calls.
    void EnsureRemoteDir(const QString& path, TStringList* created);
    void DownloadFile(const QString& source, const QString& destination, bool overwrite);
    void DownloadFiles(const QString& remoteDir, const QString& mask, const QString& localDir, bool overwrite,
                       bool caseSensitive, TSFTPCaseConversion caseConversion, bool recursive);
    void RemoveRemoteFile(const QString& fileName, bool failIfNotFound);
    void RemoveRemoteFiles(const QString& remoteDir, const QString& mask, bool caseSensitive, bool recursive);
    void RenameRemoteFile(const QString& oldPath, const QString& newPath, bool overwrite);
    void ListRemoteDirectory(const QString& path, const QString& mask, bool caseSensitive, bool longFileNames,
                             bool includeFiles, bool includeDirectories, bool recursive, QStringList& list);
    void RemoteFileCopy(const QString& source, const QString& destination, bool overwrite);
    TAvailableSpace QueryAvailableSpace(const QString& path);
    QString QueryHomeDirectory(const QString& userName);
    void RemoveDirectory(const QString& path, bool failIfNotEmpty);
    TSftpAttributes RetrieveAttributes(const QString& path);
    void CreateSymLink(const QString& linkPath, const QString& targetPath, bool failIfLinkExists);

    void LogInfo(const QString& text) const { Log(text, TStatusTag::Information); }
    void LogSuccess(const QString& text) const { Log(text, TStatusTag::Success); }
    void LogWarning(const QString& text) const { Log(text, TStatusTag::Warning); }
    void LogError(const QString& text) const { Log(text, TStatusTag::Error); }

private:
    struct TLink;

    void Log(const QString& text, TStatusTag tag) const;
    /// What the client reports of one transfer, for the callback of the moment.
    TSftpProgress ProgressOf(TSftpDirection direction) const;
    TSftpClient& Client();
    bool AcceptServerKey(const QString& fingerprint, const QString& type);
    bool CheckServerKey(const QString& fingerprint);
    void LogOffer() const;
    void LogNegotiated(const TLink& link, const TSftpGreeting& greeting) const;
    void LogAgreed(const TSshNegotiated& agreed) const;
    /// `link`'s SSH session connected (made by `newLink` where empty). A stored key that the server's key of one kind
    /// does not match sends the client back for each other kind, the stored one's kind first once it is known.
    std::shared_ptr<TLink> ConnectSession(std::shared_ptr<TLink> link,
                                          const std::function<std::shared_ptr<TLink>()>& newLink, TSshSettings& ssh,
                                          TDeadline deadline);
    void StartKeepAlive();
    void StopKeepAlive();
    void CheckStop() const;
    /// What one walk of a remote tree carries down: how deep it is, and what its listings have held.
    struct TRemoteWalk {
        int Depth = 0;
        TListingBudget Listed;
    };
    std::vector<TSftpName> ListEntries(const QString& folder, TRemoteWalk& walk);
    /// `sizeHint` is the size that a listing gave.
    void DownloadTo(const QString& source, const QString& destination, bool overwrite,
                    std::optional<std::uint64_t> sizeHint);
    void DoDownloadFiles(const QString& remoteDir, const QString& localDir, const std::optional<TMask>& mask,
                         bool overwrite, TSFTPCaseConversion conversion, bool recursive, TRemoteWalk& walk);
    void DoRemoveFiles(const QString& remoteDir, const std::optional<TMask>& mask, bool recursive, bool backslashes,
                       TRemoteWalk& walk);
    void DoListRemoteDirectory(const QString& path, const std::optional<TMask>& mask, bool longFileNames,
                               bool includeFiles, bool includeDirectories, bool recursive, bool backslashes,
                               QStringList& list, TRemoteWalk& walk);
    void PurgeRemoteDirectory(const QString& path, TRemoteWalk& walk);

    /// Guards the whole object against a second thread that did not acquire it through the project, such as a
    /// connect action of a branch. Re-entrant, as acquiring is.
    mutable std::recursive_mutex FUseMutex;
    /// Guards what the keep-alive timer and the logging see, for moments only.
    mutable std::mutex FStateMutex;

    QString FConnectionName;
    bool FEnableLegacyKeyExchangeAlgorithms = true;
    QStringList FKeyExchanges;
    QString FReceivedServerKey;
    /// Kinds of host key, as the connect offers them: the one of the key last presented, and the one of the key that
    /// matched, which later connects offer first (-1 while unknown).
    int FPresentedKeyKind = -1;
    int FStoredKeyKind = -1;
    std::atomic<bool> FStopRequested = false;
    TSendMessageEvent FOnSendMessage;
    TSftpProgressEvent FOnProgress;
    const TEvent* FStopEvent = nullptr;
    const TEvent* FTerminateEvent = nullptr;
    /// Replaced whole by each `Connect`; the keep-alive timer holds a counted reference to the one it pings.
    std::shared_ptr<TLink> FLink;
    TEvent FKeepAliveEnd;
    TThread FKeepAlive;
};

using ISFTPConnectionObject = TSFTPConnectionObject;

} // namespace Quillax
