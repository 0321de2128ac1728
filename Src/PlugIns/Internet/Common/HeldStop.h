#pragma once

// A stop held off while a file is in flight, so that the file arrives whole; given up once the transfer stops moving,
// so that a stalled server cannot hold the run for ever.

#include "Platform/Threads/Clock.h"
#include "Platform/Threads/Event.h"
#include "Platform/Threads/Thread.h"

#include <QString>

#include <atomic>

namespace Quillax {

/// How long a held stop waits on a transfer in which no byte has gone and no reply has come.
inline constexpr TMilliseconds StalledTransferGrace = std::chrono::seconds(5);

/// Watches a stop from its construction to its end. Once the stop is set, the transfer goes on while it moves; after
/// `grace` with nothing moved (counted from the stop or the last move, whichever came later) the stop is given up
/// on, and the transfer's waits, which take `GivenUp` as their stop, end as a terminate would end them.
class THeldStop {
public:
    explicit THeldStop(const TEvent& stop, TMilliseconds grace = StalledTransferGrace);
    ~THeldStop();
    THeldStop(const THeldStop&) = delete;
    THeldStop& operator=(const THeldStop&) = delete;

    /// From the transferring thread, for each byte count sent or received and each reply.
    void Moved() noexcept;
    const TEvent& GivenUp() const { return FGivenUp; }
    bool HasGivenUp() const { return FGivenUp.IsSet(); }
    /// What the action says when it gave up: "Stopped: nothing has moved for 5 s since the stop, so the upload ends
    /// unfinished".
    QString GivenUpText(const QString& transfer) const;

private:
    /// On the thread that set the stop. A file in flight that no stop meets costs no thread: a mirror sends many.
    void StartWatch() noexcept;
    void Watch(TInstant stopped);

    const TMilliseconds FGrace;
    std::atomic<TInstant::rep> FLastMove;
    TEvent FDone;
    TEvent FGivenUp;
    std::atomic<bool> FWatching = false;
    TThread FWatcher;
    TSubscription FStopped; ///< Last, so that the watcher starts once the rest is there.
};

} // namespace Quillax
