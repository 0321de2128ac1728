#pragma once

#include "Core/Scripting/Python/Backend/Handles.h"

namespace Quillax::Python {

/// Once, on any thread. Raises `EBackendUnavailable`.
void StartInterpreter();

// The rest needs the interpreter lock.

/// A name that host.py defines, as a borrowed reference.
PyObject* HostName(const char* name);
/// Clears the current exception and answers it, with its traceback. Null when there is none.
TPyRef TakeException();
/// Likewise, as "ValueError: text".
QString TakeExceptionText();

/// The module "_orvanta", through which host.py reaches the core.
PyObject* CreateCoreModule();

} // namespace Quillax::Python
