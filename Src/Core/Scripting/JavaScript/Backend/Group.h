#pragma once

#include "Core/Scripting/JavaScript/Backend/Handles.h"

namespace Quillax::JavaScript {

/// A whole virtual machine, which the scopes of many runs share, with a scope of its own that lasts as long as it.
class TGroup {
public:
    TGroup();
    TGroup(const TGroup&) = delete;
    ~TGroup();

    JSContextGroupRef Handle() const { return FHandle.get(); }
    /// A function that does nothing, and belongs to no run's scope. What the library holds firmly, such as the callback
    /// for rejected promises, keeps the scope of that object alive, so a scope that closes hands this on in its place.
    JSObjectRef Inert() const { return FInert; }

private:
    TGroupHandle FHandle;
    TContextHandle FOwnScope;
    JSObjectRef FInert = nullptr;
};

} // namespace Quillax::JavaScript
