#pragma once

// Each family of actions registers its own pages, property editors and option pages.

#include "Core/Actions/ActionService.h"

namespace Quillax {

/// `RegisterPages<TFTPMirrorAction, TFTPMirrorFrame, TFTPMirrorOptFrame>()`: the tabs, in their order.
template <class TAction, class... TPages>
void RegisterPages()
{
    ActionService()->RegisterActionPropertyPages(TAction::StaticClassInfo(), PropertyPageClasses<TPages...>());
}

void RegisterHttpDesign();
void RegisterTelnetDesign();
void RegisterIcqDesign();
void RegisterWinSCPOptionPage();
void RegisterWinSCPPages();
/// The "Get Secret" and "Authentication" pages of the three vault actions.
void RegisterVaultPages();

} // namespace Quillax
