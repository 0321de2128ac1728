#pragma once

namespace Quillax {

/// The scripting service with its wrapper classes, the engine provider and helper, and the trigger files.
void RegisterScriptingTypes();
/// VBScript, then JavaScript, whose back end is loaded by its first script.
void RegScriptEngines();
/// The global functions and constants, those of the command-line builder among them.
void RegisterScriptFunctions();
/// The build context, as the global object "Veltrane".
void RegisterVeltraneContext();

/// Forgets what scripts may see, the pooled engines, the trigger files and the build context.
void ShutDownScripting();

} // namespace Quillax
