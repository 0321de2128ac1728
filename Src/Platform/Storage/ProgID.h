#pragma once

// The table of classes that shared objects offer to scripts and user actions. It lives in the key store, below
// HKEY_CURRENT_USER\Software\Classes or else HKEY_CLASSES_ROOT, as the default values of two keys:
//     <ProgID>\CLSID                   the class identifier, a GUID in braces
//     CLSID\<class ID>\InprocServer32  the path of the shared object

#include "Platform/Base/Exception.h"
#include "Platform/Base/Object.h"

#include <optional>

namespace Quillax {

class IDispatch;

/// A class that is not registered, or whose object cannot be made.
QUILLAX_EXCEPTION(EClassFactoryError, Exception);

/// What the shared object exports as `extern "C"`, under the name below. It leaves `result` null for a class that it
/// does not know. `classID` is in upper case.
using TClassFactory = void(const QString& classID, TRef<IDispatch>& result);
inline constexpr char ClassFactoryName[] = "QuillaxCreateObject";

/// Registers a class for the current user.
void RegisterComClass(const QString& progID, const QString& classID, const QString& sharedObject);

std::optional<QString> FindClassID(const QString& progID);
/// Both raise `EClassFactoryError`.
TRef<IDispatch> CreateComObject(const QString& classID);
TRef<IDispatch> CreateOleObject(const QString& progID);

} // namespace Quillax
