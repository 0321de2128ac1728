#include "Core/Actions/FlowControl/LogTitle.h"

#include "Core/Interfaces/ActionContext.h"

namespace Quillax {

void AppendToLogTitle(TJQAction& action, const QString& addition)
{
    // The expansion masks secrets; a title that cannot be expanded is shown as it stands.
    const QString title = action.ExpandActionLogTitle ? action.SafeExpandExpression(action.GetActionLogTitle(), false)
                                                      : action.GetActionLogTitle();
    action.GetActionContext()->SendSetActionLogTitleMessage(action, title + addition);
}

} // namespace Quillax
