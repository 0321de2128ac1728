#pragma once

// The passes over a project's actions that go with loading and saving it.

#include "Core/Interfaces/ApplicationInstance.h"

namespace Quillax {

/// Removes the user-defined actions whose definition is not loaded. Raises instead when `notFound` objects.
void CheckForCustomActionsMissingDefn(IJQProject& project, const TJQAPDefnNotFoundProc& notFound);

/// Gives the freshly read actions what the side files hold for them: collapsed nodes, breakpoints and dynamic
/// properties.
void LoadActionSideData(IJQProject& project);
/// Hands the actions' collapsed nodes and breakpoints to the side files, which are then ready to be saved.
void SaveActionSideData(IJQProject& project);

} // namespace Quillax
