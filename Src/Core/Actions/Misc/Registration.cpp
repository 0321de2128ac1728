#include "Core/Actions/Misc/Registration.h"

#include "Core/Actions/ActionService.h"
#include "Core/Actions/Misc/CommentAction.h"

namespace Quillax {

void RegisterMiscActions()
{
    const auto service = ActionService();
    service->RegisterAction<TCommentAction>("Misc", "HCOMMENT");
}

} // namespace Quillax
