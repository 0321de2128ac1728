/*
 * Reads one run's log rows back out of the database for a log view. The list queries pass a
 * condition to `Select`, which limits it to the run's BuildID and turns each row into an item
 * through `ReadLogItem`. Items come back in the order of their LogID, and a list without rows
 * comes back as null, so callers test for null and not for a count of zero.
 */
#include "Core/Logging/ItemQueries.h"

#include "Core/Utils/Strings.h"

namespace Quillax {

using enum TJQActionStatus;

// Reads by position, so the indexes here and the order of `LogItemColumns` must change together.
// Any LogType other than ActionList is read as an action.
TJQLogItem ReadLogItem(const TSqlCursor& row)
{
    const bool isActionList = TLogType(row.Integer(2)) == TLogType::ActionList;
    return {.LogID = row.Integer(0),
            .ParentLogID = row.Integer(1),
            .LogItemType = isActionList ? TLogItemType::liActionList : TLogItemType::liAction,
            .LogTitle = row.Text(3),
            .ActionID = row.Text(4),
            .ActionType = row.Text(5),
            .Instance = row.Integer(6),
            .StartTime = row.DateTime(7),
            .EndTime = row.DateTime(8),
            .Result = row.Boolean(9),
            .Status = TJQActionStatus(row.Integer(10))};
}

TSqlCursor QueryMessages(TSqlDatabase& database, int logID)
{
    return database.Query("SELECT Message, Tag FROM JQMessages WHERE ParentID = ? ORDER BY MessageID", logID);
}

// The run takes ?1, so the first of `values` is ?2. `condition` follows an AND: an OR at its top
// level needs brackets, or it would let in rows of other runs. It may end in ORDER BY and LIMIT.
template <class... TValues>
TRef<TJQLogItemCollection> TItemQueries::Select(const std::string& condition, const TValues&... values) const
{
    const auto items = Create<TJQLogItemCollection>();
    const std::string sql = "SELECT " + LogItemColumns + " FROM JQLogItems WHERE BuildID = ?1 AND " + condition;
    for (auto row = FDatabase.Query(sql, FBuildID, values...); row.Next();)
        items->AddLogItem(ReadLogItem(row));
    return items->GetCount() > 0 ? items : nullptr;
}

std::optional<TJQLogItem> TItemQueries::GetLogItem(int logID) const
{
    auto row = FDatabase.Query("SELECT " + LogItemColumns + " FROM JQLogItems WHERE LogID = ?", logID);
    return row.Next() ? std::optional(ReadLogItem(row)) : std::nullopt;
}

// A hidden row is still listed when its status is an error or an ignored error. IS NOT also holds
// for a null Hidden, which <> would drop.
TRef<TJQLogItemCollection> TItemQueries::GetLogItems(int parentLogID, bool includeHidden) const
{
    Assert(parentLogID > 0, "ParentLogID must be above 0");
    return Select("ParentID = ?2 AND (?3 OR Hidden IS NOT 1 OR Status IN (?4, ?5)) ORDER BY LogID", parentLogID,
                  includeHidden, bsError, bsErrorIgnored);
}

// A limit of 1 gives the last failure, while 3 gives the first three. Zero or less becomes -1,
// which SQLite takes as no limit.
TRef<TJQLogItemCollection> TItemQueries::GetActionsInError(int limit) const
{
    const std::string order = limit == 1 ? "DESC" : "ASC";
    return Select("LogType = ?2 AND Result = 0 AND Status NOT IN (?3, ?4) ORDER BY LogID " + order + " LIMIT ?5",
                  TLogType::Action, bsSkipped, bsCompletedSkipped, limit > 0 ? limit : -1);
}

TRef<TJQLogItemCollection> TItemQueries::GetIgnoredActionsInError() const
{
    return Select("LogType = ?2 AND Status = ?3 ORDER BY LogID", TLogType::Action, bsErrorIgnored);
}

TRef<TJQLogItemCollection> TItemQueries::GetLogsForAction(const QString& actionID) const
{
    // The "+" keeps SQLite from walking the whole run to save itself the sorting.
    return Select("LogType = ?2 AND ActionID = ?3 ORDER BY +LogID", TLogType::Action, StoredID(actionID));
}

TRef<TJQLogItemCollection> TItemQueries::FindActionsWithDescription(const QString& searchText) const
{
    // "action:copy" seeks "copy" in titles alone, "message:copy" in messages alone, and plain
    // "copy" in both. A blank after the colon stays part of the text sought.
    const bool onlyTitles = StartsText(u"action:", searchText);
    const bool onlyLines = StartsText(u"message:", searchText);
    const QString part = onlyTitles || onlyLines ? searchText.mid(searchText.indexOf(u':') + 1) : searchText;
    return Select("(?2 AND LogType = ?3 AND ContainsText(ItemName, ?4) OR ?5 AND EXISTS (SELECT 1 FROM JQMessages "
                  "WHERE JQMessages.ParentID = LogID AND ContainsText(Message, ?4))) ORDER BY LogID",
                  !onlyLines, TLogType::Action, part, !onlyTitles);
}

TRef<TJQLogMessagesCollection> TItemQueries::GetMessagesForLogItem(int logID) const
{
    const auto messages = Create<TJQLogMessagesCollection>();
    // One stored row may hold several lines, and each gets that row's tag. An item without
    // messages gives an empty collection, not null.
    for (auto row = QueryMessages(FDatabase, logID); row.Next();)
        SplitStr(row.Text(0), [&](const QString& line) {
            messages->AddLogMessageItem({line, TStatusTag(row.Integer(1))});
        });
    return messages;
}

} // namespace Quillax
