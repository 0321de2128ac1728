#pragma once

#include "Core/Scripting/Managed/ManagedEngine.h"

namespace Quillax {

/// CPython, which starts with the first engine.
const TManagedEngineClass& PythonEngineClass();
/// Works only where the assembly "ZQPSHost" has been added to the installation.
const TManagedEngineClass& PowerShellEngineClass();

} // namespace Quillax
