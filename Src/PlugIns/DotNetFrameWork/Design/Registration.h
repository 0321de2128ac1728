#pragma once

// Each family of the registered actions registers its own pages.

#include "Core/Design/RegisterPages.h"

namespace Quillax {

void RegisterRegistrarPages();
void RegisterAspNetCompilerPages();
void RegisterGACPages();

} // namespace Quillax
