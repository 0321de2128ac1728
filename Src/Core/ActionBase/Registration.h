#pragma once

namespace Quillax {

/// Registers the action base's stored classes, the action type registry and the validation list. The actions
/// themselves register from their own folders.
void RegisterActionTypes();

} // namespace Quillax
