#pragma once

// A host calls `InitCore`, loads the packages, opens projects with `NewApplicationInstance`, and ends with
// `ShutDownCore` and `TCoreIoC::ReleaseSingletons`, all on its main thread.

namespace Quillax {

/// Registers the core's services, stored classes and actions. Only the first call of a process does anything.
void InitCore();
/// Lets go of what scripting and the options hold. Does nothing without `InitCore`.
void ShutDownCore();

/// The script engines, the built-in actions and the core's script functions. A step of `InitCore`.
void RegisterCoreActions();

} // namespace Quillax
