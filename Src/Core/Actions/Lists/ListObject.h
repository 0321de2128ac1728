#pragma once

#include "Core/Lumexa/ExpressionExpander.h"
#include "Core/ProjectObjects/StoredProjectObject.h"
#include "Platform/Threads/Wait.h"

#include <deque>

namespace Quillax {

inline const QString ListCategory = u"ListObject"_s;

QUILLAX_ENUM(TJQListType, ltQueue, ltStack);

/// An item keeps the form in which it may be logged, so that a password stays masked on its way through a list.
using TListItem = TExpandedText;

/// A queue or a stack of texts, whose item 0 is the next one out. The items are not stored with the project.
/// Each operation is atomic, on any thread.
class TJQListObject : public TStoredProjectObject<IProjectObject> {
    QUILLAX_CLASS(TJQListObject, TSerializableObject);

public:
    virtual QString TypeName() const { return u"BaseList"_s; }
    QString GetCategory() const override { return ListCategory; }
    void Reset() override { ClearList(); }

    TJQListType GetListType() const { return FListType; }
    void SetListType(TJQListType type) { FListType = type; }
    /// "Queue" or "Stack".
    QString GetTypeText() const { return EnumName(GetListType()).mid(2); }

    int GetCount() const;
    bool IsEmpty() const { return GetCount() == 0; }
    std::vector<TListItem> GetListItems() const;
    void ClearList();

    /// These three ignore an empty item. `Insert` raises for an index that is out of range.
    void Push(const TListItem& item);
    void Push(const std::vector<TListItem>& items);
    void Insert(const TListItem& item, int index);
    /// Every line of the text, empty ones too.
    void AddListItems(const QString& text);

    /// These two raise when there is no item.
    TListItem Pop(int timeoutSeconds = 0);
    TListItem Peek() const;
    /// False when the deadline or `cancel` came first. Another thread may still take the item.
    bool WaitForItem(TDeadline deadline, const TEvent& cancel);

private:
    void Add(const std::vector<TListItem>& items);

    std::atomic<TJQListType> FListType = TJQListType::ltQueue;
    mutable std::mutex FMutex;
    std::deque<TListItem> FItems;
    TCondition FAdded;
};

using IJQList = TJQListObject;

/// Without acquiring it. Null when the action's project has no list of that name.
TRef<IJQList> FindList(const TJQAction& action, const QString& name);

} // namespace Quillax
