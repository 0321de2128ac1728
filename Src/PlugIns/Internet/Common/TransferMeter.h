#pragma once

// What the internet transfers show while they run: the status line of one file or message on its way.

#include "Core/Interfaces/Forward.h"

#include <QElapsedTimer>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>

namespace Quillax {

/// One status line: an empty text shows nothing.
struct TTransferLine {
    QString Text;
    int Percent = 0;
};

/// Sends its action's progress, at most four times a second, which is as often as a terminal redraws the line; the
/// first and the last line of a transfer always go. Its own words are the speed and the kilobytes so far, with the
/// percentage where the size is known: "Download speed : 1.50 KB/s : 12/40 KBytes Transferred".
class TTransferMeter {
public:
    /// Whether the line gives the size: where it is known; always, as nought where it is not (the FTP download's line
    /// has always read so); never (the e-mail's).
    enum class TSizeShown { WhenKnown, Always, Never };
    enum class TMoment { Begin, Progress, End };
    /// The words of an action whose line reads otherwise, for each moment at which the meter shows one.
    using TWording = std::function<TTransferLine(TMoment, const TTransferMeter&)>;

    /// `direction` begins the line: "Download", "Upload".
    TTransferMeter(TJQAction& action, QString direction, TSizeShown sizeShown = TSizeShown::WhenKnown);
    TTransferMeter(TJQAction& action, TWording wording) : FAction(action), FWording(std::move(wording)) {}

    /// Starts the clock at nought bytes; a size of 0 or less keeps the one known so far.
    void Begin(std::int64_t expected);
    void Advance(std::int64_t done);
    /// Shows the speed of the whole transfer and forgets its size.
    void End();

    void SetExpected(std::int64_t expected) { FExpected = expected; }
    /// From any thread, as a time-out reports them.
    std::int64_t Expected() const { return FExpected; }
    std::int64_t Done() const { return FDone; }
    /// In kilobytes a second since `Begin`.
    double Speed() const;

private:
    TTransferLine OwnWords(TMoment moment, const QString& direction, TSizeShown sizeShown) const;
    void Show(TMoment moment);

    TJQAction& FAction;
    const TWording FWording;
    std::atomic<std::int64_t> FExpected = 0;
    std::atomic<std::int64_t> FDone = 0;
    QElapsedTimer FStarted;
    QElapsedTimer FLastShown;
};

} // namespace Quillax
