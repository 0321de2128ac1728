/*
 * Gives up the number before closing it, so a second call does nothing.
 */
#include "Platform/Files/Descriptor.h"

#include <cerrno>
#include <unistd.h>

namespace Quillax {

void TDescriptor::Close() noexcept
{
    if (FNumber < 0)
        return;
    const int error = errno;
    close(Release());
    errno = error;
}

} // namespace Quillax
