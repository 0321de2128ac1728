/*
 * Wraps a SQLite connection and reuses its compiled statements. `Prepare` takes a statement from
 * the pool for its SQL text, or compiles one, and lends it to a `TSqlCursor`; the cursor binds,
 * steps and reads, and its destructor puts the statement back. Cursors must therefore be gone
 * before the database is. Result codes that mean failure become `ESqlError`, except in `Rollback`
 * and `CopyFrom`, which raise nothing themselves.
 */
#include "Platform/Storage/Sqlite.h"

#include "Platform/Text/Encoding.h"

#include <sqlite3.h>

#include <utility>

namespace Quillax {

namespace {

[[noreturn]] void RaiseSqlError(sqlite3* handle, int code)
{
    throw ESqlError(code, FromUtf8(handle ? sqlite3_errmsg(handle) : sqlite3_errstr(code)));
}

QString TextOf(sqlite3_value* value)
{
    // The text must be fetched before its size, as fetching may convert the value and change the
    // byte count.
    const unsigned char* bytes = sqlite3_value_text(value);
    return FromUtf8({bytes, sqlite3_value_bytes(value)});
}

void ContainsTextFunction(sqlite3_context* context, int, sqlite3_value** arguments) noexcept
{
    // An exception must not pass through SQLite's C code, so lack of memory is handed over as an
    // error of the statement.
    try {
        sqlite3_result_int(context, TextOf(arguments[0]).contains(TextOf(arguments[1]), Qt::CaseInsensitive));
    } catch (const std::bad_alloc&) {
        sqlite3_result_error_nomem(context);
    }
}

/// With a folder in front, no name is taken for a URI or for a database in memory.
QByteArray PlainFileName(const TPath& path)
{
    // `:memory:` becomes `./:memory:`, an ordinary file in the current folder.
    return path.Native()[0] == '/' ? QByteArray(path.Native()) : "./" + QByteArray(path.Native());
}

} // namespace

bool ESqlError::IsDiskFull() const
{
    return FCode == SQLITE_FULL;
}

bool ESqlError::IsCorruption() const
{
    return FCode == SQLITE_CORRUPT || FCode == SQLITE_NOTADB;
}

bool ESqlError::IsConstraint() const
{
    return FCode == SQLITE_CONSTRAINT;
}

bool ESqlError::IsEnvironmental() const
{
    // These are primary result codes, which SQLite returns as long as extended codes are not
    // turned on for the connection.
    for (const int code :
         {SQLITE_PERM, SQLITE_BUSY, SQLITE_NOMEM, SQLITE_READONLY, SQLITE_IOERR, SQLITE_FULL, SQLITE_CANTOPEN})
        if (code == FCode)
            return true;
    return false;
}

// The null left in `other` keeps its destructor from returning the statement a second time. Moving
// the vector leaves the bytes of the bound texts where the statement points.
TSqlCursor::TSqlCursor(TSqlCursor&& other) noexcept
    : FStatement(std::exchange(other.FStatement, nullptr)), FHome(other.FHome), FBound(other.FBound),
      FTexts(std::move(other.FTexts))
{}

TSqlCursor::~TSqlCursor()
{
    if (!FStatement)
        return;
    // The reset ends a query that was not read to its end, which could otherwise hold its lock.
    // The bindings go too, because they point into `FTexts`, which dies with the cursor.
    sqlite3_reset(FStatement);
    sqlite3_clear_bindings(FStatement);
    FHome->push_back(FStatement);
}

void TSqlCursor::Check(int code) const
{
    if (code != SQLITE_OK)
        RaiseSqlError(sqlite3_db_handle(FStatement), code);
}

bool TSqlCursor::Next()
{
    const int code = sqlite3_step(FStatement);
    if (code != SQLITE_ROW && code != SQLITE_DONE)
        Check(code);
    return code == SQLITE_ROW;
}

std::int64_t TSqlCursor::Int64(int column) const
{
    return sqlite3_column_int64(FStatement, column);
}

TDateTime TSqlCursor::DateTime(int column) const
{
    return TDateTime(sqlite3_column_double(FStatement, column));
}

QString TSqlCursor::Text(int column) const
{
    // Text first, then size, as in `TextOf`. The pointer is good only until the next step or
    // conversion.
    const unsigned char* bytes = sqlite3_column_text(FStatement, column);
    return FromUtf8({bytes, sqlite3_column_bytes(FStatement, column)});
}

// Parameters count from 1, unlike columns; `BindNext` raises `FBound` from 0 before each use.
void TSqlCursor::BindInteger(int index, std::int64_t value)
{
    Check(sqlite3_bind_int64(FStatement, index, value));
}

void TSqlCursor::Bind(int index, std::nullopt_t)
{
    Check(sqlite3_bind_null(FStatement, index));
}

void TSqlCursor::Bind(int index, TDateTime value)
{
    Check(sqlite3_bind_double(FStatement, index, value.Days));
}

void TSqlCursor::Bind(int index, const QString& value)
{
    // `SQLITE_STATIC` makes SQLite keep the pointer without copying, so the bytes must live as
    // long as the cursor. Growth of the vector moves the `QByteArray` objects but not their heap
    // data.
    const QByteArray& bytes = FTexts.emplace_back(ToUtf8(value));
    Check(sqlite3_bind_text64(FStatement, index, bytes.constData(), bytes.size(), SQLITE_STATIC, SQLITE_UTF8));
}

void TSqlCursor::Bind(int index, QByteArrayView utf8)
{
    Check(sqlite3_bind_text64(FStatement, index, utf8.data(), std::uint64_t(utf8.size()), SQLITE_STATIC, SQLITE_UTF8));
}

TSqlDatabase::TSqlDatabase(const TPath& fileName, bool readOnly)
    : TSqlDatabase(fileName.IsReachable() ? PlainFileName(fileName) : QByteArray(),
                   readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)
{}

std::unique_ptr<TSqlDatabase> TSqlDatabase::InMemory()
{
    // Each open of `:memory:` gives a separate, empty database.
    const int access = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY;
    return std::unique_ptr<TSqlDatabase>(new TSqlDatabase(QByteArrayLiteral(":memory:"), access));
}

/// A null name is a file that cannot be reached.
TSqlDatabase::TSqlDatabase(const QByteArray& name, int access) : FHandle(nullptr, &sqlite3_close_v2)
{
    // Its statistics take a lock for each allocation. Where the host already uses the library, this has no effect.
    [[maybe_unused]] static const int configured = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    if (name.isNull())
        RaiseSqlError(nullptr, SQLITE_CANTOPEN);
    sqlite3* handle = nullptr;
    int code = sqlite3_open_v2(name.constData(), &handle, access | SQLITE_OPEN_NOMUTEX, nullptr);
    // SQLite usually gives a handle even when opening fails. Owning it at once gets it closed when
    // the error below is thrown, after its message has been read.
    FHandle.reset(handle);
    if (code == SQLITE_OK)
        code = sqlite3_create_function(handle, "ContainsText", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                       &ContainsTextFunction, nullptr, nullptr);
    if (code != SQLITE_OK)
        RaiseSqlError(handle, code);
}

TSqlDatabase::~TSqlDatabase()
{
    // Runs before `FHandle` closes the connection; `sqlite3_close_v2` would otherwise keep it
    // alive until its last statement is finalized.
    for (const auto& [sql, pool] : FStatements)
        for (sqlite3_stmt* statement : pool)
            sqlite3_finalize(statement);
}

std::size_t TSqlDatabase::THash::operator()(std::string_view sql) const
{
    constexpr std::size_t end = 64;
    if (sql.size() <= 2 * end)
        return std::hash<std::string_view>()(sql);
    const std::hash<std::string_view> hash;
    // Two long inserts with equal ends still differ by length. Texts that collide are told apart
    // by the map's full comparison. The factor 31 keeps equal ends from cancelling out.
    return hash(sql.substr(0, end)) ^ (hash(sql.substr(sql.size() - end)) * 31) ^ sql.size();
}

TSqlCursor TSqlDatabase::Prepare(std::string_view sql)
{
    auto found = FStatements.find(sql);
    if (found == FStatements.end())
        found = FStatements.try_emplace(std::string(sql)).first;
    // The cursor keeps a pointer to this pool, which holds because `std::unordered_map` does not
    // move its elements when it grows.
    TSqlCursor::TPool& pool = found->second;

    sqlite3_stmt* statement = nullptr;
    if (!pool.empty()) {
        // A statement in use is out of the pool, so a nested query with the same text compiles
        // another, and both come back for later use.
        statement = pool.back();
        pool.pop_back();
    } else if (const int code = sqlite3_prepare_v3(FHandle.get(), sql.data(), int(sql.size()),
                                                   SQLITE_PREPARE_PERSISTENT, &statement, nullptr))
        RaiseSqlError(FHandle.get(), code);
    return TSqlCursor(statement, pool);
}

std::int64_t TSqlDatabase::LastInsertID() const
{
    return sqlite3_last_insert_rowid(FHandle.get());
}

int TSqlDatabase::ChangedRows() const
{
    return sqlite3_changes(FHandle.get());
}

bool TSqlDatabase::InTransaction() const
{
    // Asks SQLite instead of keeping a flag, so a rollback that SQLite made by itself is noticed
    // too.
    return !sqlite3_get_autocommit(FHandle.get());
}

void TSqlDatabase::Begin()
{
    if (!InTransaction())
        Execute("BEGIN");
}

void TSqlDatabase::Commit()
{
    if (InTransaction())
        Execute("COMMIT");
}

void TSqlDatabase::Rollback() noexcept
{
    if (InTransaction())
        sqlite3_exec(FHandle.get(), "ROLLBACK", nullptr, nullptr, nullptr);
}

bool TSqlDatabase::CopyFrom(TSqlDatabase& source)
{
    sqlite3_backup* const backup = sqlite3_backup_init(FHandle.get(), "main", source.FHandle.get(), "main");
    if (!backup)
        return false;
    // -1 copies all pages in one step.
    const int step = sqlite3_backup_step(backup, -1);
    // Finishing comes first because it must release the backup even after a failed step. It does
    // not report a busy or locked database, hence the second test.
    return sqlite3_backup_finish(backup) == SQLITE_OK && step == SQLITE_DONE;
}

void TSqlDatabase::Atomically(const std::function<void()>& change)
{
    // Chosen before the savepoint, which itself opens a transaction when there is none. Inside an
    // outer transaction, `ROLLBACK TO` undoes the change but keeps the savepoint, so `RELEASE`
    // must remove it.
    const char* undo = InTransaction() ? "ROLLBACK TO Change; RELEASE Change" : "ROLLBACK";
    Execute("SAVEPOINT Change");
    try {
        change();
        // Outside another transaction this commits, and a failure here is undone like one in
        // `change`.
        Execute("RELEASE Change");
    } catch (...) {
        // Some errors roll back by themselves, and then this fails harmlessly.
        sqlite3_exec(FHandle.get(), undo, nullptr, nullptr, nullptr);
        throw;
    }
}

} // namespace Quillax
