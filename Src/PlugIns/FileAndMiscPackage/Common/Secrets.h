#pragma once

#include "Core/ActionBase/Action.h"
#include "Platform/Text/ControlEscape.h"

namespace Quillax {

/// What the log shows of a secret.
inline const QString SecretMask = u"*****"_s;

inline bool IsPasswordVariable(const TJQAction& action, const QString& variable)
{
    return action.GetVariableType(variable) == TVariableType::btPassword;
}

/// How to log a value that the variable holds or is about to hold: escaped, and a long one shortened.
inline QString ShownFor(const TJQAction& action, const QString& variable, const QString& value)
{
    return IsPasswordVariable(action, variable) ? SecretMask : ShownEscapedValue(value);
}

} // namespace Quillax
