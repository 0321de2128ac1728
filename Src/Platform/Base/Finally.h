#pragma once

#include <exception>
#include <utility>

namespace Quillax {

/// Runs a function when the scope is left, however it is left: `const TFinally close([&] { EndGroup(); });`
/// What the function raises is dropped, since a destructor must not throw.
template <class TFunction>
class [[nodiscard]] TFinally {
public:
    explicit TFinally(TFunction function) : FFunction(std::move(function)) {}
    TFinally(const TFinally&) = delete;
    TFinally& operator=(const TFinally&) = delete;

    ~TFinally()
    {
        try {
            FFunction();
        } catch (const std::exception&) {
        }
    }

private:
    TFunction FFunction;
};

} // namespace Quillax
