#include "Core/Logging/HistoryItem.h"

#include "Core/Logging/Archive.h"

namespace Quillax {

namespace {

/// In place of an archive that has gone, a closed one gives the empty answers.
TRef<TJQLogArchive> Reach(const TWeak<TJQLogArchive>& archive)
{
    const auto alive = archive.lock();
    return alive ? alive : Create<TJQLogArchive>();
}

} // namespace

TJQBuildHistoryItem::TJQBuildHistoryItem(TBuildHistoryRow row, TWeak<TJQLogArchive> archive)
    : FRow(std::move(row)), FArchive(std::move(archive))
{}

TRef<IJQLogItemCollection> TJQBuildHistoryItem::GetLogItems(int parentLogID, bool includeHidden) const
{
    return Reach(FArchive)->GetLogItems(GetBuildID(), parentLogID, includeHidden);
}

std::optional<TJQLogItem> TJQBuildHistoryItem::GetLogItem(int logID) const
{
    return Reach(FArchive)->GetLogEntry(GetBuildID(), logID);
}

TRef<IJQLogMessagesCollection> TJQBuildHistoryItem::GetMessagesForLogItem(int logID) const
{
    return Reach(FArchive)->GetMessagesForLogItem(GetBuildID(), logID);
}

TRef<IJQLogItemCollection> TJQBuildHistoryItem::GetLastErrorAction() const
{
    return Reach(FArchive)->GetLastErrorAction(GetBuildID());
}

TRef<IJQLogItemCollection> TJQBuildHistoryItem::GetActionsInError(int limit) const
{
    return Reach(FArchive)->GetActionsInError(GetBuildID(), limit);
}

TRef<IJQLogItemCollection> TJQBuildHistoryItem::GetIgnoredActionsInError() const
{
    return Reach(FArchive)->GetIgnoredActionsInError(GetBuildID());
}

TRef<IJQLogItemCollection> TJQBuildHistoryItem::FindActionsWithDescription(const QString& searchText) const
{
    return Reach(FArchive)->FindActionsWithDescription(GetBuildID(), searchText);
}

TRef<IJQLogItemCollection> TJQBuildHistoryItem::GetLogsForAction(const QString& actionID) const
{
    return Reach(FArchive)->GetLogsForAction(GetBuildID(), actionID);
}

bool TJQBuildHistoryItem::ExportBuildLog(TExportFormat format, const QString& logTitle, const QString& projectFileName,
                                         QString& outputFileName, TJQLogExportOptions options) const
{
    return Reach(FArchive)->ExportBuildLog(format, GetBuildID(), logTitle, projectFileName, outputFileName, options);
}

bool TJQBuildHistoryItem::ExportBuildLogTarget(TExportFormat format, const QString& logTitle,
                                               const QString& projectFileName, const QString& targetID,
                                               QString& outputFileName, TJQLogExportOptions options) const
{
    return Reach(FArchive)->ExportBuildLogTarget(format, GetBuildID(), logTitle, projectFileName, targetID,
                                                 outputFileName, options);
}

bool TJQBuildHistoryItem::ExportBuildLogAction(TExportFormat format, const QString& logTitle,
                                               const QString& projectFileName, const QString& actionID, bool recurse,
                                               QString& outputFileName, TJQLogExportOptions options) const
{
    return Reach(FArchive)->ExportBuildLogAction(format, GetBuildID(), logTitle, projectFileName, actionID, recurse,
                                                 outputFileName, options);
}

} // namespace Quillax
