#pragma once

// What FTP and SFTP actions bound in what a server lists: the text of the listings that one action holds, and the
// depth of a remote tree that it walks, so that a server that lists for ever, or follows a link loop, can neither fill
// the memory nor keep a run going.

#include "Platform/Base/Exception.h"
#include "Platform/Text/ControlEscape.h"

#include <QString>

#include <cstdint>

namespace Quillax {

/// The listings grew past `TListingBudget::MaxBytes`.
QUILLAX_EXCEPTION(EListingTooLarge, Exception);
/// A remote tree goes deeper than `MaxRemoteTreeDepth`, or below what a local path can name.
QUILLAX_EXCEPTION(ERemoteTreeTooDeep, Exception);

/// Counts listing text as it arrives, over every listing that one piece of work holds.
class TListingBudget {
public:
    static constexpr std::uint64_t MaxBytes = std::uint64_t(256) << 20;

    /// Raises `EListingTooLarge` once more than `MaxBytes` have been counted.
    void Count(std::uint64_t bytes)
    {
        FBytes += bytes;
        if (FBytes > MaxBytes)
            throw EListingTooLarge("The server's listing is larger than 256 MiB");
    }

private:
    std::uint64_t FBytes = 0;
};

/// Folders below the root of a walk.
inline constexpr int MaxRemoteTreeDepth = 256;
/// The system's bound on a path, its terminating NUL included.
inline constexpr std::int64_t MaxLocalPathBytes = 4096;

/// Raises `ERemoteTreeTooDeep` for a remote folder `depth` folders below the walk's root.
inline void RequireRemoteDepth(int depth, const QString& remotePath)
{
    if (depth > MaxRemoteTreeDepth)
        throw ERemoteTreeTooDeep("The remote tree is deeper than 256 folders: " + ShownEscaped(remotePath));
}

/// Raises `ERemoteTreeTooDeep` where what a remote folder would become locally cannot be named by the system.
inline void RequireLocalPathLength(std::int64_t localBytes, const QString& localPath)
{
    if (localBytes >= MaxLocalPathBytes)
        throw ERemoteTreeTooDeep("The local path would be longer than the system allows (4096 bytes): " +
                                 ShownEscaped(localPath));
}

} // namespace Quillax
