#pragma once

#include "Core/Interfaces/ActionTypes.h"
#include "Core/Interfaces/Types.h"
#include "Platform/Base/Object.h"
#include "Platform/Time/DateTime.h"

#include <algorithm>
#include <vector>

namespace Quillax {

/// The end of something that may still be running, which an end of zero stands for.
inline TDateTime EndOrNow(TDateTime endTime)
{
    return endTime.IsZero() || endTime == MinDateTime ? Now() : endTime;
}

/// Never negative, though a killed run's end is a date long past and the clock may have been put back.
inline TDateTime RunTimeOf(TDateTime startTime, TDateTime endTime)
{
    return std::max(EndOrNow(endTime) - startTime, TDateTime());
}

/// One run of an action or of an action list, as the log holds it.
struct TJQLogItem {
    int LogID = 0;
    int ParentLogID = 0;
    TLogItemType LogItemType = TLogItemType::liAction;
    QString LogTitle;
    QString ActionID;
    QString ActionType;
    int Instance = 0;
    TDateTime StartTime;
    TDateTime EndTime; ///< Zero while it runs.
    bool Result = false;
    TJQActionStatus Status = TJQActionStatus::bsReady;

    TDateTime GetRunTime() const { return RunTimeOf(StartTime, EndTime); }
    /// Fixed answers: a view finds out when the item is opened.
    bool GetHasChildActions() const { return false; }
    bool GetHasMessages() const { return true; }
};

/// One line of an item's output.
struct TJQLogMessageItem {
    QString Text;
    TStatusTag StatusTag = TStatusTag::Information;
};

class TJQLogItemCollection : public TObject {
public:
    int GetCount() const { return int(FItems.size()); }
    const TJQLogItem& GetLogItem(int index) const { return FItems.at(std::size_t(index)); }
    void AddLogItem(TJQLogItem item) { FItems.push_back(std::move(item)); }

    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }

private:
    std::vector<TJQLogItem> FItems;
};

class TJQLogMessagesCollection : public TObject {
public:
    int GetCount() const { return int(FItems.size()); }
    const TJQLogMessageItem& GetLogMessageItem(int index) const { return FItems.at(std::size_t(index)); }
    void AddLogMessageItem(TJQLogMessageItem item) { FItems.push_back(std::move(item)); }

    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }

private:
    std::vector<TJQLogMessageItem> FItems;
};

using IJQLogItem = TJQLogItem;
using IJQLogItemCollection = TJQLogItemCollection;
using IJQLogMessageItem = TJQLogMessageItem;
using IJQLogMessagesCollection = TJQLogMessagesCollection;

} // namespace Quillax
