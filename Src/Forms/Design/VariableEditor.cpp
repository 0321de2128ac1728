/*
 * Calls through a replaceable function, and does nothing while that is empty.
 */
#include "Forms/Design/VariableEditor.h"

namespace Quillax {

std::function<void()> ShowVariableEditorMethod;

void ShowVariableEditor()
{
    if (ShowVariableEditorMethod)
        ShowVariableEditorMethod();
}

} // namespace Quillax
