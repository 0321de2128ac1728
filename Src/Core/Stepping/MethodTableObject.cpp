#include "Core/Stepping/MethodTableObject.h"

#include <algorithm>

namespace Quillax {

namespace {

constexpr TDispID FirstDispID = 200;

} // namespace

TDispID TMethodTableObject::GetIDOfName(const QString& name)
{
    const auto& methods = ClassInfo().Methods;
    const auto method = std::ranges::find(methods, name, &TMethodInfo::Name);
    return method == methods.end() ? DISPID_UNKNOWN : FirstDispID + TDispID(method - methods.begin());
}

HRESULT TMethodTableObject::Invoke(TDispID id, TInvokeFlags flags, std::span<TVariant> arguments, TVariant& result,
                                   TExcepInfo& error)
{
    if (id == DISPID_UNKNOWN)
        return DISP_E_MEMBERNOTFOUND;
    const auto& methods = ClassInfo().Methods;
    if (IsPut(flags) || id < FirstDispID || id - FirstDispID >= std::ssize(methods))
        return E_FAIL;
    return GuardInvoke(error, [&] {
        result = methods[id - FirstDispID]->Invoke(*this, arguments);
        return S_OK;
    });
}

} // namespace Quillax
