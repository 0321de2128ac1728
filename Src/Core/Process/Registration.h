#pragma once

namespace Quillax {

/// Registers the runner behind `IProcess` with the service container.
void RegisterProcessTypes();

} // namespace Quillax
