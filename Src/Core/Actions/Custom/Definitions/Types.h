#pragma once

// The enumerations of action packages, and the words that package files have for them.

#include "Core/Interfaces/PropertySets.h"

#include <array>

namespace Quillax {

/// What holds an action's code. A COM object is a class of a shared object (see ProgID.h).
QUILLAX_ENUM(TJQUserActionImplType, atScript, atComObject, atDotNet, atRuntimeScript);
/// The kind of built-in action that it behaves as.
QUILLAX_ENUM(TJQUserActionBaseType, StandardAction, ExecuteProgramAction, IteratorAction, DecisionAction);
QUILLAX_ENUM(TJQUserActionPropertySubType, stNormal, stOption);
QUILLAX_ENUM(TJQEventParamType, ptIn, ptInOut);
QUILLAX_ENUM(TJQOptionsSaveLocation, olMachine, olUser);

inline constexpr std::array JQUserActionTypeToString{"Script", "ComObject", "DotNet", "PowerShell"};
inline constexpr std::array JQUserActionBaseTypeToString{"Standard Action", "Execute Program Action", "Iterator Action",
                                                         "Decision Action"};
inline constexpr std::array JQUserActionPropertyTypeToString{"string",  "strings",  "integer",
                                                             "boolean", "datetime", "double"};
inline constexpr std::array JQEventParamTypeToString{"in", "inout"};

/// These ignore case, and raise for any other text.
TJQUserActionImplType JQUserActionStringToType(const QString& text);
TJQUserActionBaseType JQUserActionStringToBaseType(const QString& text);
TJQUserActionPropertyType JQUserPropertyStringToType(const QString& text);
TJQEventParamType JQUserEventStringToType(const QString& text);

} // namespace Quillax
