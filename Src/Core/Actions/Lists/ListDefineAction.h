#pragma once

#include "Core/ActionBase/ObjectDefineAction.h"
#include "Core/Actions/Lists/ListObject.h"

namespace Quillax {

/// Owns a queue or a stack, and empties it when it runs.
class TJQListDefineAction : public TObjectDefineAction {
    QUILLAX_CLASS(TJQListDefineAction, TObjectDefineAction);

public:
    TJQListDefineAction() : TObjectDefineAction(ListCategory) {}

    TRef<IJQList> GetListObject() const { return OwnedObject<IJQList>(); }
    void SetListObject(const TRef<IJQList>& list) { Own(list); }
    /// Without a list it is neither, and cannot be made one.
    bool GetIsStack() const { return IsOfType(TJQListType::ltStack); }
    bool GetIsQueue() const { return IsOfType(TJQListType::ltQueue); }
    void SetIsStack(bool isStack);
    void SetIsQueue(bool isQueue) { SetIsStack(!isQueue); }

    QString GetFormattedDescription() const override;

protected:
    bool Execute() override;

private:
    bool IsOfType(TJQListType type) const { return GetListObject() && GetListObject()->GetListType() == type; }
};

} // namespace Quillax
