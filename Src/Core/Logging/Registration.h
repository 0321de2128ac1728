#pragma once

namespace Quillax {

/// Puts the archive and the run history into the service container.
void RegisterLoggingTypes();
/// For the host to call.
void RegisterLogOptions();

} // namespace Quillax
