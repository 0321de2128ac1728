#pragma once

// A named FTP connection of a project run: the settings that the connect action copies in, the live client that each
// `Connect` builds anew from them, and the operations that the named-connection actions call.

#include "Core/Interfaces/ProjectObjects.h"
#include "PlugIns/Internet/Ftp/Client/FtpClient.h"

#include <mutex>

namespace Quillax {

inline const QString FTPConnectionCategory = u"FTPConnection"_s;

enum class TConnMessageType { Received, Sent, Status };
using TFTPLoggingEvent = std::function<void(const QString& text, TConnMessageType type)>;
using TFTPWorkBeginEvent = std::function<void(TFtpDirection mode, std::int64_t workCountMax)>;
using TFTPWorkEvent = std::function<void(TFtpDirection mode, std::int64_t workCount)>;
using TFTPWorkEndEvent = std::function<void(TFtpDirection mode)>;

/// What the connect action copies in before each `Connect`.
struct TFtpConnectionSettings {
    TFtpClientSettings Client;
    bool LogSSLNegotiation = false;
};

/// Every operation takes the object's re-entrant lock, so a connect never overlaps another branch's command; an
/// operation of several commands (a mirror, an upload of many files) holds `Lock()` around them. `Abort` alone takes
/// no part in it: it may come from any thread while a transfer blocks, and reaches whichever client is current.
class TFTPConnectObject : public TObject, public IProjectObject {
public:
    explicit TFTPConnectObject(const QString& name = {});
    ~TFTPConnectObject() override;

    // ----- IProjectObject

    QString GetCategory() const override { return FTPConnectionCategory; }
    QString GetName() const override;
    void SetName(const QString& name) override;
    void Reset() override;

    // ----- Settings and events

    TFtpConnectionSettings GetSettings() const;
    void SetSettings(const TFtpConnectionSettings& settings);
    QString GetHost() const;

    void SetOnMessage(TFTPLoggingEvent handler);
    TFTPLoggingEvent GetOnMessage() const;
    void SetOnWork(TFTPWorkEvent handler);
    void SetOnWorkBegin(TFTPWorkBeginEvent handler);
    void SetOnWorkEnd(TFTPWorkEndEvent handler);

    /// Holds off every other thread's operation until released. Re-entrant.
    std::unique_lock<std::recursive_mutex> Lock() { return std::unique_lock(FLock); }

    // ----- The session

    /// Builds a new client from the settings and connects it; 0 seconds is the client's default time-out. On failure
    /// no client is left.
    /// `warn` hears what the acting action logs as a warning: a TLS that the server does not offer. The action's
    /// `stop` and `terminate` events end the connect and login at once (`TFtpClient::Connect`).
    void Connect(int timeoutSeconds, const std::function<void(const QString&)>& warn, const TEvent* stop = nullptr,
                 const TEvent* terminate = nullptr);
    /// The acting action's `stop` event ends the current session's waits for a reply at once
    /// (`TFtpClient::SetCommandStop`), and `notice` hears why a held stop waits on; none once it is done.
    void SetCommandStop(const TEvent* stop, THeldStopNotice notice = {});
    /// Never raises.
    void Disconnect();
    /// From any thread: ends the blocked transfer or command. Never raises.
    void Abort();
    /// Never raises.
    bool IsConnected();
    /// For operations that the named ones do not cover (the mirror's). Raises "Not connected" without a client.
    TFtpClient& Client();
    /// After work through `Client()`: the kept listing no longer stands.
    void ListingChanged()
    {
        const std::lock_guard lock(FLock);
        MarkDirty();
    }

    // ----- Operations. Failures raise: `EFtpReplyError` for a refusal, `EFtpTransferError`, `ENetError`.

    void ChangeDir(const QString& directory);
    QString GetRemoteDir();
    void ChangeUpDir();
    /// CDUP, and once more when a server's first CDUP left the folder as it was.
    void SafeChangeUpDir();
    std::int64_t FileCRC(const QString& path);
    /// LIST or NLST of the specifier, lines joined by CR LF.
    QString ListDirectory(const QString& specifier, bool details);
    /// The kept listing; a dirty one is refreshed first by a new listing when `refresh`, else taken from the client's
    /// last parsed one.
    TFtpListing GetDirectoryListItems(bool refresh);
    /// -1 when the server refuses SIZE.
    std::int64_t GetFileSize(const QString& path);
    /// Local time; raises when the server gives none.
    TDateTime GetFileDate(const QString& path);
    virtual void CreateDir(const QString& directory);
    /// Recursive: the contents first; the connection ends in the folder where it began, also on failure.
    void DeleteDir(const QString& directory, bool recursive);
    void DeleteFile(const QString& path);
    void RenameFile(const QString& oldName, const QString& newName);
    /// STOR from the start. `maxSpeed` in bytes per second, 0 or less for none.
    void UploadFile(const TPath& localPath, const QString& remoteName, int maxSpeed = 0, std::int64_t size = 0);
    /// REST and STOR from `start`.
    void Resume(const TPath& localPath, const QString& remoteName, std::int64_t start, int maxSpeed = 0);
    /// Without `resume` the file arrives beside the target and replaces it only when whole; without
    /// `canOverwrite` an existing file is refused before anything is asked of the server. With `resume` an existing
    /// file is extended in place from its size. Gives the bytes received. `announced` is the file's size as SIZE
    /// or a listing gave it (negative for none): a transfer that ends short of it fails. `stop`, the acting
    /// action's stop event, ends the transfer at once, and the session with it.
    std::int64_t DownloadFile(const QString& remotePath, const TPath& localPath, bool canOverwrite, bool resume,
                              std::int64_t announced = -1, const TEvent* stop = nullptr)
    {
        return DownloadFile(TFtpPath(remotePath), localPath, canOverwrite, resume, announced, stop);
    }
    /// The same for a path built from listed names, which goes to the server byte for byte.
    std::int64_t DownloadFile(const TFtpPath& remotePath, const TPath& localPath, bool canOverwrite, bool resume,
                              std::int64_t announced = -1, const TEvent* stop = nullptr);
    void NOOP();
    /// The reply code, CR LF and the reply's text; a code outside `expected` raises `EFtpReplyError` (an empty
    /// `expected` takes 1xx to 3xx).
    QString SendCMD(const QString& command, const QString& expected);
    bool SupportsSetFileDate();
    /// Local time in. False with `message` set when the server refuses (see the codes in the .cpp); a stop or
    /// terminate raises.
    bool SetFileDate(const QString& remotePath, TDateTime local, QString& message);

private:
    std::shared_ptr<TFtpClient> CurrentClient() const;
    template <class THandler>
    void Swap(THandler& field, THandler handler)
    {
        const std::lock_guard lock(FEventMutex);
        field = std::move(handler);
    }
    template <class THandler>
    auto Forwarder(THandler TFTPConnectObject::*field);
    TFtpEvents ClientEvents();
    void OnLine(TFtpLineKind kind, const QString& line);
    void LogStatusWithData(const QString& text, const QString& data);
    /// `depth` folders below the folder that the deletion was asked for; its listings count against `listed`.
    void DeleteDirContents(const TFtpPath& directory, TListingBudget& listed, int depth);
    void MarkDirty() { FDirListingDirty = true; }

    mutable std::mutex FNameMutex;
    QString FName;

    mutable std::recursive_mutex FLock;
    TFtpConnectionSettings FSettings;
    bool FDirListingDirty = true;
    TFtpListing FDirListing;

    mutable std::mutex FClientMutex; ///< Guards the pointer, for `Abort` from another thread.
    std::shared_ptr<TFtpClient> FClient;

    mutable std::mutex FEventMutex;
    TFTPLoggingEvent FOnMessage;
    TFTPWorkEvent FOnWork;
    TFTPWorkBeginEvent FOnWorkBegin;
    TFTPWorkEndEvent FOnWorkEnd;
};

using IFTPConnectionObject = TFTPConnectObject;

} // namespace Quillax
