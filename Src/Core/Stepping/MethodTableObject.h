#pragma once

#include "Platform/Reflection/ClassBuilder.h"
#include "Platform/Values/Dispatch.h"

namespace Quillax {

/// An object whose late-bound members are exactly the methods of its description. Names are case-exact, identifiers
/// count from 200 in the order of description, and nothing can be put: a setter is called as a method.
class TMethodTableObject : public TObject, public IDispatch {
public:
    TDispID GetIDOfName(const QString& name) override;
    HRESULT Invoke(TDispID id, TInvokeFlags flags, std::span<TVariant> arguments, TVariant& result,
                   TExcepInfo& error) override;
};

} // namespace Quillax
