#include "PlugIns/CDBurner2/Backend/Libraries.h"

#include "PlugIns/CDBurner2/DiscKit.h"
#include "Platform/Files/OSError.h"

#include "PlugIns/CDBurner2/Backend/IsoBurn.h"

#include <mutex>

namespace Quillax {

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
    // Where a message comes of a failed call of the system's, its own text tells of the call ("write(2) returned
    // -1"), and the system's error says why, as a full disk: that is what the user can mend.
    while (burn_msgs_obtain(const_cast<char*>("SORRY"), &code, text, &osError, severity) > 0)
        lines << (osError != 0 ? SysErrorMessage(osError) : QString::fromUtf8(text).trimmed());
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
