#pragma once

#include "Core/ActionBase/Action.h"

namespace Quillax {

/// Its work and its verdict are those of its OnExecute script.
class TJQScriptAction : public TJQAction {
    QUILLAX_CLASS(TJQScriptAction, TJQAction);

protected:
    void AddActionScripts() override;
    bool Execute() override;
};

} // namespace Quillax
