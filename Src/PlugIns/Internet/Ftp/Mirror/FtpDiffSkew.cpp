// How far the server's clock runs ahead of ours, and how far a time that it was told to set lands from the one it
// lists: measured with a temporary file in the connection's folder.

#include "PlugIns/Internet/Ftp/Mirror/FtpDiffBaseAction.h"

#include "Platform/Files/Temporary.h"
#include "Platform/Text/Format.h"
#include "Platform/Time/DateTime.h"

#include <cmath>

namespace Quillax {

// Both results are zeroed first, and GetServerSkew relies on that: it writes a value just where it
// could measure one, so a skipped check or an unlisted file leaves no correction.
void TFTPDiffBaseAction::MeasureSkew(IFTPConnectionObject& connection, int& skew, int& setDateSkew)
{
    skew = setDateSkew = 0;
    if (SkipSkewCheck) {
        LogInfo("Skipped Calculation of Server Time Skew");
        return;
    }
    LogInfo("Calculating Server Time Skew...");
    GetServerSkew(connection, skew, setDateSkew);
    LogInfo(Format("Server Time Skew : %d seconds", skew));
    if (MirrorDateTime)
        LogInfo(Format("Server Set File Date & Time Skew : %d seconds", setDateSkew));
}

namespace {

// Empty in two cases: the name is not in the current folder's listing, or it is listed without a
// time.
std::optional<std::int64_t> ListedTimeOf(TFtpClient& client, const QByteArray& name)
{
    const TFtpListing listing = client.List();
    for (const TFtpListItem& item : listing.Items)
        if (item.Name.Bytes == name)
            return ListedTime(item);
    return std::nullopt;
}

std::int64_t NowMilliSeconds()
{
    return FileTimeMilliSeconds(std::chrono::system_clock::now());
}

// Rounds to the nearest second, halves away from zero: 1499 gives 1, 1500 gives 2 and -1500 gives
// -2.
int RoundedSeconds(std::int64_t milliSeconds)
{
    return int(std::llround(double(milliSeconds) / 1000));
}

} // namespace

void TFTPDiffBaseAction::GetServerSkew(IFTPConnectionObject& connection, int& skew, int& setDateSkew)
{
    const TTemporaryFile local("jq", "");
    const QByteArray name = TPath(local.Path()).Name().toUtf8();
    TFtpClient& client = connection.Client();
    // Declared before the upload so that its destructor deletes the test file on each way out,
    // exceptions included. The catch matters: an exception leaving a destructor would end the
    // program.
    struct TRemoteCleanup {
        TFtpClient& Client;
        QByteArray Name;
        ~TRemoteCleanup()
        {
            try {
                Client.DeleteFile(TFtpPath(Name));
            } catch (const std::exception&) {
                // The test file may never have arrived.
            }
        }
    } cleanup{client, name};
    const std::int64_t started = NowMilliSeconds();
    connection.UploadFile(local.Path(), QString::fromUtf8(name));
    const int uploadSeconds = RoundedSeconds(NowMilliSeconds() - started);
    // Our own start time stands in when the server lists no time, so the date-setting test below
    // can still run.
    std::int64_t serverTime = started;
    if (const auto listed = ListedTimeOf(client, name)) {
        serverTime = *listed;
        // Adding the upload time back compares the listed time with the start of the upload.
        // Started at 1000 s, finished at 1004 s and listed as 1060 s gives 1060 - 1004 + 4 = 60, a
        // server one minute ahead.
        skew = RoundedSeconds(serverTime - NowMilliSeconds()) + uploadSeconds;
    }
    QString message;
    if (!connection.SetFileDate(QString::fromUtf8(name), UnixMilliSecondsToLocal(serverTime), message)) {
        LogWarning("Skew check failed to alter time on file on remote server.");
        LogWarning("Skew time between local and remote is now set to zero.");
        // The skew measured above is dropped too, so both values are zero after a refusal.
        skew = setDateSkew = 0;
        return;
    }
    // Requested minus listed: a file set to 10:00:00 and then listed as 09:00:00 gives 3600.
    if (const auto listed = ListedTimeOf(client, name))
        setDateSkew = RoundedSeconds(serverTime - *listed);
}
} // namespace Quillax
