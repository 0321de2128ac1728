/*
 * Refuses a name already held, whatever its case, by searching the whole stack, so indirect loops
 * such as A, B, a are caught too.
 */
#include "Core/Variables/AntiRecursionStack.h"

#include "Core/Object/IoC.h"
#include "Platform/Text/Text.h"

#include <algorithm>

namespace Quillax {

bool TJQAntiRecursionStack::TryPush(const QString& name)
{
    if (std::ranges::any_of(FStack, [&](const QString& held) { return SameText(held, name); }))
        return false;
    FStack.append(name);
    return true;
}

TRef<IJQAntiRecursionStack> TAntiRecursionStack::CreateStack()
{
    return TCoreIoC::Resolve<IJQAntiRecursionStack>();
}

} // namespace Quillax
