#pragma once

#include <functional>

namespace Quillax {

/// The studio's way to open its variable editor; empty until it sets one.
extern std::function<void()> ShowVariableEditorMethod;

/// Asks the studio for its variable editor, and does not wait for it.
void ShowVariableEditor();

} // namespace Quillax
