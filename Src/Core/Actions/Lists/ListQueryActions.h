/*
 * Declares the actions that inspect a list and leave its items as they are. Each supplies
 * DoListOperation for the work, a verb for its description and a heading for its failures. The two
 * that test a condition add a setting that says which outcome counts as failure.
 */
#pragma once

#include "Core/Actions/Lists/ListBaseAction.h"

namespace Quillax {

// Derives straight from TListBaseAction, since it only logs and has no answer to save.
class TJQListLogItemsAction : public TListBaseAction {
    QUILLAX_CLASS(TJQListLogItemsAction, TListBaseAction);

protected:
    bool DoListOperation(IJQList& list) override;
    QString GetActionVerb() const override { return "Log items on"; }
    QString GetFailureHeading() const override { return GetListTypeText() + " operation failed"; }
};

class TJQListGetCountAction : public TListQueryAction {
    QUILLAX_CLASS(TJQListGetCountAction, TListQueryAction);

protected:
    bool DoListOperation(IJQList& list) override;
    QString GetActionVerb() const override { return "Count items on"; }
    QString GetFailureHeading() const override { return "Get count operation failed"; }
};

// Which finding makes the action fail; with lfDontFail the finding shows only in the log and the
// answer.
QUILLAX_ENUM(TListEmptyFailCondition, lfFailIfEmpty, lfFailIfNotEmpty, lfDontFail);

class TJQListIsEmptyAction : public TListQueryAction {
    QUILLAX_CLASS(TJQListIsEmptyAction, TListQueryAction);

public:
    // By default an empty list fails the action, so it can serve as a guard before steps that need
    // an item.
    TListEmptyFailCondition FailIfCondition = TListEmptyFailCondition::lfFailIfEmpty;

protected:
    bool DoListOperation(IJQList& list) override;
    QString GetActionVerb() const override { return "Check emptiness of"; }
    QString GetFailureHeading() const override { return GetListTypeText() + " is Empty operation failed"; }
};

QUILLAX_ENUM(TListContainsFailCondition, lcFailIfContains, lcFailIfNotContains, lcDontFail);

class TJQListContainsAction : public TListQueryAction {
    QUILLAX_CLASS(TJQListContainsAction, TListQueryAction);

public:
    QString ContainsValue; ///< Compared without regard to case.
    // By default finding the value is the failure, which suits a check against duplicates before a
    // push.
    TListContainsFailCondition FailIfCondition = TListContainsFailCondition::lcFailIfContains;

    QString GetFormattedDescription() const override;

protected:
    bool DoListOperation(IJQList& list) override;
    QString GetActionVerb() const override { return "Contains"; }
    QString GetFailureHeading() const override;
};

} // namespace Quillax
