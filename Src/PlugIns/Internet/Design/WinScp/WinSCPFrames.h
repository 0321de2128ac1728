#pragma once

namespace Quillax {

/// The WinSCP option page and the two pages of the WinSCP action.
void RegisterWinSCPOptionPage();
void RegisterWinSCPPages();

} // namespace Quillax
