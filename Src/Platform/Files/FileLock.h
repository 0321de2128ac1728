#pragma once

#include "Platform/Base/Exception.h"
#include "Platform/Files/Path.h"
#include "Platform/Threads/Clock.h"

#include <cstddef>

namespace Quillax {

class TEvent;
class TKernelFileLock;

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
/// Among processes, the kernel's lock on the file itself is taken once the threads of this process have let the file
/// go (see `TKernelFileLock`): every process that opens the file sees it, whatever its namespaces or the path it came
/// by, only one that may open the file can hold it, it dies with its holder and no child inherits it. Where a safe
/// replace put a new file in place of the one waited for, the waiter goes on to lock the new one. A file that is not
/// there yet has no lock among processes: whoever creates it must refuse one that another created meanwhile (see
/// `TReplaceOptions::KeepNewcomer`) and take its lock when it is there. No process can see what another waits for,
/// so a wait for another process that lasts past `bound` raises, naming the file.
class TFileLock {
public:
    static constexpr TMilliseconds DefaultBound{40000};

    explicit TFileLock(const TPath& path, TMilliseconds bound = DefaultBound);
    ~TFileLock();
    TFileLock(const TFileLock&) = delete;
    TFileLock& operator=(const TFileLock&) = delete;

    /// How many files are locked or waited for now. An entry goes when its last user leaves.
    static std::size_t EntriesInUse();

private:
    static void LockOutOtherProcesses(const TPath& path, TKernelFileLock& held, TMilliseconds bound,
                                      const TEvent* stop);

    QString FKey;
};

} // namespace Quillax
