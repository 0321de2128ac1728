#pragma once

#include <array>
#include <cstddef>
#include <new>

namespace Quillax {

/// The blocks of `Size` bytes that this thread gave back, for it to take again. Messages are made at every step of a
/// run on its thread and given back there in the batches that dispatchers delivered, more than the allocator keeps at
/// hand for a thread: most of them took the allocator's slow way out and in again. The addresses are kept apart, so
/// that giving a block back writes nothing into it, and each block has cache lines of its own: what the allocator
/// placed beside it, such as a text whose count a dispatcher's thread changed, made the poster wait for the line.
template <std::size_t Size>
class TSpareBlocks {
public:
    static void* Allocate()
    {
        if (void* block = Spare.Take())
            return block;
        return ::operator new(BlockSize, LineAlignment);
    }

    static void Free(void* block) noexcept
    {
        if (!Spare.Keep(block))
            ::operator delete(block, LineAlignment);
    }

private:
    static constexpr std::size_t LineSize = 64;
    static constexpr std::size_t BlockSize = (Size + LineSize - 1) / LineSize * LineSize;
    static constexpr std::align_val_t LineAlignment{LineSize};

    TSpareBlocks() = default;
    ~TSpareBlocks()
    {
        FIsGone = true;
        while (FCount != 0)
            ::operator delete(FBlocks[--FCount], LineAlignment);
    }

    void* Take() { return FCount != 0 ? FBlocks[--FCount] : nullptr; }

    /// False when the block is to go back to the allocator: there are enough, or the thread is ending.
    bool Keep(void* block)
    {
        if (FCount == FBlocks.size() || FIsGone)
            return false;
        FBlocks[FCount++] = block;
        return true;
    }

    static thread_local TSpareBlocks Spare;

    /// More than the messages of a kind that two dispatchers hold of a busy poster's in their queues.
    std::array<void*, 256> FBlocks;
    std::size_t FCount = 0;
    bool FIsGone = false;
};

template <std::size_t Size>
thread_local TSpareBlocks<Size> TSpareBlocks<Size>::Spare;

/// Allocates single objects from this thread's spare blocks, for `std::allocate_shared`.
template <class T>
struct TSpareAllocator {
    using value_type = T;

    TSpareAllocator() = default;
    template <class U>
    TSpareAllocator(const TSpareAllocator<U>&) // NOLINT(google-explicit-constructor): rebinding needs it
    {}

    T* allocate(std::size_t count)
    {
        static_assert(alignof(T) <= alignof(std::max_align_t));
        if (count != 1)
            return static_cast<T*>(::operator new(count * sizeof(T)));
        return static_cast<T*>(TSpareBlocks<sizeof(T)>::Allocate());
    }

    void deallocate(T* object, std::size_t count) noexcept
    {
        if (count != 1)
            ::operator delete(object);
        else
            TSpareBlocks<sizeof(T)>::Free(object);
    }

    template <class U>
    bool operator==(const TSpareAllocator<U>&) const
    {
        return true;
    }
};

} // namespace Quillax
