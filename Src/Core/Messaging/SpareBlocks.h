#pragma once

#include <cstddef>
#include <new>

namespace Quillax {

/// The size of the cache lines that a spare block is made of and starts on.
inline constexpr std::size_t SpareLineSize = 64;

/// A block of `lines` cache lines, from those that this thread gave back if it has one. Messages are made at every
/// step of a run on its thread and given back there in the batches that dispatchers delivered, more than the
/// allocator keeps at hand for a thread: most of them took the allocator's slow way out and in again. Each block has
/// cache lines of its own: what the allocator placed beside it, such as a text whose count a dispatcher's thread
/// changed, made the poster wait for the line.
void* AllocateSpareBlock(std::size_t lines);
/// Keeps the block for this thread's next `AllocateSpareBlock` of as many lines, unless it has enough of them.
void FreeSpareBlock(void* block, std::size_t lines) noexcept;

template <std::size_t Size>
struct TSpareBlocks {
    static constexpr std::size_t Lines = (Size + SpareLineSize - 1) / SpareLineSize;

    static void* Allocate() { return AllocateSpareBlock(Lines); }
    static void Free(void* block) noexcept { FreeSpareBlock(block, Lines); }
};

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
