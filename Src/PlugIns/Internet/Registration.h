#pragma once

// Each unit of the package registers its own actions, classes and script constants. The package entry calls them
// in the one order that fixes the palette's order of the "Internet" category.

#include "Core/Actions/ActionService.h"

namespace Quillax {

inline constexpr char InternetCategory[] = "Internet";

template <class TAction>
void RegisterInternetAction(const char* iconName)
{
    ActionService()->RegisterAction<TAction>(InternetCategory, iconName);
}

} // namespace Quillax
