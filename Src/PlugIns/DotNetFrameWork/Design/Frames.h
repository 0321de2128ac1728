#pragma once

#include "PlugIns/DotNetFrameWork/Design/Registration.h"

namespace Quillax {

// Each unit registers the pages of its actions.
void RegisterGACPages();
void RegisterRegistrationToolPages();
void RegisterAspNetCompilerPages();

} // namespace Quillax
