/*
 * Holds references in a mutex-guarded vector that is never deleted, so static destruction at exit
 * cannot release them.
 */
#include "Platform/Base/KeepUntilExit.h"

#include <mutex>
#include <vector>

namespace Quillax::Detail {

void KeepForever(std::shared_ptr<const void> held)
{
    static auto* const mutex = new std::mutex;
    static auto* const kept = new std::vector<std::shared_ptr<const void>>;
    const std::lock_guard lock(*mutex);
    kept->push_back(std::move(held));
}

} // namespace Quillax::Detail
