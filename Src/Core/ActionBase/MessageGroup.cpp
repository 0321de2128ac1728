#include "Core/ActionBase/MessageGroup.h"

#include "Core/ActionBase/Action.h"
#include "Platform/Base/Finally.h"

namespace Quillax {

TMessageGroup::TMessageGroup(TJQAction& action, const QString& title, TMessageGroupType type, TStatusTag tag)
    : FAction(&action), FOuterDepth(action.MessageGroupDepth()), FExceptions(std::uncaught_exceptions())
{
    action.StartMessageGroup(title, type, tag);
}

TMessageGroup::~TMessageGroup()
{
    if (!FTag && std::uncaught_exceptions() > FExceptions)
        FTag = TStatusTag::Error;
    const TFinally close([&] { Close(); });
}

void TMessageGroup::Close()
{
    TJQAction* const action = std::exchange(FAction, nullptr);
    if (!action)
        return;
    // None is open when messages are suppressed, and more than one when an inner group was left open.
    for (int open = action->MessageGroupDepth() - FOuterDepth; open > 0; --open)
        action->EndMessageGroup(open == 1 ? FTag : std::nullopt);
}

} // namespace Quillax
