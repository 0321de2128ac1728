/*
 * Turns the byte counts of a running transfer into status lines for its action. `Begin` resets
 * clock and count, `Advance` stores every new total but shows a line only when the last is old
 * enough, and `End` shows the closing line before it clears the size. The words come from one
 * function, the caller's or the built-in one.
 */
#include "PlugIns/Internet/Common/TransferMeter.h"

#include "Core/ActionBase/Action.h"

#include <algorithm>
#include <cmath>

namespace Quillax {

namespace {

constexpr std::int64_t ShownEveryMilliseconds = 250;

} // namespace

TTransferMeter::TTransferMeter(TJQAction& action, QString direction, TSizeShown sizeShown)
    : FAction(action),
      FWording([direction = std::move(direction), sizeShown](TMoment moment, const TTransferMeter& meter) {
          return meter.OwnWords(moment, direction, sizeShown);
      })
{}

void TTransferMeter::Begin(std::int64_t expected)
{
    FStarted.start();
    // An invalid timer lets the first `Advance` show its line at once.
    FLastShown.invalidate();
    FDone = 0;
    if (expected > 0)
        FExpected = expected;
    Show(TMoment::Begin);
}

void TTransferMeter::Advance(std::int64_t done)
{
    // Stored before the throttle, so that `Done` is current even when no line is shown.
    FDone = done;
    if (FLastShown.isValid() && FLastShown.elapsed() < ShownEveryMilliseconds)
        return;
    FLastShown.start();
    Show(TMoment::Progress);
}

void TTransferMeter::End()
{
    Show(TMoment::End);
    FExpected = 0;
}

double TTransferMeter::Speed() const
{
    const double elapsed = FStarted.isValid() ? double(FStarted.elapsed()) / 1000 : 0;
    return elapsed > 0 ? double(FDone) / 1024 / elapsed : 0;
}

void TTransferMeter::Show(TMoment moment)
{
    const TTransferLine line = FWording(moment, *this);
    if (!line.Text.isEmpty())
        FAction.SendProgress(line.Text, line.Percent);
}

TTransferLine TTransferMeter::OwnWords(TMoment moment, const QString& direction, TSizeShown sizeShown) const
{
    const QString speed = direction + QString::asprintf(" speed : %.2f KB/s", Speed());
    if (moment != TMoment::Progress)
        return {speed, 0};
    // Read once, so that the size and the percentage of one line agree if another thread changes
    // the count.
    const std::int64_t expected = FExpected;
    const std::int64_t done = FDone;
    const bool sized = sizeShown == TSizeShown::Always || (sizeShown == TSizeShown::WhenKnown && expected > 0);
    const QString size = sized ? "/" + QString::number(std::max<std::int64_t>(expected, 0) / 1024) : QString();
    // 12 of 40 KB gives 30; a transfer that outgrows its expected size stays at 100.
    const int percent = expected > 0 ? int(std::lround(std::min(1.0, double(done) / double(expected)) * 100)) : 0;
    return {speed + " : " + QString::number(done / 1024) + size + " KBytes Transferred", percent};
}

} // namespace Quillax
