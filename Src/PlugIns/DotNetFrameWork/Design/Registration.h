#pragma once

#include "Core/Design/RegisterPages.h"

namespace Quillax {

/// The registered actions' pages.
void RegisterDotNetPages();

} // namespace Quillax
