// The progress of a mirror's transfers: bytes of the whole mirror or of each file, shown as the logging options say.

#include "PlugIns/Internet/Ftp/Mirror/FtpMirrorAction.h"

#include "Platform/Text/Format.h"
#include "PlugIns/Internet/Ftp/Actions/FtpTransferAction.h"

#include <QDateTime>

#include <cmath>

namespace Quillax {

// Each handler captures this action by pointer, so the connection must be unbound, with bind
// false, before the action goes away. Unbinding puts empty handlers in place of all three.
void TFTPMirrorAction::BindProgress(IFTPConnectionObject& connection, bool bind)
{
    connection.SetOnWorkBegin(
        bind ? TFTPWorkBeginEvent([this](TFtpDirection mode, std::int64_t size) { OnWorkBegin(mode, size); })
             : TFTPWorkBeginEvent());
    connection.SetOnWork(bind ? TFTPWorkEvent([this](TFtpDirection mode, std::int64_t count) { OnWork(mode, count); })
                              : TFTPWorkEvent());
    connection.SetOnWorkEnd(bind ? TFTPWorkEndEvent([this](TFtpDirection mode) { OnWorkEnd(mode); })
                                 : TFTPWorkEndEvent());
}

void TFTPMirrorAction::OnWorkBegin(TFtpDirection mode, std::int64_t size)
{
    if (mode != FDirection)
        return;
    // An invalid timer makes the first OnWork of the file report at once instead of waiting out
    // the one-second limit.
    FLastReport.invalidate();
    FLastPercentage = 0;
    FFileSize = size;
    // Speed is bytes done over time elapsed, so when the bytes count per file the clock must
    // restart with each file too. In the other modes the clock is left running, to match a byte
    // count that spans files.
    if (FProgress.Enabled && FProgress.Mode == TFileTransferProgressMode::OnFilePercentage)
        FTransferStarted.start();
}

void TFTPMirrorAction::OnWork(TFtpDirection mode, std::int64_t count)
{
    if (mode == FDirection && (!FLastReport.isValid() || FLastReport.elapsed() >= 1000))
        Report(false, count);
}

void TFTPMirrorAction::OnWorkEnd(TFtpDirection mode)
{
    if (mode != FDirection)
        return;
    // With logging enabled the end of a file is logged whatever the interval says. The finished
    // total grows only afterwards, because Report adds the count to it itself: with 300 bytes
    // finished and a file of 200 it shows 500, where adding first would show 700.
    Report(FProgress.Enabled, FFileSize);
    FFinishedBytes += FFileSize;
}

void TFTPMirrorAction::Report(bool forced, std::int64_t count)
{
    FLastReport.start();
    const bool perFile = FProgress.Enabled && FProgress.Mode == TFileTransferProgressMode::OnFilePercentage;
    const std::int64_t total = perFile ? FFileSize : FTotalBytes;
    const std::int64_t done = perFile ? count : FFinishedBytes + count;
    const double elapsed = FTransferStarted.isValid() ? FTransferStarted.elapsed() / 1000.0 : 0;
    // With no measurable time yet the previous speed stands, which also avoids a division by zero.
    if (elapsed > 0)
        FSpeed = std::llround(double(done) / elapsed);
    // A total of zero, as with an empty file, gives 0 percent.
    const int percentage = total > 0 ? int(std::lround(double(done) * 100 / double(total))) : 0;
    const QString text = Format("%s %s : %s speed : %s/s %s/%s (%d%%) Transfered%s",
                                "Prog:", QDateTime::currentDateTime().toString("dd/MM/yyyy h:mm:ss AP"),
                                FDirection == TFtpDirection::Download ? "Download" : "Upload", ReadableSize(FSpeed),
                                ReadableSize(done), ReadableSize(total), percentage, "");
    SendProgress(text, percentage);
    if (!FProgress.Enabled)
        return;
    bool due = forced;
    if (!due && FProgress.Mode == TFileTransferProgressMode::OnTimeElapsed)
        due = !FLastLogged.isValid() || FLastLogged.elapsed() > std::int64_t(FProgress.TimeInterval);
    else if (!due)
        due = percentage > FLastPercentage + int(FProgress.PercentageInterval);
    // A percentage must pass the last logged one by more than the interval: after 0 with an
    // interval of 20, 20 logs nothing and 21 does.
    if (due) {
        SendFTPMessage(text);
        FLastLogged.start();
        FLastPercentage = percentage;
    }
}

} // namespace Quillax
