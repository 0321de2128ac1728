#pragma once

// The objects that stand in a script for those of the system.

#include "Core/Scripting/JavaScript/Backend/Context.h"

namespace Quillax::JavaScript {

/// What one stand-in holds. Closing the context empties it; the collector frees it.
struct THostCell {
    TContext* Context = nullptr;
    TRef<IDispatch> Object;
    /// For a member that is about to be called, and for the target of a put in the style of a call.
    TDispID ID = DISPID_VALUE;
    QString Name;
    std::vector<TVariant> Indexes;
};

JSClassRef GlobalClass();
/// Puts the named items and their members behind the global object, so that the script's own names and the
/// language's come first.
void InstallHostNames(TContext& context);
void InstallUseFunction(TContext& context);

JSObjectRef MakeHostObject(TContext& context, const TRef<IDispatch>& object);
/// Null for an object of the script's own.
TRef<IDispatch> HostObjectOf(TContext& context, JSObjectRef object);

} // namespace Quillax::JavaScript
