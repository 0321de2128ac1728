#pragma once

#include "Platform/Files/FileLock.h"

#include <optional>

namespace Quillax {

/// Taken around every read and write of a project, side or options file, against other threads and processes.
/// Destruction releases it.
class TFileMutex {
public:
    /// Always true: failures, and the time-out, raise. A holder that died is no failure.
    bool Acquire(const TPath& fileName);
    void Release() { FLock.reset(); }

    TMilliseconds TimeOut = TFileLock::DefaultBound;

private:
    std::optional<TFileLock> FLock;
};

} // namespace Quillax
