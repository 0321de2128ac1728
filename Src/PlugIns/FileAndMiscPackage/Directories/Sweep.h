#pragma once

#include "Core/Interfaces/Forward.h"
#include "Platform/Files/TreeDeletion.h"

namespace Quillax {

/// The wait of `EnableDelay` before each removal of a folder, in milliseconds.
inline constexpr unsigned RemovalDelay = 100;

/// Warns of a removal that failed, and waits for whatever holds the folder to let go.
void AwaitRetry(TJQAction& action, int errorCode, unsigned milliseconds);

/// A tree deletion that tries each subfolder a second time.
TTreeDeletion PatientDeletion(TJQAction& action, bool enableDelay);

} // namespace Quillax
