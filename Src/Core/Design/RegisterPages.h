#pragma once

// How a package's design library hangs its pages on its actions, the same for every package.

#include "Core/ActionBase/ActionService.h"

namespace Quillax {

/// `RegisterPages<TFTPMirrorAction, TFTPMirrorFrame, TFTPMirrorOptFrame>()`: the tabs, in their order.
template <class TAction, class... TPages>
void RegisterPages()
{
    ActionService()->RegisterActionPropertyPages(TAction::StaticClassInfo(), PropertyPageClasses<TPages...>());
}

} // namespace Quillax
