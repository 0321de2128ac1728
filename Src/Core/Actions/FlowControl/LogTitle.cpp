#include "Core/Actions/FlowControl/LogTitle.h"

#include "Core/Interfaces/ActionContext.h"

namespace Quillax {

void AppendToLogTitle(TJQAction& action, const QString& addition)
{
    action.GetActionContext()->SendSetActionLogTitleMessage(action, action.ShownLogTitle(action.GetActionLogTitle()) +
                                                                        addition);
}

} // namespace Quillax
