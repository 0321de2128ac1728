#pragma once

#include "Core/Actions/Lists/ListBaseAction.h"

namespace Quillax {

class TJQListPushAction : public TListBaseAction {
    QUILLAX_CLASS(TJQListPushAction, TListBaseAction);

public:
    QString Item;
    bool ExpandVars = true;
    bool AddMultipleItems = false; ///< Each line is an item.

protected:
    bool DoListOperation(IJQList& list) override;
    QString GetActionVerb() const override { return "Push items on"; }
    QString GetFailureHeading() const override { return "Push operation failed"; }
};

class TJQListInsertAction : public TListBaseAction {
    QUILLAX_CLASS(TJQListInsertAction, TListBaseAction);

public:
    QString Item;
    QString Index; ///< 0 makes it the next item out.
    bool ExpandVars = false;

protected:
    bool DoListOperation(IJQList& list) override;
    QString GetActionVerb() const override { return "Insert item into"; }
};

class TJQListClearAction : public TListBaseAction {
    QUILLAX_CLASS(TJQListClearAction, TListBaseAction);

protected:
    bool DoListOperation(IJQList& list) override;
    QString GetActionVerb() const override { return "Clear"; }
    QString GetFailureHeading() const override { return "Clear " + GetListTypeText() + " failed"; }
};

} // namespace Quillax
