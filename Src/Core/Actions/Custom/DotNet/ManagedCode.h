#pragma once

// What the two kinds of action whose code is a .NET class have in common.

#include "Core/Actions/Custom/ActionCode.h"
#include "Core/Scripting/DotNet/AssemblyCache.h"

namespace Quillax {

/// The runtime failed while it loaded an action's assembly or made its object.
QUILLAX_EXCEPTION(EAssemblyLoadException, Exception);
using EBackingAssemblyLoadException = EAssemblyLoadException;

/// A .NET object, and those of the interfaces that it implements; the others are null.
struct TManagedCode : TUserActionCode {
    explicit TManagedCode(const TRef<TManagedObject>& object);

    TRef<TManagedObject> Object;
    TRef<ICustomActionDesignTime> DesignTime;
    TRef<ICustomActionDesignTimeCleanup> Cleanup;
    TRef<ICustomActionRenameVariables> Renaming;
    bool HasMailbox;
};

/// The code of one action, made when it is first needed. Safe on any thread.
class TManagedCodeSlot {
public:
    /// Null when there is no such assembly or class, which is logged on `action`.
    TRef<const TManagedCode> Get(TJQAction& action, const QString& assemblyName, const QString& typeName);
    /// Null unless it has been made, and its domain is still there.
    TRef<const TManagedCode> Current() const;
    void Drop();

private:
    mutable std::mutex FMutex;
    TRef<const TManagedCode> FCode;
};

/// Logs the failure of an execution, with the source and the stack trace of a .NET exception, and returns false.
bool FailManagedExecution(TJQAction& action, const std::exception& error);
/// Raises what `call` raises anew, after `prefix` and with those two added.
void DetailingErrors(const QString& prefix, const std::function<void()>& call);

// The design-time events. `code` is asked inside their error handling, and may answer null.
using TCodeSource = std::function<TRef<const TManagedCode>()>;
void CallLoaded(const TCodeSource& code, ICustomActionDesignTimeContext& context);
/// Lets an `EAssemblyLoadException` pass as it is.
void CallPropertiesChanged(const TCodeSource& code, ICustomActionDesignTimeContext& context);

} // namespace Quillax
