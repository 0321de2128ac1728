#pragma once

// Each family of actions registers its own pages, property editors and option pages.

#include "Core/Design/RegisterPages.h"

namespace Quillax {

// E-mail and news
void RegisterEmailOptionsPage();
void RegisterMailDesign();
void RegisterNewsDesign();

// FTP
void RegisterFtpOptionPages();
void RegisterFtpConnectPages();
/// The pages of the named-connection actions other than the connect action and the mirror, in palette order.
void RegisterFtpCommandPages();
void RegisterFtpMirrorPages();
/// The four pages of the scripted FTP action.
void RegisterFtpScriptPages();

// SFTP and WinSCP
void RegisterSftpPages();
void RegisterWinSCPOptionPage();
void RegisterWinSCPPages();

// HTTP, telnet, ICQ and the vaults
void RegisterHttpDesign();
void RegisterTelnetDesign();
void RegisterIcqDesign();
/// The "Get Secret" and "Authentication" pages of the three vault actions.
void RegisterVaultPages();

} // namespace Quillax
