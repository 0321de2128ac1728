#pragma once

namespace Quillax {

/// Registers the options service.
void RegisterOptionsTypes();
/// That, and the script function `GetOptionsObject`, which needs the scripting service.
void InitOptionsService();
/// Drops the options objects, saved or not, and what was read of their files.
void ShutDownOptionsService();

/// For a host: the variable, validation and script options, and those of encryption.
void RegisterGeneralOptions();
void RegisterOptionsCrypto();

} // namespace Quillax
