#pragma once

namespace Quillax {

class ICoreScriptingService;

/// File sets with their patterns and filters, property sets and XML objects: their stored classes, their services and
/// their built-in kinds.
void RegisterProjectObjectTypes();

/// The values of the file sets' enumerations as constants for scripts.
void RegisterFileSetScriptConstants(ICoreScriptingService& scripting);

} // namespace Quillax
