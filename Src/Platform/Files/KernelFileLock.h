#pragma once

#include "Platform/Files/Descriptor.h"
#include "Platform/Files/Path.h"
#include "Platform/Threads/Clock.h"

#include <functional>
#include <sys/types.h>

namespace Quillax {

class TEvent;

/// Which file a path names, whatever the spelling: its device and inode.
struct TFileIdentity {
    dev_t Device = 0;
    ino_t Inode = 0;

    bool operator==(const TFileIdentity&) const = default;
};

/// The kernel's lock (`flock`) on an open description of a regular file, which keeps out every other description,
/// in this process or any other. All that open the file see it, whichever path or mount they reached it by and in
/// whatever namespace they run, and only one that may open the file can take it; it goes when its holder closes the
/// file or dies, and the descriptor is closed on exec. The file is opened for reading, so a user who may read the file
/// may hold its lock, and a user who may not read it cannot hold it.
///
/// Nothing is locked where the path names no regular file: a file that is not there yet, a folder, a device or a FIFO
/// (which are written in place and never replaced).
class TKernelFileLock {
public:
    enum class TOutcome { Taken, TimedOut, Stopped };

    /// Whether the thread holds this file's lock already, through another object.
    using THeldElsewhere = std::function<bool(const TFileIdentity&)>;

    TKernelFileLock() = default;
    TKernelFileLock(TKernelFileLock&&) = default;
    TKernelFileLock& operator=(TKernelFileLock&& other) noexcept;
    ~TKernelFileLock();

    /// Locks the file that the path names, unless this object holds that one already; what it held before is let go.
    /// A wait that another holder ends (by a release or by its death) goes on with the file that the path names then,
    /// since a safe replace renames a new file over the one that was locked. Raises `EOSError` where the file cannot
    /// be watched for the wait.
    TOutcome Acquire(const TPath& path, TMilliseconds bound, const TEvent* stop, const THeldElsewhere& isHeldElsewhere);

    bool Holds(const TFileIdentity& file) const { return FFile && FIdentity == file; }

private:
    TDescriptor FFile;
    TFileIdentity FIdentity;
};

} // namespace Quillax
