#pragma once

#include "Core/ActionBase/Action.h"
#include "Core/Actions/Lists/ListObject.h"

namespace Quillax {

/// The base of the actions that work on a queue or stack which another action has defined.
class TListBaseAction : public TJQAction {
    QUILLAX_CLASS(TListBaseAction, TJQAction);

public:
    QString ListName; ///< Looked up as it is written.

    QString GetFormattedDescription() const override;

protected:
    bool Execute() override;
    /// The work, while no other thread has the list.
    virtual bool DoListOperation(IJQList& list) = 0;
    /// How the description begins: "Pop item from".
    virtual QString GetActionVerb() const = 0;
    /// The line that comes before the message of whatever the work raises.
    virtual QString GetFailureHeading() const { return GetListTypeText() + " operation failed:"; }

    /// Without acquiring it. Null when there is none.
    TRef<IJQList> GetList() const { return FindList(*this, ListName); }
    /// Holds the list for the length of a scope. When there is none it logs that, and the result is false.
    std::unique_ptr<TAcquiredObject<IJQList>> AquireList();
    /// "Queue", "Stack" or, when there is none, "List".
    QString GetListTypeText() const;
};

/// The base of those that have an answer to give.
class TListQueryAction : public TListBaseAction {
    QUILLAX_CLASS(TListQueryAction, TListBaseAction);

public:
    TVariableName SaveToVariable;

protected:
    void SaveAnswer(const TVariant& answer);
};

} // namespace Quillax
