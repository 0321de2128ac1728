#pragma once

namespace Quillax {

/// The FTP actions on named connections, from the connect action to the raw command, in the order of the palette.
void RegisterFtpConnectionActions();
/// The classes of the FTP mirror's stored option objects.
void RegisterFtpMirrorOptionClasses();
/// "moLocalToRemote" and "moRemoteToLocal" for scripts.
void RegisterFtpMirrorConstants();
/// The global FTP options.
void RegisterFtpOptions();

} // namespace Quillax
