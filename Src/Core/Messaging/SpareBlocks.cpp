#include "Core/Messaging/SpareBlocks.h"

#include <array>
#include <utility>

namespace Quillax {
namespace {

constexpr std::align_val_t LineAlignment{SpareLineSize};
/// Larger blocks always go back to the allocator.
constexpr std::size_t MostLinesKept = 8;
/// More than the messages of a kind that two dispatchers hold of a busy poster's in their queues.
constexpr std::size_t KeptOfEachSize = 256;

/// The addresses are kept apart, so that giving a block back writes nothing into it.
struct TSpares {
    TSpares() = default;
    TSpares(const TSpares&) = delete;
    TSpares& operator=(const TSpares&) = delete;
    ~TSpares()
    {
        for (std::size_t index = 0; index < MostLinesKept; ++index) {
            while (Counts[index] != 0)
                ::operator delete(Blocks[index][--Counts[index]], LineAlignment);
        }
    }

    std::array<std::array<void*, KeptOfEachSize>, MostLinesKept> Blocks;
    std::array<std::size_t, MostLinesKept> Counts{};
};

// Read at each post with one load through the thread pointer: the core is loaded with the program, and a pointer
// and a flag fit into what is kept free for libraries that are loaded later. The general model took a call.
constinit thread_local TSpares* Spares [[gnu::tls_model("initial-exec")]] = nullptr;
constinit thread_local bool IsThreadEnding [[gnu::tls_model("initial-exec")]] = false;

/// Gives the thread's spares back to the allocator when the thread ends.
struct TSparesOwner {
    ~TSparesOwner()
    {
        IsThreadEnding = true;
        delete std::exchange(Spares, nullptr);
    }
    void Own(TSpares* spares) { Spares = spares; }
};

thread_local TSparesOwner SparesOwner;

TSpares* SparesOfThisThread() noexcept
{
    if (!Spares && !IsThreadEnding)
        SparesOwner.Own(new (std::nothrow) TSpares);
    return Spares;
}

} // namespace

void* AllocateSpareBlock(std::size_t lines)
{
    if (TSpares* spares = Spares; spares && lines <= MostLinesKept) {
        if (std::size_t& count = spares->Counts[lines - 1]; count != 0)
            return spares->Blocks[lines - 1][--count];
    }
    return ::operator new(lines* SpareLineSize, LineAlignment);
}

void FreeSpareBlock(void* block, std::size_t lines) noexcept
{
    if (TSpares* spares = lines <= MostLinesKept ? SparesOfThisThread() : nullptr) {
        if (std::size_t& count = spares->Counts[lines - 1]; count != KeptOfEachSize) {
            spares->Blocks[lines - 1][count++] = block;
            return;
        }
    }
    ::operator delete(block, LineAlignment);
}

} // namespace Quillax
