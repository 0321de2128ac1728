#pragma once

// The names that cross folders, for headers that only pass them on.

#include "Platform/Base/Object.h"

namespace Quillax {

class TVariant;

// Seams: abstract classes of this folder that higher folders implement.
class IJQActionContext;
class IJQApplicationInstance;
class IJQProject;
class IJQFileSet;
class IPropertySet;

// Interfaces that are simply their one class.
using ISerializable = class TSerializableObject;
using IVariable = class TCustomVariable;
using IVariableAntiRecursion = class TVariableAntiRecursion;
using IVariableNameSpace = class TVariableNamespace;
using ITargetParamValueList = class TTargetParamValueList;
using IJQAction = class TJQAction;
using IJQActionScript = class TBuildScript;
using IJQActionValidationError = class TJQActionValidationError;
using IJQActionValidateErrorList = class TJQActionValidateErrorList;
using IRootAction = class TRootAction;
using ITarget = class TTarget;
using ITargetCollection = class TTargetCollection;
using IStepper = class TStepper;
using ITargetDependencyChain = class TTargetDependencyChain;
using ITargetsRunning = class TTargetsRunning;

} // namespace Quillax
