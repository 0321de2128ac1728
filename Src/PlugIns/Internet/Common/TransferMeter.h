#pragma once

// What the FTP, HTTP and SFTP transfers show while they run: the status line of one file on its way.

#include "Core/Interfaces/Forward.h"

#include <QElapsedTimer>
#include <QString>

#include <atomic>
#include <cstdint>

namespace Quillax {

/// Sends its action's progress: the speed and the kilobytes so far, with the percentage where the size is known. It
/// sends at most four times a second, which is as often as a terminal redraws the line.
class TTransferMeter {
public:
    /// The FTP download's line has always given the size, as nought where it is not known; the others leave it out.
    enum class TUnknownSize { LeftOut, ShownAsNought };

    /// `direction` begins the line: "Download", "Upload".
    TTransferMeter(TJQAction& action, QString direction, TUnknownSize unknownSize = TUnknownSize::LeftOut)
        : FAction(action), FDirection(std::move(direction)), FUnknownSize(unknownSize)
    {}

    /// Starts the clock at nought bytes; a size of 0 or less keeps the one known so far.
    void Begin(std::int64_t expected);
    void Advance(std::int64_t done);
    /// Shows the speed of the whole transfer and forgets its size.
    void End();

    void SetExpected(std::int64_t expected) { FExpected = expected; }
    /// From any thread, as a time-out reports them.
    std::int64_t Expected() const { return FExpected; }
    std::int64_t Done() const { return FDone; }

private:
    QString SpeedText() const;

    TJQAction& FAction;
    const QString FDirection;
    const TUnknownSize FUnknownSize;
    std::atomic<std::int64_t> FExpected = 0;
    std::atomic<std::int64_t> FDone = 0;
    QElapsedTimer FStarted;
    QElapsedTimer FLastShown;
};

} // namespace Quillax
