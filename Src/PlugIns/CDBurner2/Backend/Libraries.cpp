#include "PlugIns/CDBurner2/Backend/Libraries.h"

#include "PlugIns/CDBurner2/DiscKit.h"
#include "Platform/Files/OSError.h"

#include "PlugIns/CDBurner2/Backend/IsoBurn.h"

#include <QRegularExpression>

#include <mutex>

namespace Quillax {

namespace {

/// A recorder message that tells of a failed call of the system's ("... write(2) returned -1.") is told by the
/// system's error, as a full disk, for that is what the user can mend; any other keeps its words, which name what
/// failed ("Failed to open device").
QString RecorderMessage(const char* text, int osError)
{
    static const QRegularExpression systemCall(R"(\b\w+\(2\))");
    const QString message = QString::fromUtf8(text).trimmed();
    return osError != 0 && systemCall.match(message).hasMatch() ? SysErrorMessage(osError) : message;
}

} // namespace

void StartDiscLibraries()
{
    static std::once_flag started;
    static QString failure;
    std::call_once(started, [] {
        char message[1024] = {};
        if (isoburn_initialize(message, 0) <= 0) {
            failure = QString::fromUtf8(message);
            return;
        }
        // Queue what matters and print nothing.
        burn_msgs_set_severities(const_cast<char*>("SORRY"), const_cast<char*>("NEVER"), const_cast<char*>(""));
        iso_set_msgs_severities(const_cast<char*>("SORRY"), const_cast<char*>("NEVER"), const_cast<char*>(""));
        // By default a source that shrank or vanished is padded with zeros and the image is called good.
        iso_set_abort_severity(const_cast<char*>("MISHAP"));
        iso_set_local_charset(const_cast<char*>("UTF-8"), 0);
    });
    if (!failure.isNull())
        throw EDiscError("The disc libraries could not start: " + failure);
}

namespace {
std::mutex SourceFailuresMutex;
QStringList SourceFailures;
} // namespace

void NoteSourceFailure(const QString& text)
{
    const std::lock_guard lock(SourceFailuresMutex);
    SourceFailures.append(text);
}

void DropRecorderMessages()
{
    int code = 0;
    int osError = 0;
    char text[BURN_MSGS_MESSAGE_LEN] = {};
    char severity[80] = {};
    while (burn_msgs_obtain(const_cast<char*>("ALL"), &code, text, &osError, severity) > 0) {
    }
}

QString TakeLibraryMessages()
{
    QStringList lines;
    int code = 0;
    int osError = 0;
    char text[BURN_MSGS_MESSAGE_LEN] = {};
    char severity[80] = {};
    while (burn_msgs_obtain(const_cast<char*>("SORRY"), &code, text, &osError, severity) > 0)
        lines << RecorderMessage(text, osError);
    int imageId = 0;
    while (iso_obtain_msgs(const_cast<char*>("SORRY"), &code, &imageId, text, severity) > 0)
        lines << QString::fromUtf8(text).trimmed();
    {
        const std::lock_guard lock(SourceFailuresMutex);
        if (!SourceFailures.isEmpty())
            lines = std::exchange(SourceFailures, {});
    }
    lines.removeDuplicates();
    return lines.join(u'\n');
}

void RaiseLibraryError(const QString& what, int isoCode, unsigned discCode)
{
    QString reason = TakeLibraryMessages();
    if (reason.isEmpty() && isoCode < 0)
        reason = QString::fromUtf8(iso_error_to_msg(isoCode));
    throw EDiscError(reason.isEmpty() ? what : what + ": " + reason, discCode);
}

} // namespace Quillax
