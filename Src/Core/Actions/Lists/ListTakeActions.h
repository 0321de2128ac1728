#pragma once

#include "Core/Actions/Lists/ListBaseAction.h"

namespace Quillax {

/// The base of the two actions that hand out the next item.
class TListTakeAction : public TListQueryAction {
    QUILLAX_CLASS(TListTakeAction, TListQueryAction);

public:
    bool ExpandVars = false;

protected:
    /// Expands, logs and saves the item. `verb` is "Popped" or "Peeked".
    bool HandOut(TListItem item, const QString& verb);
};

class TJQListPeekAction : public TListTakeAction {
    QUILLAX_CLASS(TJQListPeekAction, TListTakeAction);

protected:
    bool DoListOperation(IJQList& list) override { return HandOut(list.Peek(), "Peeked"); }
    QString GetActionVerb() const override { return "Peek item from"; }
    QString GetFailureHeading() const override { return "Peek operation failed"; }
};

class TJQListPopAction : public TListTakeAction {
    QUILLAX_CLASS(TJQListPopAction, TListTakeAction);

public:
    /// In a branch of an Async Group: for how many seconds to wait for another branch to push.
    std::uint32_t WaitTime = 0;

protected:
    bool Execute() override;
    bool DoListOperation(IJQList& list) override { return HandOut(list.Pop(), "Popped"); }
    QString GetActionVerb() const override { return "Pop item from"; }
    QString GetFailureHeading() const override { return "Pop operation failed"; }
};

} // namespace Quillax
