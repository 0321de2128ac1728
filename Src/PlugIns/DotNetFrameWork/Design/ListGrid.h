#pragma once

#include "Core/Design/Lists.h"

namespace Quillax {

/// "&Add" and "&Delete" of the package's key-and-value grids: Add while the last row has a key; Delete empties the
/// only row instead of removing it.
void AddListGridButtons(TGridControl& rows);

} // namespace Quillax
