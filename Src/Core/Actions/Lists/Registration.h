#pragma once

namespace Quillax {

/// The stack and queue actions, and the list that they store.
void RegisterListActions();

} // namespace Quillax
