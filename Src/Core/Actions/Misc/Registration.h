#pragma once

namespace Quillax {

/// Comment, and the actions that talk to the host about the project and its run.
void RegisterMiscActions();

} // namespace Quillax
