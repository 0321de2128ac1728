#pragma once

namespace Quillax {

/// The page of the global FTP options.
void RegisterFtpOptionPages();
/// The pages of the connect action.
void RegisterFtpConnectPages();
/// The pages of the other named-connection actions but the mirror's, in the order of the action table.
void RegisterFtpCommandPages();
/// The five pages of the mirror.
void RegisterFtpMirrorPages();

} // namespace Quillax
