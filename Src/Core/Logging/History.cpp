#include "Core/Logging/History.h"

#include "Core/Logging/Archive.h"

namespace Quillax {

int TJQBuildHistoryCollection::GetCount() const
{
    return FArchive ? FArchive->GetLogCount() : 0;
}

TRef<IJQBuildHistoryItem> TJQBuildHistoryCollection::GetBuildHistoryItemByID(const QString& buildID) const
{
    return FArchive ? FArchive->GetBuildHistoryItemByID(buildID) : nullptr;
}

void TJQBuildHistoryCollection::DeleteBuildLog(const QString& buildID)
{
    if (FArchive)
        FArchive->DeleteBuildLog(buildID);
}

void TJQBuildHistoryCollection::ClearHistory()
{
    if (FArchive)
        FArchive->Clear();
}

} // namespace Quillax
