#pragma once

#include "Platform/Files/Path.h"

#include <chrono>
#include <cstdint>
#include <optional>

namespace Quillax {

struct TDateTime;

using TFileTime = std::chrono::system_clock::time_point;

/// To and from local time, to the millisecond.
TDateTime FileTimeToDateTime(TFileTime time);
TFileTime DateTimeToFileTime(TDateTime local);

/// `Special` is a FIFO, socket or device. `Link` is a link that was not followed, or that leads nowhere.
enum class TFileKind { File, Folder, Link, Special };
enum class TLinks { Follow, NoFollow };

struct TFileStatus {
    TFileKind Kind = TFileKind::File;
    std::int64_t Size = 0; ///< 0 for anything but a file.
    TFileTime Modified;
    TFileTime Accessed;
    TFileTime Created;       ///< The birth time, else the modification time.
    TFileTime StatusChanged; ///< Moves with every change of the data or of the entry's attributes.
    unsigned Mode = 0;       ///< The permission bits.
    unsigned Owner = 0;
    unsigned Group = 0;
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;

    bool IsReadOnly() const { return (Mode & 0200) == 0; }
    bool IsSameFile(const TFileStatus& other) const { return Device == other.Device && Inode == other.Inode; }
};

/// Nothing when the entry cannot be reached; `errno` then says why.
std::optional<TFileStatus> FindStatus(const TPath& path, TLinks links = TLinks::Follow);
/// Of an entry of an open folder or, with an empty name, of the descriptor itself.
std::optional<TFileStatus> FindStatusAt(int descriptor, const char* name = "", TLinks links = TLinks::Follow);
/// Follows links; raises `EOSError`.
TFileStatus StatusOf(const TPath& path);

/// Anything but a folder, links followed.
bool FileExists(const TPath& path);
/// Links followed.
bool DirectoryExists(const TPath& path);
/// Anything at all, a dangling link included.
bool EntryExists(const TPath& path);
bool IsLink(const TPath& path);
/// A regular file that this user may run.
bool IsExecutableFile(const TPath& path);
/// Both exist and, links followed, are one file or folder.
bool IsSameFile(const TPath& first, const TPath& second);

/// Follows links. A time that is not given stays. Raises `EOSError`.
void SetFileTimes(const TPath& path, std::optional<TFileTime> modified, std::optional<TFileTime> accessed = {});
/// The same through an open file, which spares a look-up of the path; `path` names it in the error.
void SetFileTimesAt(int descriptor, const TPath& path, std::optional<TFileTime> modified);
/// Sets the permission bits. Raises `EOSError`.
void SetFileMode(const TPath& path, unsigned mode);

} // namespace Quillax
