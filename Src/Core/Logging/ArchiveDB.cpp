#include "Core/Logging/ArchiveDB.h"

#include "Core/Logging/InterruptedRuns.h"
#include "Core/Logging/LogErrors.h"
#include "Core/Logging/PageCheck.h"
#include "Platform/Base/Finally.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Files/PathText.h"

#include <cstdlib>
#include <future>
#include <mutex>

#include <pthread.h>

namespace Quillax {

namespace {

constexpr const char* SyncedCommits = "PRAGMA synchronous = NORMAL";

constexpr const char* ConnectionSettings[] = {
    "PRAGMA busy_timeout = 300000", // For an outside tool that is reading the file.
    SyncedCommits, "PRAGMA secure_delete = OFF",
    "PRAGMA cache_size = -8192", // KiB
    "PRAGMA trusted_schema = OFF",
    // Reading the file rolls back what a killed process has left half done.
    "SELECT count(*) FROM sqlite_master"};

/// Larger pages split less often under a run's many rows. Every reader takes a file's own page size.
constexpr const char* LargerPages = "PRAGMA page_size = 8192";

/// The tables of a new log, made in memory aside, where they cost the host no time.
class TPreparedTables {
public:
    using TTables = std::future<std::unique_ptr<TSqlDatabase>>;

    /// The thread that makes them stays with the parent, so a forked child forgets the parent's: it would wait for
    /// them forever. The process waits at its end for tables that nobody took, so that their thread ends first.
    static TPreparedTables& Instance()
    {
        static TPreparedTables* const tables = [] {
            auto* made = new TPreparedTables;
            // A fork waits for the preparation under way, which ends its thread, so that a child never holds a
            // thread that nobody will join.
            pthread_atfork(
                [] {
                    Instance().FMutex.lock();
                    if (Instance().FTables)
                        Instance().FTables->wait();
                },
                [] { Instance().FMutex.unlock(); },
                [] {
                    Instance().FTables = nullptr;
                    Instance().FMutex.unlock();
                });
            std::atexit([] { Instance().Take(); });
            return made;
        }();
        return *tables;
    }

    void Start()
    {
        const std::lock_guard lock(FMutex);
        if (!FTables)
            FTables = new TTables(std::async(std::launch::async, &Make));
    }

    /// Copies them into a new file, which takes a fraction of the time that making them there takes. Each preparation
    /// serves one file.
    bool CopyInto(TSqlDatabase& database)
    {
        const std::unique_ptr<TTables> tables = Take();
        if (!tables)
            return false;
        const std::unique_ptr<TSqlDatabase> made = tables->get();
        return made && database.CopyFrom(*made);
    }

private:
    TPreparedTables() = default;

    /// The preparation under way, if any, for the caller alone; dropping it waits for its thread.
    std::unique_ptr<TTables> Take()
    {
        const std::lock_guard lock(FMutex);
        return std::unique_ptr<TTables>(std::exchange(FTables, nullptr));
    }

    /// Null where they could not be made: the file then makes them itself, and says why it cannot.
    static std::unique_ptr<TSqlDatabase> Make() noexcept
    {
        try {
            auto database = TSqlDatabase::InMemory();
            database->Execute(LargerPages);
            BuildDatabase(*database);
            return database;
        } catch (const std::exception&) {
            return nullptr;
        }
    }

    std::mutex FMutex;
    /// Owned by the process that made it: a forked child leaves it to the parent without ending its thread there.
    TTables* FTables = nullptr;
};

/// Empty tables are not worth waiting for the device. The first run's commit syncs them too.
void BuildUnsynced(TSqlDatabase& database)
{
    database.Execute("PRAGMA synchronous = OFF");
    database.Execute(LargerPages);
    if (!TPreparedTables::Instance().CopyInto(database))
        BuildDatabase(database);
    database.Execute(SyncedCommits);
}

} // namespace

void PrepareLogTables()
{
    TPreparedTables::Instance().Start();
}

std::unique_ptr<TJQLogArchiveDBImpl> TJQLogArchiveDBImpl::Open(const QString& fileName, bool readOnly,
                                                               const TDBProgressCallback& progress,
                                                               TWeak<TJQLogArchive> archive)
{
    const QString failure = "Unable to open log file " + ChangeFileExt(ExtractFileName(fileName), {}) + CRLF;
    const auto before = FindStatus(fileName);
    const bool isNew = !before || before->Size == 0;
    try {
        auto file = std::make_unique<TJQLogArchiveDBImpl>(fileName, readOnly, std::move(archive));
        const auto status = FindStatus(fileName);
        if (!status)
            throw EJQLogErrorException("Error creating log file!");
        // A run must not write into a file that is damaged in its middle, nor an upgrade of its tables before it;
        // a reader finds out as it reads.
        try {
            if (!readOnly && status->Size > 0)
                file->CheckPages(TPageCheckTime::BeforeWriting);
        } catch (const EBrokenLogFile& damage) {
            throw EBrokenLogFile(failure + damage.Message());
        }
        if (status->Size == 0)
            BuildUnsynced(file->Connection);
        else
            EnsureLatestSchema(file->Connection, progress);
        EndInterruptedRuns(file->Connection, file->IsReadOnly());
        return file;
    } catch (const ESqlError& error) {
        if (error.IsDiskFull())
            throw LogDiskFull(fileName, isNew);
        if (error.IsEnvironmental())
            throw EJQLogErrorException(failure + error.Message());
        throw EBrokenLogFile(failure + error.Message());
    }
}

// A missing file is created even for a reader, who then finds no runs.
TJQLogArchiveDBImpl::TJQLogArchiveDBImpl(const QString& fileName, bool readOnly, TWeak<TJQLogArchive> archive)
    : Connection(fileName, readOnly && FileExists(fileName)), History(Connection, std::move(archive)),
      Writer(Connection, History), FPath(fileName), FOpenedReadOnly(readOnly)
{
    for (const char* setting : ConnectionSettings)
        Connection.Execute(setting);
}

TJQLogArchiveDBImpl::~TJQLogArchiveDBImpl()
{
    Writer.AbandonBuild();
}

bool TJQLogArchiveDBImpl::IsReadOnly() const
{
    const auto status = FindStatus(FPath);
    return FOpenedReadOnly || (status && status->IsReadOnly());
}

void TJQLogArchiveDBImpl::CheckPages(TPageCheckTime time)
{
    const auto status = FindStatus(FPath);
    CheckLogPages(Connection, status ? status->Size : 0, !IsReadOnly(), time);
}

void TJQLogArchiveDBImpl::PackLogfile(const TDBProgressCallback& progress)
{
    if (progress)
        progress("Packing Log File...", 0, false);
    const TFinally closeProgress([&] {
        if (progress)
            progress({}, 100, true);
    });
    if (IsReadOnly())
        return;
    Connection.Commit();
    Connection.Execute("VACUUM");
    History.ClearCache();
}

} // namespace Quillax
