#pragma once

#include "Core/Scripting/ActiveScript.h"

namespace Quillax {

/// Our own VBScript interpreter. It is cheap to make.
TRef<IActiveScript> CreateVBScript();

} // namespace Quillax
