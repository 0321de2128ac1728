/*
 * Declares actions that carry text and do no work; the base class holds all the behaviour, and
 * TCommentAction adds only its own registration data.
 */
#pragma once

#include "Core/ActionBase/Action.h"

namespace Quillax {

/// A note in the tree, which a run passes over.
class TCustomCommentAction : public TJQAction {
    QUILLAX_CLASS(TCustomCommentAction, TJQAction);

public:
    TJQActionType GetActionType() const override { return TJQActionType::atCommentAction; }
    bool GetCanHaveScripts() const override { return false; }
    bool GetCanIgnoreFailure() const override { return false; }

protected:
    TCustomCommentAction() { ActionTextColor = 0x808000; }

    // Always succeeds, which is why there is no failure to ignore.
    bool Execute() override { return true; }
};

class TCommentAction : public TCustomCommentAction {
    QUILLAX_CLASS(TCommentAction, TCustomCommentAction);
};

} // namespace Quillax
