#pragma once

#include "Platform/Files/MachineLock.h"

namespace Quillax {

/// Taken around every read and write of a project, side or options file, against other threads and processes.
/// Destruction releases it.
class TFileMutex {
public:
    /// Always true: failures, and the time-out, raise. A holder that died is no failure.
    bool Acquire(const TPath& fileName);
    void Release() { FLock.Release(); }

    TMilliseconds TimeOut = TMachineLock::DefaultFileTimeout;

private:
    TMachineLock FLock;
};

} // namespace Quillax
