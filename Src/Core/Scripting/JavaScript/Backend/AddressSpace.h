#pragma once

namespace Quillax::JavaScript {

/// Called before the engine's first machine starts, which reserves far more address space than it uses. Without a
/// limit on the process's address space (`ulimit -v`) it does nothing. Under one it sizes the engine's reservations,
/// through the engine's own options, and raises `EBackendUnavailable` when even so the engine could not reserve
/// what it needs to start: the engine would end the whole process there.
void PrepareToStart();

} // namespace Quillax::JavaScript
