#include "FailingAllocation.h"

#include <cstdlib>
#include <new>
#include <utility>

namespace Quillax::Test {

constinit thread_local std::function<void()>* BeforeFailedAllocation = nullptr;

} // namespace Quillax::Test

void* operator new(std::size_t size)
{
    if (std::function<void()>* before = std::exchange(Quillax::Test::BeforeFailedAllocation, nullptr)) {
        (*before)();
        throw std::bad_alloc();
    }
    if (void* block = std::malloc(size == 0 ? 1 : size))
        return block;
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}
