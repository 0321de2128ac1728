/*
 * Puts one replaceable client session behind an object that several threads may call. An operation
 * takes FLock, so one runs at a time, and forwards to the client that Connect installed; Abort
 * takes only the short FClientMutex and so can reach a client whose operation is still blocked.
 * Event handlers and the name have mutexes of their own, which lets them change during a transfer.
 * Operations that may alter the remote folder mark the cached listing dirty, and
 * GetDirectoryListItems fills it again.
 */
#include "PlugIns/Internet/Ftp/Client/FtpConnectObject.h"

#include "Platform/Files/FileStatus.h"
#include "Platform/Files/OSError.h"
#include "Platform/Files/ProposedName.h"
#include "Platform/Files/SafeReplace.h"
#include "Platform/Network/NetStream.h"
#include "Platform/Text/ControlEscape.h"
#include "Platform/Text/Format.h"
#include "PlugIns/Internet/Ftp/Client/FtpLineLog.h"

#include <QTime>

#include <cerrno>

namespace Quillax {

namespace {

// Strips at most one slash and then at most one backslash: "/pub/" gives "/pub", and the root "/"
// gives an empty text, a case that SafeChangeUpDir checks for.
QString WithoutTrailingSeparators(QString directory)
{
    if (directory.endsWith(u'/'))
        directory.chop(1);
    if (directory.endsWith(u'\\'))
        directory.chop(1);
    return directory;
}

} // namespace

TFTPConnectObject::TFTPConnectObject(const QString& name) : FName(name) {}

TFTPConnectObject::~TFTPConnectObject()
{
    // No lock is taken here, so no other thread may still be using the object when it is
    // destroyed.
    if (FClient)
        FClient->Disconnect();
}

QString TFTPConnectObject::GetName() const
{
    // Not FLock, which a running transfer holds to its end: the name stays readable meanwhile.
    const std::lock_guard lock(FNameMutex);
    return FName;
}

void TFTPConnectObject::SetName(const QString& name)
{
    const std::lock_guard lock(FNameMutex);
    FName = name;
}

void TFTPConnectObject::Reset()
{
    if (IsConnected())
        Disconnect();
}

TFtpConnectionSettings TFTPConnectObject::GetSettings() const
{
    // Gives a copy, and waits while an operation runs. Connect hands the client its own copy, so
    // changed client settings take effect at the next Connect.
    const std::lock_guard lock(FLock);
    return FSettings;
}

void TFTPConnectObject::SetSettings(const TFtpConnectionSettings& settings)
{
    const std::lock_guard lock(FLock);
    FSettings = settings;
}

QString TFTPConnectObject::GetHost() const
{
    return GetSettings().Client.Host;
}

// ----- Events

void TFTPConnectObject::SetOnMessage(TFTPLoggingEvent handler)
{
    Swap(FOnMessage, std::move(handler));
}

TFTPLoggingEvent TFTPConnectObject::GetOnMessage() const
{
    const std::lock_guard lock(FEventMutex);
    return FOnMessage;
}

void TFTPConnectObject::SetOnWork(TFTPWorkEvent handler)
{
    Swap(FOnWork, std::move(handler));
}

void TFTPConnectObject::SetOnWorkBegin(TFTPWorkBeginEvent handler)
{
    Swap(FOnWorkBegin, std::move(handler));
}

void TFTPConnectObject::SetOnWorkEnd(TFTPWorkEndEvent handler)
{
    Swap(FOnWorkEnd, std::move(handler));
}

void TFTPConnectObject::OnLine(TFtpLineKind kind, const QString& line)
{
    // One copy serves the whole call, so a handler swapped in meanwhile gets the next line, not
    // this one.
    const TFTPLoggingEvent handler = GetOnMessage();
    if (!handler)
        return;
    const QString time = QTime::currentTime().toString(u"hh:mm:ss.zzz"_s);
    switch (kind) {
    case TFtpLineKind::Sent:
        handler(LineLabel(kind) + ": " + time + " : " + ShownEscaped(line), TConnMessageType::Sent);
        break;
    case TFtpLineKind::Received:
        handler(LineLabel(kind) + ": " + time + " : " + ShownEscaped(line), TConnMessageType::Received);
        break;
    case TFtpLineKind::Status:
        // The settings are read only for lines that begin with "TLS". A line reported in the
        // middle of an operation comes while its thread already holds FLock, which GetSettings
        // takes again, so that lock has to be recursive.
        if (!line.startsWith(u"TLS") || GetSettings().LogSSLNegotiation)
            handler("Status: " + ShownEscaped(line), TConnMessageType::Status);
        break;
    }
}

void TFTPConnectObject::LogStatusWithData(const QString& text, const QString& data)
{
    if (const TFTPLoggingEvent handler = GetOnMessage())
        handler(text + " : " + ShownEscaped(data), TConnMessageType::Status);
}

// Takes the member, not its present value: the field is read at each call, so a handler set after
// Connect still hears the session that is already running.
template <class THandler>
auto TFTPConnectObject::Forwarder(THandler TFTPConnectObject::*field)
{
    // The handler is copied under the lock and called outside it, so that an action may swap it meanwhile.
    return [this, field](auto... arguments) {
        THandler handler;
        {
            const std::lock_guard lock(FEventMutex);
            handler = this->*field;
        }
        if (handler)
            handler(arguments...);
    };
}

// Warning is left empty here, because it belongs to a single Connect call, which fills it in.
TFtpEvents TFTPConnectObject::ClientEvents()
{
    // The client outlives none of these calls; the object outlives its client.
    return {
        .Line = [this](TFtpLineKind kind, const QString& line) { OnLine(kind, line); },
        .WorkBegin = Forwarder(&TFTPConnectObject::FOnWorkBegin),
        .Work = Forwarder(&TFTPConnectObject::FOnWork),
        .WorkEnd = Forwarder(&TFTPConnectObject::FOnWorkEnd),
    };
}

// ----- The session

std::shared_ptr<TFtpClient> TFTPConnectObject::CurrentClient() const
{
    // The shared pointer keeps the client alive after the mutex is released, even when Connect
    // replaces it while Abort is still using it.
    const std::lock_guard lock(FClientMutex);
    return FClient;
}

// The reference outlives FClientMutex, so the caller must hold FLock, without which Connect could
// replace the client under it. Raises only when there is no client at all; after Disconnect the
// closed client is still there, and its own commands report the failure.
TFtpClient& TFTPConnectObject::Client()
{
    const std::lock_guard lock(FClientMutex);
    if (!FClient)
        throw EFtpError("Not connected");
    return *FClient;
}

void TFTPConnectObject::Connect(int timeoutSeconds, const std::function<void(const QString&)>& warn, const TEvent* stop,
                                const TEvent* terminate)
{
    const std::lock_guard lock(FLock);
    MarkDirty();
    TFtpClientSettings settings = FSettings.Client;
    // Zero or a negative number keeps the timeout from the settings; 30 replaces it with 30
    // seconds for this session only, as `settings` is a copy.
    if (timeoutSeconds > 0)
        settings.ConnectTimeout = std::chrono::seconds(timeoutSeconds);
    TFtpEvents events = ClientEvents();
    events.Warning = warn;
    auto client = std::make_shared<TFtpClient>(settings, std::move(events));
    std::shared_ptr<TFtpClient> old;
    {
        // The new client is published before it connects, so that Abort can end a connect that
        // hangs. The mutex is held for the exchange alone, since Abort needs it during the network
        // waits that follow.
        const std::lock_guard clientLock(FClientMutex);
        old = std::exchange(FClient, client);
    }
    if (old)
        old->Disconnect();
    try {
        client->Connect(stop, terminate);
    } catch (...) {
        // A client that failed to connect is withdrawn, and later operations raise "Not
        // connected".
        const std::lock_guard clientLock(FClientMutex);
        if (FClient == client)
            FClient.reset();
        throw;
    }
}

void TFTPConnectObject::SetCommandStop(const TEvent* stop, THeldStopNotice notice)
{
    // The stop goes to the present client only: without one it is dropped, and a client made by a
    // later Connect starts with none, so this has to be called after each Connect.
    const std::lock_guard lock(FLock);
    if (const auto client = CurrentClient())
        client->SetCommandStop(stop, std::move(notice));
}

void TFTPConnectObject::Disconnect()
{
    const std::lock_guard lock(FLock);
    if (const auto client = CurrentClient())
        client->Disconnect();
}

void TFTPConnectObject::Abort()
{
    // FLock must not be taken here: the blocked call holds it, and the abort would wait for the
    // very operation it is meant to end.
    if (const auto client = CurrentClient())
        client->Abort();
}

bool TFTPConnectObject::IsConnected()
{
    // Waits for a running operation to end. A check that raises counts as not connected.
    const std::lock_guard lock(FLock);
    try {
        const auto client = CurrentClient();
        return client && client->IsConnected();
    } catch (const std::exception&) {
        return false;
    }
}

// ----- Operations

void TFTPConnectObject::ChangeDir(const QString& directory)
{
    const std::lock_guard lock(FLock);
    // Marked before the command, so that the cached listing is dropped even when the command fails
    // and its effect on the server is unknown.
    MarkDirty();
    Client().ChangeDir(directory);
}

QString TFTPConnectObject::GetRemoteDir()
{
    const std::lock_guard lock(FLock);
    return Client().CurrentDir();
}

void TFTPConnectObject::ChangeUpDir()
{
    const std::lock_guard lock(FLock);
    MarkDirty();
    Client().ChangeUp();
}

// Goes up once and, when the folder reads the same as before, once more. PWD may differ only by a
// trailing separator or by case, as "/pub/" and then "/pub", which still counts as not having
// moved. At the root the stripped text is empty, and no second CDUP is sent.
void TFTPConnectObject::SafeChangeUpDir()
{
    const std::lock_guard lock(FLock);
    MarkDirty();
    TFtpClient& client = Client();
    const QString before = WithoutTrailingSeparators(client.CurrentDir());
    client.ChangeUp();
    const QString after = WithoutTrailingSeparators(client.CurrentDir());
    if (!after.isEmpty() && after.compare(before, Qt::CaseInsensitive) == 0)
        client.ChangeUp();
}

std::int64_t TFTPConnectObject::FileCRC(const QString& path)
{
    const std::lock_guard lock(FLock);
    // Widening from the unsigned 32-bit value keeps it positive: 0xFFFFFFFF becomes 4294967295,
    // not -1.
    return std::int64_t(Client().Crc(path));
}

QString TFTPConnectObject::ListDirectory(const QString& specifier, bool details)
{
    const std::lock_guard lock(FLock);
    return Client().ListText(specifier, details);
}

TFtpListing TFTPConnectObject::GetDirectoryListItems(bool refresh)
{
    const std::lock_guard lock(FLock);
    // `refresh` matters only while the cache is dirty: true asks the server, false adopts the
    // listing that the client parsed last without any traffic. The flag is cleared after the
    // assignment, so a listing that raises leaves the cache dirty.
    if (FDirListingDirty) {
        FDirListing = refresh ? Client().List() : Client().LastListing();
        FDirListingDirty = false;
    }
    return FDirListing;
}

std::int64_t TFTPConnectObject::GetFileSize(const QString& path)
{
    const std::lock_guard lock(FLock);
    return Client().Size(path);
}

TDateTime TFTPConnectObject::GetFileDate(const QString& path)
{
    const std::lock_guard lock(FLock);
    const std::optional<TDateTime> utc = Client().ModificationTime(path);
    if (!utc)
        throw EFtpError("The server gives no modification time for " + ShownEscaped(path));
    return UtcToLocal(*utc);
}

void TFTPConnectObject::CreateDir(const QString& directory)
{
    const std::lock_guard lock(FLock);
    MarkDirty();
    Client().MakeDir(directory);
}

void TFTPConnectObject::DeleteDir(const QString& directory, bool recursive)
{
    const std::lock_guard lock(FLock);
    MarkDirty();
    if (recursive) {
        // One budget for the whole walk bounds the listings of the tree together, not folder by
        // folder.
        TListingBudget listed;
        DeleteDirContents(directory, listed, 0);
    } else
        Client().RemoveDir(directory);
}

// Tries RMD first, so an empty folder costs one command. When the server refuses, it enters the
// folder, deletes the contents, calling itself for subfolders, returns and sends RMD again. Each
// level restores the folder it started from, which lets the relative names of the level above
// still resolve. The caller holds FLock.
void TFTPConnectObject::DeleteDirContents(const TFtpPath& directory, TListingBudget& listed, int depth)
{
    TFtpClient& client = Client();
    MarkDirty();
    try {
        client.RemoveDir(directory);
        LogStatusWithData("Deleted directory", directory.Text());
        return;
    } catch (const EFtpReplyError&) {
        // Not empty, most likely: the contents go first.
    }
    // Coming back by the absolute path, not by CDUP, leaves the connection where it was for any depth of
    // `directory`, and makes the last RMD name the folder that was meant.
    const TFtpPath origin = client.CurrentDirPath();
    try {
        client.ChangeDir(directory);
        LogStatusWithData("Directory not empty, will delete sub directories and files", directory.Text());
        LogStatusWithData("Changed into directory", directory.Text());
        const TFtpListing listing = client.List({}, &listed);
        // The path for the depth check only; the commands use the names themselves. From "/pub",
        // "old" gives "/pub/old"; from "/", it gives "/old"; an absolute directory stands as it
        // is.
        const QString walked = directory.Bytes.startsWith('/') ? directory.Text()
                               : origin.Text().endsWith('/')   ? origin.Text() + directory.Text()
                                                               : origin.Text() + "/" + directory.Text();
        for (const TFtpListItem& item : listing.Items) {
            // The name comes from the server and goes into DELE, CWD and RMD. One that fails the
            // check ends the whole walk, and what was deleted before it stays deleted.
            if (!IsSafeProposedName(item.Name.Bytes))
                throw EFtpError("The server listed a name that cannot be deleted safely: " +
                                ShownEscaped(item.Name.Text()));
            if (item.IsDirectory()) {
                // A server that follows a link loop lists a tree without end.
                RequireRemoteDepth(depth + 1, walked + "/" + item.Name.Text());
                DeleteDirContents(item.Name, listed, depth + 1);
            } else if (item.IsFile()) {
                // An item that is neither a directory nor a file is passed over. If it keeps the
                // folder from being empty, the RMD after the loop is refused, and that error
                // reaches the caller.
                try {
                    client.DeleteFile(item.Name);
                } catch (const EFtpReplyError& error) {
                    throw EFtpError("Unable to delete file: " + error.Message());
                }
                LogStatusWithData("Deleted file", item.Name.Text());
            }
        }
        // A relative `directory` names the right folder only from `origin`, so this must come
        // before the last RMD.
        client.ChangeDir(origin);
    } catch (...) {
        try {
            client.ChangeDir(origin);
        } catch (const std::exception&) {
            // The first failure is the one to report.
        }
        throw;
    }
    client.RemoveDir(directory);
    LogStatusWithData("Deleted directory", directory.Text());
}

void TFTPConnectObject::DeleteFile(const QString& path)
{
    const std::lock_guard lock(FLock);
    MarkDirty();
    Client().DeleteFile(path);
}

void TFTPConnectObject::RenameFile(const QString& oldName, const QString& newName)
{
    const std::lock_guard lock(FLock);
    MarkDirty();
    Client().Rename(oldName, newName);
}

// Sends the whole file, as a resume from offset 0; the last argument is not used.
void TFTPConnectObject::UploadFile(const TPath& localPath, const QString& remoteName, int maxSpeed, std::int64_t)
{
    Resume(localPath, remoteName, 0, maxSpeed);
}

void TFTPConnectObject::Resume(const TPath& localPath, const QString& remoteName, std::int64_t start, int maxSpeed)
{
    const std::lock_guard lock(FLock);
    MarkDirty();
    TFtpClient& client = Client();
    // Opened before Store, so that a local file which cannot be read fails before any command goes
    // out. An empty remote name means the local file's own name.
    TFileStream source(localPath, TOpenMode::Read);
    client.Store(source, remoteName.isEmpty() ? TFtpPath(localPath.Name()) : TFtpPath(remoteName), start, maxSpeed);
}

std::int64_t TFTPConnectObject::DownloadFile(const TFtpPath& remotePath, const TPath& localPath, bool canOverwrite,
                                             bool resume, std::int64_t announced, const TEvent* stop)
{
    const std::lock_guard lock(FLock);
    TFtpClient& client = Client();
    // Links are not followed, so a link at `localPath` is never resumed into; it counts as an
    // existing entry under `canOverwrite`.
    const std::optional<TFileStatus> existing = FindStatus(localPath, TLinks::NoFollow);
    // Resuming comes before the overwrite check, as it only appends: with 1000 bytes here, RETR
    // starts at offset 1000, and the result counts the bytes of this call, not the file's full
    // size.
    if (resume && existing && existing->Kind == TFileKind::File) {
        TFileStream target(localPath, TOpenMode::Append);
        // What arrived stays, short or not: it is where the next resume starts.
        return client.Retrieve(remotePath, target, existing->Size, announced, stop);
    }
    if (existing && !canOverwrite)
        throw EFCreateError(EEXIST, FileErrorMessage("create", localPath.Text(), EEXIST));
    TFileReplacement replacement(localPath, {.Existing = canOverwrite ? TExisting::Replace : TExisting::Refuse});
    const std::int64_t received = client.Retrieve(remotePath, replacement.Stream(), 0, announced, stop);
    // A failed Retrieve throws past this line, so a partial download is never committed.
    replacement.Commit();
    return received;
}

void TFTPConnectObject::NOOP()
{
    const std::lock_guard lock(FLock);
    Client().Noop();
}

QString TFTPConnectObject::SendCMD(const QString& command, const QString& expected)
{
    const std::lock_guard lock(FLock);
    // Any command may pass through here, one that changes the remote folder included, so the
    // cached listing is always given up.
    MarkDirty();
    const TFtpReply reply = Client().Command(command, expected.isNull() ? u""_s : expected);
    return QString::number(reply.Code) + "\r\n" + reply.Text();
}

bool TFTPConnectObject::SupportsSetFileDate()
{
    const std::lock_guard lock(FLock);
    return Client().CanSetModificationTime();
}

// `message` may be filled although the result is true: a 213 raised as an error gives true with
// its text, a 550 gives false. Only the result tells success.
bool TFTPConnectObject::SetFileDate(const QString& remotePath, TDateTime local, QString& message)
{
    const std::lock_guard lock(FLock);
    message.clear();
    try {
        Client().SetModificationTime(remotePath, LocalToUtc(local));
        MarkDirty();
        return true;
    } catch (const EFtpReplyError& error) {
        message = Format("Error Code: %d  Message Returned: %s", error.Code(), error.Message());
        // Servers that set the time but answer with the time's reply code, or with none that we know, did set it.
        return error.Code() == 213 || error.Code() < 100 || error.Code() >= 700;
    } catch (const ENetAborted&) {
        // A stop or terminate says nothing of what the server allows.
        throw;
    } catch (const std::exception& error) {
        // This also turns "Not connected" into false with a message. The handler has to stay below
        // the one for ENetAborted, or an abort would read as a server that cannot set times.
        message = MessageOf(error);
        return false;
    }
}

} // namespace Quillax
