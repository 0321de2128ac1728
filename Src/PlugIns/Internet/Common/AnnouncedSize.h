#pragma once

// What FTP and SFTP downloads share: a transfer that ends before the size the server announced for the file (SIZE,
// a listing, SFTP attributes) failed, whatever the server says of it.

#include "Platform/Base/Exception.h"
#include "Platform/Text/Format.h"

#include <cstdint>

namespace Quillax {

QUILLAX_EXCEPTION(EShortTransfer, Exception);

/// Raises `EShortTransfer` when fewer than `announced` bytes arrived; a negative `announced` means no size was given,
/// and then the server's word is taken.
inline void RequireAnnouncedSize(std::int64_t received, std::int64_t announced)
{
    if (announced >= 0 && received < announced)
        throw EShortTransfer(Format("Transfer ended after %d of %d bytes", received, announced));
}

} // namespace Quillax
