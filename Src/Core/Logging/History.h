#pragma once

#include "Core/Interfaces/ApplicationInstance.h"
#include "Core/Logging/HistoryItem.h"

namespace Quillax {

/// The runs of an application instance: the part of its archive that a host's history view needs.
class TJQBuildHistoryCollection : public TObject {
public:
    TRef<IJQLogArchive> GetLogArchive() const { return FArchive; }
    void SetLogArchive(TRef<IJQLogArchive> archive) { FArchive = std::move(archive); }

    int GetCount() const;
    TRef<IJQBuildHistoryItem> GetBuildHistoryItemByID(const QString& buildID) const;
    void DeleteBuildLog(const QString& buildID);
    void ClearHistory();

private:
    TRef<IJQLogArchive> FArchive;
};

} // namespace Quillax
