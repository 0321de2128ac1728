#pragma once

#include "Platform/Base/Exception.h"
#include "Platform/Files/MachineLock.h"
#include "Platform/Files/Path.h"

#include <cstddef>

namespace Quillax {

class EFileLockCycle : public Exception {
public:
    using Exception::Exception;
};

/// Keeps the other threads of this process, and other processes, away from a file while one reads, changes and writes
/// it back, so that parallel branches and processes never lose each other's changes. The lock belongs to the file
/// however its path is spelt: links, relative paths and ".." that lead to one file, even one that does not exist yet,
/// share it. The thread that holds it may take it again. An edit whose work calls out (to scripts, variables, the log)
/// holds it throughout, so a holder may wait for another file's lock; a wait that would never end, because the holder
/// of that lock waits, through any chain of holders, for a lock that this thread holds, raises `EFileLockCycle`
/// instead. The thread's stop (`TThreadStop`) ends the wait, which then raises too.
///
/// Among processes, the file's `TMachineLock` is taken once the threads of this process have let the file go: the
/// kernel holds it, it dies with its holder and no child inherits it. No process can see what another waits for, so
/// a wait for another process that lasts past `bound` raises, naming the file.
class TFileLock {
public:
    static constexpr TMilliseconds DefaultBound = TMachineLock::DefaultFileTimeout;

    explicit TFileLock(const TPath& path, TMilliseconds bound = DefaultBound);
    ~TFileLock();
    TFileLock(const TFileLock&) = delete;
    TFileLock& operator=(const TFileLock&) = delete;

    /// How many files are locked or waited for now. An entry goes when its last user leaves.
    static std::size_t EntriesInUse();

private:
    void LockOutOtherProcesses(const TPath& path, TMilliseconds bound, const TEvent* stop);

    QString FKey;
    TMachineLock FAmongProcesses;
};

} // namespace Quillax
