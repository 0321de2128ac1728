#pragma once

#include "Core/Logging/PageCheck.h"
#include "Core/Logging/RunWriter.h"

namespace Quillax {

/// Begins to make the tables of a new log file aside, for the next file that is created to copy. For a host that will
/// most likely create one.
void PrepareLogTables();

/// An open log file. Its one connection lets queries and exports see the run in progress.
class TJQLogArchiveDBImpl {
public:
    /// Creates or upgrades the file. Raises `EBrokenLogFile` when the file itself is at fault.
    static std::unique_ptr<TJQLogArchiveDBImpl> Open(const QString& fileName, bool readOnly,
                                                     const TDBProgressCallback& progress, TWeak<TJQLogArchive> archive);

    TJQLogArchiveDBImpl(const QString& fileName, bool readOnly, TWeak<TJQLogArchive> archive);
    ~TJQLogArchiveDBImpl();

    /// It was opened so, or has been marked so.
    bool IsReadOnly() const;
    /// Raises `EBrokenLogFile` when a page of the file is damaged (see `CheckLogPages`).
    void CheckPages(TPageCheckTime time);
    void PackLogfile(const TDBProgressCallback& progress);

    TSqlDatabase Connection;
    THistoryTable History;
    TRunWriter Writer;

private:
    const TPath FPath;
    const bool FOpenedReadOnly;
};

} // namespace Quillax
