#pragma once

// Each family of actions registers its own pages, property editors and option pages.

#include "Core/Design/RegisterPages.h"

namespace Quillax {

void RegisterHttpDesign();
void RegisterTelnetDesign();
void RegisterIcqDesign();
void RegisterWinSCPOptionPage();
void RegisterWinSCPPages();
/// The "Get Secret" and "Authentication" pages of the three vault actions.
void RegisterVaultPages();

} // namespace Quillax
