#pragma once

#include "Platform/Files/Descriptor.h"
#include "Platform/Files/Path.h"

#include <cstdint>

namespace Quillax {

/// An exclusive lock on a file that the user names: the one that flock(1) takes.
class TLockFile {
public:
    struct TOptions {
        bool Create = true;
        bool DeleteOnRelease = false;
    };

    ~TLockFile() { Release(); }

    /// False when someone else holds the file. Raises `EOSError` when it cannot be opened.
    bool TryAcquire(const TPath& path, TOptions options);
    /// Harmless when nothing is held.
    void Release() noexcept;
    bool IsHeld() const { return bool(FFile); }

    /// Sets that much of the disk aside in the held file, for a write that must still succeed once the disk is full.
    /// False where there is no room for it, or no right to write.
    bool ReserveSpace(std::int64_t bytes) noexcept;
    /// Gives the space set aside back to the disk.
    void FreeReservedSpace() noexcept;

private:
    TDescriptor FFile;
    TPath FPath;
    bool FDeleteOnRelease = false;
};

} // namespace Quillax
