#pragma once

#include "Core/Variables/VariableErrors.h"

namespace Quillax {

/// Counts one level of references within references, so that no text can overflow the stack. The count is the thread's,
/// because an object's member may start an expansion of its own.
class [[nodiscard]] TNestingGuard {
public:
    static constexpr int MaxDepth = 256;

    TNestingGuard()
    {
        CheckDepth(FDepth + 1);
        ++FDepth;
    }
    TNestingGuard(const TNestingGuard&) = delete;
    TNestingGuard& operator=(const TNestingGuard&) = delete;
    ~TNestingGuard() { --FDepth; }

    static void CheckDepth(int depth)
    {
        if (depth > MaxDepth)
            throw EInvalidExpressionException("The expression is nested too deeply.");
    }

private:
    static inline thread_local int FDepth = 0;
};

} // namespace Quillax
