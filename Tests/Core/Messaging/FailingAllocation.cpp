#include "FailingAllocation.h"

#include <cstdlib>
#include <new>
#include <utility>

namespace Quillax::Test {

constinit thread_local std::function<void()>* BeforeFailedAllocation = nullptr;

namespace {

void* Allocate(std::size_t size, std::align_val_t alignment = std::align_val_t(alignof(std::max_align_t))) noexcept
{
    const auto align = std::size_t(alignment);
    // aligned_alloc takes only whole multiples of the alignment.
    const std::size_t rounded = ((size == 0 ? 1 : size) + align - 1) & ~(align - 1);
    return align <= alignof(std::max_align_t) ? std::malloc(rounded) : std::aligned_alloc(align, rounded);
}

} // namespace
} // namespace Quillax::Test

// Every form of the single-object operators is replaced, since each pairs with the others: a block from the runtime's
// own nothrow or aligned `new` must not come to this `delete`. The array forms stay the runtime's, and pair among
// themselves.

void* operator new(std::size_t size)
{
    if (std::function<void()>* before = std::exchange(Quillax::Test::BeforeFailedAllocation, nullptr)) {
        (*before)();
        throw std::bad_alloc();
    }
    if (void* block = Quillax::Test::Allocate(size))
        return block;
    throw std::bad_alloc();
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return Quillax::Test::Allocate(size);
}

void* operator new(std::size_t size, std::align_val_t alignment)
{
    if (void* block = Quillax::Test::Allocate(size, alignment))
        return block;
    throw std::bad_alloc();
}

void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return Quillax::Test::Allocate(size, alignment);
}

void operator delete(void* block) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}

void operator delete(void* block, const std::nothrow_t&) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::align_val_t) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::size_t, std::align_val_t) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept
{
    std::free(block);
}
