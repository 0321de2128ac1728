#include "Platform/System/Heap.h"

#include <cstdlib>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

namespace Quillax {
namespace {

/// Only addresses: a page takes memory when it is first used.
constexpr int Reserve = 256 << 20;
constexpr int UsualPadding = 128 << 10;
/// More than a new process has free in its heap.
constexpr int ProbeSize = 1 << 20;
/// The huge heap and one for each of about as many other threads as allocate side by side: the run's, the run log's
/// writer and the work pool's. All on one heap queue for its lock: a file set's walk, whose pool threads make and free
/// the names of 100,000 entries while the run's thread makes their paths, spent a fifth of its time waiting there.
constexpr int Heaps = 8;

/// The allocator grows its heap only for a block that does not fit, and then adds its padding.
void GrowHeapByReserve()
{
    mallopt(M_MMAP_THRESHOLD, 2 * ProbeSize);
    mallopt(M_TRIM_THRESHOLD, 2 * Reserve);
    mallopt(M_TOP_PAD, Reserve);
    void* volatile probe = std::malloc(ProbeSize);
    std::free(probe);
    mallopt(M_TOP_PAD, UsualPadding);
}

} // namespace

void UseHugePagesForHeap()
{
    char* const start = static_cast<char*>(sbrk(0));
    GrowHeapByReserve();
    char* const end = static_cast<char*>(sbrk(0));
    if (end > start && madvise(start, end - start, MADV_HUGEPAGE) == 0)
        mallopt(M_ARENA_MAX, Heaps);
}

} // namespace Quillax
