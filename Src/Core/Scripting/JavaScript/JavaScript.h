#pragma once

#include "Core/Scripting/ActiveScript.h"

namespace Quillax {

/// What JavaScript.Backend.so exports.
class IJavaScriptBackend {
public:
    virtual ~IJavaScriptBackend() = default;
    /// An engine costs much more to make than to use again.
    virtual TRef<IActiveScript> CreateEngine() = 0;
};

} // namespace Quillax
