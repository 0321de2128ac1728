#pragma once

// A stop held off while a file is in flight, so that the file arrives whole; given up once the transfer stops moving,
// so that a stalled server cannot hold the run for ever. What moves is what the transfer counts itself (bytes written
// or read, replies) and what the peer's system acknowledges of an upload's connection: a slow peer drains full
// buffers for seconds on end while the writer has nothing to do.

#include "Platform/Network/NetDelivery.h"
#include "Platform/Threads/Clock.h"
#include "Platform/Threads/Event.h"
#include "Platform/Threads/Thread.h"

#include <QString>

#include <atomic>
#include <functional>
#include <mutex>

namespace Quillax {

class TNetStream;

/// How long a held stop waits on a transfer in which no byte has gone and no reply has come.
inline constexpr TMilliseconds StalledTransferGrace = std::chrono::seconds(5);

/// What a held stop tells the user of the run while it waits, from its watcher thread.
using THeldStopNotice = std::function<void(const QString& text)>;

/// Watches a stop from its construction to its end. Once the stop is set, the transfer goes on while it moves; after
/// `grace` with nothing moved (counted from the stop or the last move, whichever came later) the stop is given up
/// on, and the transfer's waits, which take `GivenUp` as their stop, end as a terminate would end them. The watch
/// wakes only at the end of a grace: there it asks the system about the measured connection, and waits on when the
/// peer took bytes within it. A peer that holds every byte and the end but does not answer holds the stop up to the
/// reply's own time-out: `notice` hears `HeldForPeerText` once then, so that the user learns why the run goes on.
class THeldStop {
public:
    explicit THeldStop(const TEvent& stop, TMilliseconds grace = StalledTransferGrace, THeldStopNotice notice = {});
    ~THeldStop();
    THeldStop(const THeldStop&) = delete;
    THeldStop& operator=(const THeldStop&) = delete;

    /// From the transferring thread, for each byte count sent or received and each reply.
    void Moved() noexcept;
    /// From the transferring thread: what the peer of `connection` acknowledges counts as moved, until `nullptr`
    /// withdraws it, which must come before the connection closes.
    void Measure(const TNetStream* connection);
    const TEvent& GivenUp() const { return FGivenUp; }
    bool HasGivenUp() const { return FGivenUp.IsSet(); }
    /// What the action says when it gave up: "Stopped: nothing has moved for 5 s since the stop, so the upload ends
    /// unfinished".
    QString GivenUpText(const QString& transfer) const;
    /// What `notice` hears: "The stop waits for the server, which holds the whole file, to answer; interrupt again
    /// to stop waiting". A terminate then ends the wait, but cannot take back what the server's buffers hold.
    static QString HeldForPeerText();

private:
    /// On the thread that set the stop. A file in flight that no stop meets costs no thread: a mirror sends many.
    void StartWatch() noexcept;
    void Watch(TInstant stopped);
    void MovedAt(TInstant when) noexcept;
    TInstant LastMove() const noexcept;
    enum class TPeerTook { Nothing, Bytes, AllOfIt };
    /// On the watcher: whether the measured connection's peer acknowledged bytes since the last asking, or holds
    /// them all; either counts as a move.
    TPeerTook PeerTook();
    /// On the watcher, outside the lock of the measured connection: the notice logs.
    void Tell() noexcept;

    const TMilliseconds FGrace;
    const THeldStopNotice FNotice;
    std::atomic<TInstant::rep> FLastMove;
    TEvent FDone;
    TEvent FGivenUp;
    std::atomic<bool> FWatching = false;
    TThread FWatcher;
    std::mutex FMeasureMutex; ///< Guards the two below: the connection stays open while it is asked.
    const TNetStream* FMeasured = nullptr;
    TNetDelivery FDelivered;
    TSubscription FStopped; ///< Last, so that the watcher starts once the rest is there.
};

} // namespace Quillax
