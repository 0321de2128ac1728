#pragma once

#include "Core/ActionBase/Action.h"

namespace Quillax {

/// Shows the action's log title, as the run shows it, followed by `addition` (an outcome or a loop value).
void AppendToLogTitle(TJQAction& action, const QString& addition);

} // namespace Quillax
