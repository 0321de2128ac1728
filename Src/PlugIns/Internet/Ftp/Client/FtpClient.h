#pragma once

// One FTP session on the shared network stream: login (through proxies, over TLS), commands with their replies,
// listings and transfers. One thread uses it; `Abort` may come from any other.

#include "Platform/Files/Path.h"
#include "Platform/Files/Stream.h"
#include "Platform/Threads/Event.h"
#include "PlugIns/Internet/Ftp/Client/FtpListing.h"
#include "PlugIns/Internet/Ftp/Client/FtpReply.h"
#include "PlugIns/Internet/Ftp/Client/FtpSettings.h"
#include "PlugIns/Internet/Common/HeldStop.h"
#include "PlugIns/Internet/Common/RemoteTreeBounds.h"

#include <QSet>

#include <functional>
#include <memory>
#include <mutex>

namespace Quillax {

class TNetListener;

QUILLAX_ENUM(TFtpLineKind, Sent, Received, Status);
enum class TFtpDirection { Download, Upload };

/// What a client reports. A sent line that holds "pass" already reads "PASS xxx"; each line is otherwise as it went or
/// came, and a protocol log shows it escaped.
struct TFtpEvents {
    std::function<void(TFtpLineKind, const QString&)> Line;
    std::function<void(TFtpDirection, std::int64_t expected)> WorkBegin;
    /// Bytes of the current transfer so far.
    std::function<void(TFtpDirection, std::int64_t done)> Work;
    std::function<void(TFtpDirection)> WorkEnd;
    /// For the run log: the session goes on without the TLS that was asked for.
    std::function<void(const QString&)> Warning;
};

/// A transfer that failed. `Started` tells whether the server had accepted the command (a 125 or 150 reply), so
/// that a caller knows whether what lies on the server now is this attempt's work.
class EFtpTransferError : public Exception {
public:
    EFtpTransferError(const QString& message, bool started, std::optional<int> code)
        : Exception(message), FStarted(started), FCode(code)
    {}
    bool Started() const { return FStarted; }
    /// The server's reply code when the server refused.
    std::optional<int> Code() const { return FCode; }

private:
    bool FStarted;
    std::optional<int> FCode;
};

class TFtpClient {
public:
    explicit TFtpClient(TFtpClientSettings settings, TFtpEvents events = {});
    TFtpClient(const TFtpClient&) = delete;
    TFtpClient& operator=(const TFtpClient&) = delete;
    ~TFtpClient();

    /// Connects, starts TLS as the settings say, logs in and learns the server's features. Raises on any failure,
    /// with nothing left open. `stop` and `terminate` (the acting action's events) end any of its waits at once, a
    /// greeting or a login reply that never ends too, with `ENetAborted`; later commands do not see them.
    void Connect(const TEvent* stop = nullptr, const TEvent* terminate = nullptr);
    /// `stop` (the acting action's stop event, or none once it is done) ends every later wait for a reply at once
    /// with `ENetAborted`, a listing's too, and the session with it, whose reply is then still under way. Only a file
    /// in flight finishes first (`Store`, and `Retrieve` without a stop of its own): from its command to its last
    /// reply the stop is held off while the transfer moves, and once nothing has moved for `StalledTransferGrace`
    /// the transfer ends as an abort ends it. A terminate needs none: it aborts. `notice` (the acting action's
    /// status log, which any thread may write) hears from another thread why a held stop waits on.
    void SetCommandStop(const TEvent* stop, THeldStopNotice notice = {});
    /// QUIT when the session still stands, then closes. A server that does not answer within a few seconds, or a
    /// stop, ends the wait: the session is over either way. Never raises.
    void Disconnect() noexcept;
    /// From any thread: the blocked call and every later one fail, and the session is over.
    void Abort() noexcept;
    /// False once the server has closed the control connection (or announced that it will, with 421), after an
    /// abort, and before `Connect`.
    bool IsConnected();

    const TFtpClientSettings& Settings() const { return FSettings; }
    bool Supports(const QString& feature) const { return FFeatures.contains(feature.toUpper()); }
    const QString& Greeting() const { return FGreeting; }

    // ----- Commands

    /// Sends one line and reads its reply, which must match `expected` (see `IsExpectedCode`); else
    /// `EFtpReplyError`. A line that holds CR, LF or NUL is refused before anything is sent.
    TFtpReply Command(const QByteArray& line, const QString& expected = {});
    TFtpReply Command(const QString& line, const QString& expected = {}) { return Command(line.toUtf8(), expected); }

    void ChangeDir(const TFtpPath& path);
    void ChangeUp();
    /// PWD's folder, unquoted.
    QString CurrentDir();
    TFtpPath CurrentDirPath();
    void MakeDir(const TFtpPath& path);
    void RemoveDir(const TFtpPath& path);
    void DeleteFile(const TFtpPath& path);
    void Rename(const TFtpPath& from, const TFtpPath& to);
    void Noop();
    /// SIZE; -1 when the server refuses it.
    std::int64_t Size(const TFtpPath& path);
    /// MDTM, in UTC; nothing when the server refuses it.
    std::optional<TDateTime> ModificationTime(const TFtpPath& path);
    bool CanSetModificationTime() const { return Supports("MFMT") || Supports("MDTM"); }
    /// MFMT, else MDTM with a time; `EFtpReplyError` when refused.
    void SetModificationTime(const TFtpPath& path, TDateTime utc);
    /// XCRC of the whole file, as the server computes it.
    std::uint32_t Crc(const TFtpPath& path);

    // ----- Listings

    /// MLSD when the server offers it, else LIST; parsed. Also kept as the last listing. Its text counts against
    /// `budget` (shared by the listings of one walk), else against a bound of its own: past it, `EListingTooLarge`.
    TFtpListing List(const TFtpPath& path = {}, TListingBudget* budget = nullptr);
    /// The listing that `List` parsed last.
    const TFtpListing& LastListing() const { return FLastListing; }
    /// LIST (details) or NLST of a specifier, a line at a time; bounded as `List` is.
    void ListLines(const TFtpPath& specifier, bool details, const std::function<void(const QByteArray&)>& take);
    /// The same lines joined by CR LF.
    QString ListText(const TFtpPath& specifier, bool details);

    // ----- Transfers. Each streams; nothing is held whole in memory.

    /// STOR from `offset` of the local file (REST first when it is not 0). With `maxSpeed` above 0, in bytes a second,
    /// the upload waits between blocks so as not to go faster; an abort ends the wait.
    void Store(TStream& source, const TFtpPath& remote, std::int64_t offset = 0, int maxSpeed = 0);
    /// RETR into `sink` from `offset` (REST first when it is not 0). Gives the bytes received. With the file's size
    /// as the server `announced` it (not negative), a binary transfer that ends short of it fails, 226 or not.
    /// `stop` (an action's stop event) ends the transfer at once, and the session with it, whose reply is then
    /// still under way.
    std::int64_t Retrieve(const TFtpPath& remote, TStream& sink, std::int64_t offset = 0, std::int64_t announced = -1,
                          const TEvent* stop = nullptr);

private:
    void OpenControl(const TEvent* stop, const TEvent* terminate);
    void StartControlTls();
    void LogIn();
    void SendLogin(const QString& user, const QString& password);
    void LearnFeatures();
    void ProtectData();

    /// One reply, whole before `deadline`; past the reply's bounds or its deadline the session is closed.
    TFtpReply ReadReply(TDeadline deadline);
    TFtpReply ReadReply() { return ReadReply(ReplyDeadline()); }
    void SendLine(const QByteArray& line) { SendLine(line, ReplyDeadline()); }
    void SendLine(const QByteArray& line, TDeadline deadline);
    TFtpReply Expect(const QByteArray& line, const QString& expected);
    void Status(const QString& text) const;
    void ShowLine(TFtpLineKind kind, const QString& line) const;

    /// Whether the command stop ends the waits of a data command: a listing's, or a transfer's that heeds a stop of
    /// its own; a file in flight otherwise finishes, and the stop is held off from its command on.
    enum class TStopOnData { Ends, LetsFileFinish };
    /// Opens the data connection, sends `command` and waits for its 1xx reply; the TLS handshake follows.
    std::unique_ptr<TNetStream> OpenData(const QByteArray& command, std::int64_t restartAt, bool& started,
                                         TStopOnData stopOnData = TStopOnData::Ends);
    /// The control connection's waits heed the command stop, or (`held`) only the held stop's giving up while a file
    /// is in flight.
    void HoldCommandStop(bool held);
    /// From a file's command to its last reply: the stop that `HoldCommandStop` holds off, when the file `holdsStop`
    /// and there is a command stop, which the client's waits know while it lives. At its end the client heeds the
    /// command stop again.
    class TFileInFlight {
    public:
        TFileInFlight(TFtpClient& client, bool holdsStop = true);
        ~TFileInFlight();
        TFileInFlight(const TFileInFlight&) = delete;
        TFileInFlight& operator=(const TFileInFlight&) = delete;
        /// Raises the error of a transfer that the held stop gave up on, the session over as after an abort; else
        /// does nothing.
        void RaiseIfGivenUp(const QString& transfer, bool started) const;
        /// What the server acknowledges of `data` counts as moved until `nullptr`, before `data` closes.
        void Measure(const TNetStream* data);

    private:
        TFtpClient& FClient;
        std::optional<THeldStop> FHeld;
    };
    const TEvent* HeldStopEvent() const { return FHeldStop ? &FHeldStop->GivenUp() : nullptr; }
    /// A byte went or came on either connection.
    void NoteMoved() noexcept
    {
        if (FHeldStop)
            FHeldStop->Moved();
    }

    /// Each makes its connection or listener in the caller's holder, where it outlives a failure: `Abort` reaches it
    /// until the caller withdraws it with `SetData`.
    void ConnectPassive(std::unique_ptr<TNetStream>& data);
    void ListenActive(std::unique_ptr<TNetListener>& listener);
    void FinishData(std::unique_ptr<TNetStream>& data, bool started);
    /// Sends `command` and hands each line of its data connection to `take`, counting it against `budget`.
    void ReadDataLines(const QByteArray& command, TListingBudget& budget,
                       const std::function<void(const QByteArray&)>& take);
    /// Closes the data connection before its end and reads the reply that ends the command.
    void AbandonData(std::unique_ptr<TNetStream>& data, bool started);
    void SetData(TNetStream* data, TNetListener* listener = nullptr);
    TTlsOptions TlsOptions() const;

    TDeadline ReplyDeadline() const { return TDeadline(FSettings.ReplyTimeout); }
    QByteArray Argument(const QByteArray& verb, const TFtpPath& path) const;

    TFtpClientSettings FSettings;
    TFtpEvents FEvents;
    std::unique_ptr<TNetStream> FControl;
    QSet<QString> FFeatures;
    QString FGreeting;
    TFtpListing FLastListing;
    bool FLoggedIn = false;
    const TEvent* FCommandStop = nullptr; ///< See `SetCommandStop`.
    THeldStopNotice FCommandNotice;
    THeldStop* FHeldStop = nullptr; ///< The file in flight's, on the client's thread only.

    mutable std::mutex FAbortMutex; ///< Guards `FData` and `FAborted` against `Abort`.
    TNetStream* FData = nullptr;
    TNetListener* FListener = nullptr;
    bool FAborted = false;
    TEvent FAbortedEvent;    ///< For the throttle's wait.
    bool FTlsActive = false; ///< The control connection runs under TLS.
};

} // namespace Quillax
