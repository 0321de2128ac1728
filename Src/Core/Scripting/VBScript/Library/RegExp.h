#pragma once

#include "Platform/Values/Variant.h"

namespace Quillax::VBScript {

/// What `New RegExp` makes.
TVariant NewRegExp();

} // namespace Quillax::VBScript
