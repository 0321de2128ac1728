#include "Core/Logging/PageCheck.h"

#include "Core/Logging/LogErrors.h"
#include "Platform/Storage/Sqlite.h"
#include "Platform/System/Settings.h"
#include "Platform/Time/DateTime.h"

#include <cmath>

namespace Quillax {

namespace {

/// The JQAdmin row that holds the day of the last whole check of a large log; older readers look at 'Version' alone.
constexpr const char* CheckedDay = "PageCheckDay";

int ThisDay()
{
    return int(std::floor(Today().Days));
}

bool CheckedToday(TSqlDatabase& database)
{
    return database.QueryInteger("SELECT IntValue FROM JQAdmin WHERE Property = ?", QString(CheckedDay)) == ThisDay();
}

void RecordCheck(TSqlDatabase& database)
{
    database.Atomically([&] {
        database.Execute("DELETE FROM JQAdmin WHERE Property = ?", QString(CheckedDay));
        database.Execute("INSERT INTO JQAdmin (Property, IntValue) VALUES (?, ?)", QString(CheckedDay), ThisDay());
    });
}

} // namespace

bool ShowsBrokenLogFile(const std::exception& error)
{
    const auto* sqlError = dynamic_cast<const ESqlError*>(&error);
    return sqlError ? sqlError->IsCorruption() : dynamic_cast<const EBrokenLogFile*>(&error) != nullptr;
}

void CheckLogPages(TSqlDatabase& database, std::int64_t fileSize, bool mayRecord, TPageCheckTime time)
{
    const bool large = fileSize > Settings().LogSizeCheckedEachTime;
    if (large && time == TPageCheckTime::BeforeWriting && CheckedToday(database))
        return;
    // The first problem is enough, and its text names the page; a page that cannot be read at all raises here.
    auto verdict = database.Query("PRAGMA quick_check(1)");
    const QString problem = verdict.Next() ? verdict.Text(0) : u"ok"_s;
    if (problem != u"ok")
        throw EBrokenLogFile("database disk image is malformed: " + QString(problem).replace('\n', ' ').simplified());
    if (large && mayRecord)
        RecordCheck(database);
}

} // namespace Quillax
