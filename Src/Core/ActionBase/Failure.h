#pragma once

#include "Core/ActionBase/Action.h"

namespace Quillax {

/// Logs the heading and then the error's message, with passwords masked, as two errors. Returns false.
inline bool FailWith(TJQAction& action, const QString& heading, const std::exception& error)
{
    action.LogError(heading);
    return action.Fail(MessageOf(error));
}

} // namespace Quillax
