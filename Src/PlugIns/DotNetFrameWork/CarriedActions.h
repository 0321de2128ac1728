#pragma once

// The actions that the package carries without registering them, with the pictures they would have. Only tests, and
// a host that chooses to, register them.

#include "Platform/Reflection/ClassInfo.h"

#include <vector>

namespace Quillax {

struct TCarriedAction {
    const TClassInfo* Class;
    const char* IconName;
};

/// In the order of the package's units.
const std::vector<TCarriedAction>& CarriedActions();

/// Registers them under ".Net Tools", and the options of the tools they start.
void RegisterCarriedActions();

} // namespace Quillax
