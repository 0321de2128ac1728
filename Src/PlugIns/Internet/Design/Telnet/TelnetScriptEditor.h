#pragma once

#include "Core/Design/Dialog.h"

namespace Quillax {

/// Edits one telnet script item. Each edit's hint shows its text expanded through the action.
class TTelnetScriptEditor : public TFormDialog {
public:
    TTelnetScriptEditor(QWidget* owner, TRef<const IStringExpand> expander);
};

} // namespace Quillax
