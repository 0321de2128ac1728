#pragma once

#include <atomic>

namespace Quillax {

/// An object made by the first thread that asks for it, for members that most owners never use: the owner then pays
/// one null pointer for it instead of the object's memory and its destruction. Any thread may ask at any time.
template <typename T>
class TLazy {
public:
    TLazy() = default;
    TLazy(const TLazy&) = delete;
    TLazy& operator=(const TLazy&) = delete;
    ~TLazy() { delete FObject.load(std::memory_order_relaxed); }

    /// Makes it, if no thread has yet.
    T& Get() const
    {
        if (auto* object = FObject.load(std::memory_order_acquire))
            return *object;
        auto* made = new T();
        T* expected = nullptr;
        if (FObject.compare_exchange_strong(expected, made, std::memory_order_acq_rel))
            return *made;
        delete made; // Another thread was first.
        return *expected;
    }

    /// Null while no thread has asked for it.
    T* Peek() const { return FObject.load(std::memory_order_acquire); }

private:
    mutable std::atomic<T*> FObject = nullptr;
};

} // namespace Quillax
