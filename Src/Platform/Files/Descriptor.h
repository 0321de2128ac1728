#pragma once

#include <utility>

namespace Quillax {

/// Owns a file descriptor. A negative number means none.
class TDescriptor {
public:
    TDescriptor() = default;
    explicit TDescriptor(int number) : FNumber(number) {}
    TDescriptor(TDescriptor&& other) noexcept : FNumber(other.Release()) {}
    TDescriptor& operator=(TDescriptor other) noexcept
    {
        std::swap(FNumber, other.FNumber);
        return *this;
    }
    ~TDescriptor() { Close(); }

    int Get() const { return FNumber; }
    explicit operator bool() const { return FNumber >= 0; }
    /// Gives up ownership.
    int Release() { return std::exchange(FNumber, -1); }
    /// Leaves `errno` as it was.
    void Close() noexcept;

private:
    int FNumber = -1;
};

} // namespace Quillax
