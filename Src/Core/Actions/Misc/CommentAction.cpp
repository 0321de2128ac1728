/*
 * Describes the comment actions, hiding the settings that mean nothing for a step that does no
 * work.
 */
#include "Core/Actions/Misc/CommentAction.h"

namespace Quillax {

void TCustomCommentAction::Describe(TClassBuilder<Self>& type)
{
    type.Hide({"IgnoreFailure", "PauseInterval", "Enabled"});
}

void TCommentAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.comment").ActionName("Comment").Help(1580, "Comment.html");
}

} // namespace Quillax
