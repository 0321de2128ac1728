#pragma once

#include "Core/Actions/ActionService.h"

namespace Quillax {

/// `RegisterPages<TRegsvcsAction, TRegSvcsFrame, TDotNetToolGenericVersionFrame>()`: the tabs, in their order.
template <class TAction, class... TPages>
void RegisterPages()
{
    ActionService()->RegisterActionPropertyPages(TAction::StaticClassInfo(), PropertyPageClasses<TPages...>());
}

/// The registered actions' pages.
void RegisterDotNetPages();

} // namespace Quillax
