/*
 * Guards the reading of an image's sources: IsSameSource compares the file opened with the one
 * added, and ReadUnchangedSource reads it piece by piece and has IsUnchangedSinceOpened look for
 * changes once a piece reaches the end.
 */
#include "PlugIns/CDBurner2/Backend/SourceCheck.h"

#include "PlugIns/CDBurner2/Base/DiscTexts.h"
#include "PlugIns/CDBurner2/DiscKit.h"
#include "Platform/Files/OSError.h"

#include <unistd.h>

#include <algorithm>

namespace Quillax {

bool IsSameSource(const TFileStatus& added, const TFileStatus& opened)
{
    return opened.Kind == TFileKind::File && opened.Size == added.Size && opened.Modified == added.Modified &&
           opened.IsSameFile(added);
}

bool IsUnchangedSinceOpened(int descriptor, const TFileStatus& opened)
{
    // Asked of the descriptor, not of the path, so a new file under the same name does not matter;
    // a status that cannot be had counts as a change.
    const auto now = FindStatusAt(descriptor);
    return now && now->Size == opened.Size && now->Modified == opened.Modified &&
           now->StatusChanged == opened.StatusChanged;
}

std::int64_t ReadUnchangedSource(int descriptor, const TFileStatus& opened, std::int64_t position, char* buffer,
                                 std::int64_t size, const TPath& source, QString (*changed)(const QString& source))
{
    // With 100 bytes at the open, position 90 and size 64 give 10. read() goes by the descriptor's
    // own offset, so the caller has to keep position in step with it.
    const std::int64_t wanted = std::clamp<std::int64_t>(opened.Size - position, 0, size);
    std::int64_t done = 0;
    while (done < wanted) {
        const ssize_t got = ::read(descriptor, buffer + done, std::size_t(wanted - done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw EDiscError(source.Text() + ": " + SysErrorMessage(errno), DiscCodes::StreamReadFailed);
        if (got == 0)
            throw EDiscError(changed(source.Text()), DiscCodes::StreamReadFailed);
        done += got;
    }
    if (done > 0 && position + done == opened.Size && !IsUnchangedSinceOpened(descriptor, opened))
        throw EDiscError(changed(source.Text()), DiscCodes::StreamReadFailed);
    return done;
}

} // namespace Quillax
