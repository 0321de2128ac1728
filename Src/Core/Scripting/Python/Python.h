#pragma once

#include "Core/Scripting/Managed/ScriptHost.h"

namespace Quillax {

/// What Python.Backend.so exports.
class IPythonBackend {
public:
    virtual ~IPythonBackend() = default;
    /// The first call starts the interpreter, which all scripts share. Raises `EBackendUnavailable` when it cannot.
    virtual TRef<IZQScriptEngine> CreateHost() = 0;
};

} // namespace Quillax
