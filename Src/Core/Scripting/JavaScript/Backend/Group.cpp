/*
 * Creates the virtual machine and, in a scope of its own, the inert function, which it protects
 * from the collector until the group ends.
 */
#include "Core/Scripting/JavaScript/Backend/Group.h"

namespace Quillax::JavaScript {
namespace {

JSValueRef DoNothing(JSContextRef context, JSObjectRef, JSObjectRef, std::size_t, const JSValueRef[], JSValueRef*)
{
    return JSValueMakeUndefined(context);
}

} // namespace

TGroup::TGroup()
    : FHandle(JSContextGroupCreate()), FOwnScope(JSGlobalContextCreateInGroup(FHandle.get(), nullptr)),
      FInert(JSObjectMakeFunctionWithCallback(FOwnScope.get(), nullptr, DoNothing))
{
    JSValueProtect(FOwnScope.get(), FInert);
}

TGroup::~TGroup()
{
    // Members are released after this body, so the scope is still valid here.
    JSValueUnprotect(FOwnScope.get(), FInert);
}

} // namespace Quillax::JavaScript
