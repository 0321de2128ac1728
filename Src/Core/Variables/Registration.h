#pragma once

namespace Quillax {

/// Registers the stored classes and the services of this folder.
void RegisterVariableTypes();

} // namespace Quillax
