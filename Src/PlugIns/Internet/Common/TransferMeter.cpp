#include "PlugIns/Internet/Common/TransferMeter.h"

#include "Core/ActionBase/Action.h"

#include <algorithm>
#include <cmath>

namespace Quillax {

namespace {

constexpr std::int64_t ShownEveryMilliseconds = 250;

} // namespace

void TTransferMeter::Begin(std::int64_t expected)
{
    FStarted.start();
    FLastShown.invalidate();
    FDone = 0;
    if (expected > 0)
        FExpected = expected;
    FAction.SendProgress(SpeedText(), 0);
}

void TTransferMeter::Advance(std::int64_t done)
{
    FDone = done;
    if (FLastShown.isValid() && FLastShown.elapsed() < ShownEveryMilliseconds)
        return;
    FLastShown.start();
    const std::int64_t expected = FExpected;
    const QString size = expected > 0 || FUnknownSize == TUnknownSize::ShownAsNought
                             ? "/" + QString::number(std::max<std::int64_t>(expected, 0) / 1024)
                             : QString();
    const int percent = expected > 0 ? int(std::lround(std::min(1.0, double(done) / double(expected)) * 100)) : 0;
    FAction.SendProgress(SpeedText() + " : " + QString::number(done / 1024) + size + " KBytes Transferred", percent);
}

void TTransferMeter::End()
{
    FAction.SendProgress(SpeedText(), 0);
    FExpected = 0;
}

QString TTransferMeter::SpeedText() const
{
    const double elapsed = FStarted.isValid() ? double(FStarted.elapsed()) / 1000 : 0;
    const double speed = elapsed > 0 ? double(FDone) / 1024 / elapsed : 0;
    return FDirection + QString::asprintf(" speed : %.2f KB/s", speed);
}

} // namespace Quillax
