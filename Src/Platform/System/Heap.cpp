#include "Platform/System/Heap.h"

#include "Platform/System/SystemFacts.h"

#include <cstdint>
#include <cstdlib>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

namespace Quillax {
namespace {

/// Only addresses: a page takes memory when it is first used.
constexpr int Reserve = 256 << 20;
constexpr int UsualPadding = 128 << 10;
constexpr std::uintptr_t HugePage = 2 << 20;
/// Blocks from this size on are mapped on their own.
constexpr int MapThreshold = 2 << 20;
/// More than a new process has free in its heap, and with the allocator's header of 16 bytes it ends where the header
/// of the next block goes, 16 bytes before the second huge page of the heap.
constexpr std::size_t FirstPageBlock = HugePage - 24;
/// Kept for the life of the process.
void* volatile FirstPage = nullptr;
/// The huge heap and one for each of about as many other threads as allocate side by side: the run's, the run log's
/// writer and the work pool's. All on one heap queue for its lock: a file set's walk, whose pool threads make and free
/// the names of 100,000 entries while the run's thread makes their paths, spent a fifth of its time waiting there.
constexpr int Heaps = 8;

/// Only whole aligned huge pages can back memory, and a new heap ends at a random place in one. The allocator takes the
/// skipped addresses as another's and builds on from the boundary; they are never touched, so they take no memory.
void SkipToHugePageBoundary()
{
    const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
    // A whole page when the heap ends on a boundary already, so that the allocator starts on one in any case.
    sbrk(static_cast<intptr_t>(HugePage - end % HugePage));
}

/// The allocator grows its heap only for a block that does not fit, and then adds its padding. Growing writes its
/// marks into the first huge page before the advice can come, and a page touched before leaves the rest of its huge
/// page in small pages, each a fault of its own: so the block that grows the heap takes that page and is kept, and the
/// blocks of the run start on the next.
void GrowHeapByReserve()
{
    mallopt(M_MMAP_THRESHOLD, MapThreshold);
    mallopt(M_TRIM_THRESHOLD, 2 * Reserve);
    mallopt(M_TOP_PAD, Reserve);
    if (!FirstPage)
        FirstPage = std::malloc(FirstPageBlock);
    mallopt(M_TOP_PAD, UsualPadding);
}

} // namespace

void UseHugePagesForHeap()
{
    // The reserve takes no memory, but a limit on the address space counts its addresses all the same, and the script
    // engine needs most of a limit of a few GiB as it starts. The heaps stay as few: each of another thread's takes
    // 64 MiB of addresses.
    if (AddressSpaceLimit()) {
        mallopt(M_ARENA_MAX, Heaps);
        return;
    }
    SkipToHugePageBoundary();
    char* const start = static_cast<char*>(sbrk(0));
    GrowHeapByReserve();
    char* const end = static_cast<char*>(sbrk(0));
    if (end > start && madvise(start, end - start, MADV_HUGEPAGE) == 0)
        mallopt(M_ARENA_MAX, Heaps);
}

} // namespace Quillax
