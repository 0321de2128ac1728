/*
 * Guards nested evaluation with a stack of keys: each successful push needs a pop of the same key,
 * in reverse order.
 */
#include "Core/Variables/AntiRecursion.h"

namespace Quillax {

bool TVariableAntiRecursion::TryPushVariable(const QString& key)
{
    if (FAntiRecursionStack.contains(key))
        return false;
    FAntiRecursionStack.append(key);
    return true;
}

bool TVariableAntiRecursion::TryPopVariable(const QString& key)
{
    if (FAntiRecursionStack.isEmpty() || FAntiRecursionStack.last() != key)
        return false;
    FAntiRecursionStack.removeLast();
    return true;
}

} // namespace Quillax
