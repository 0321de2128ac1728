#pragma once

namespace Quillax {

/// The project, its action lists and their parts, as stored classes and services.
void RegisterProjectTypes();

} // namespace Quillax
