#pragma once

#include "Platform/Base/Exception.h"
#include "Platform/Files/Path.h"
#include "Platform/Time/DateTime.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Quillax {

class ESqlError : public Exception {
public:
    ESqlError(int code, const QString& message) : ESqlError(code, message, message) {}
    /// The message may say more than the reason, such as the statement that failed.
    ESqlError(int code, const QString& message, const QString& reason)
        : Exception(message), FCode(code), FReason(reason)
    {}

    int Code() const { return FCode; }
    /// SQLite's own words, without what the message adds to them.
    const QString& Reason() const { return FReason; }
    bool IsDiskFull() const;
    /// The file is damaged, or is no database.
    bool IsCorruption() const;
    /// The file may well be sound: the disk is full or failing, access is denied, or another program is using it.
    bool IsEnvironmental() const;
    /// A row broke a rule of its table, such as a unique index.
    bool IsConstraint() const;

private:
    int FCode;
    QString FReason;
};

/// The rows of one statement. It must not outlive its database.
class TSqlCursor {
public:
    TSqlCursor(TSqlCursor&& other) noexcept;
    ~TSqlCursor();

    /// Gives values to the next parameters, before the first row.
    template <class... TValues>
    void BindNext(const TValues&... values)
    {
        (Bind(++FBound, values), ...);
    }

    /// Moves to the first or next row; false when there is none.
    bool Next();

    /// Columns count from 0. NULL reads as zero, false or an empty text.
    std::int64_t Int64(int column) const;
    int Integer(int column) const { return int(Int64(column)); }
    bool Boolean(int column) const { return Int64(column) != 0; }
    TDateTime DateTime(int column) const;
    QString Text(int column) const;

private:
    friend class TSqlDatabase;
    using TPool = std::vector<sqlite3_stmt*>;

    TSqlCursor(sqlite3_stmt* statement, TPool& home) : FStatement(statement), FHome(&home) {}

    void BindInteger(int index, std::int64_t value);
    void Bind(int index, std::nullopt_t);
    void Bind(int index, TDateTime value);
    void Bind(int index, const QString& value);
    /// UTF-8 that the caller keeps while the cursor lives, such as that of `TSqlTexts`.
    void Bind(int index, QByteArrayView utf8);
    template <class T>
    requires std::is_integral_v<T> || std::is_enum_v<T>
    void Bind(int index, T value) { BindInteger(index, std::int64_t(value)); }
    template <class T>
    void Bind(int index, const std::optional<T>& value)
    {
        value ? Bind(index, *value) : Bind(index, std::nullopt);
    }
    void Check(int code) const;

    sqlite3_stmt* FStatement;
    TPool* FHome;
    int FBound = 0;
    std::vector<QByteArray> FTexts; ///< The bound texts, which the statement only points to.
};

/// A connection to a SQLite file, for one thread at a time. Each statement is compiled once. Values are always bound:
/// integers, Booleans and enumerations as integers, times as day numbers, an empty `std::optional` as NULL, and a
/// `QByteArrayView` as UTF-8 text that is not copied.
/// The SQL function `ContainsText(text, part)` ignores case in every alphabet. Failures raise `ESqlError`.
class TSqlDatabase {
public:
    /// Unless it is read-only, a missing file is created.
    TSqlDatabase(const TPath& fileName, bool readOnly);
    /// A database in memory, for this process alone.
    static std::unique_ptr<TSqlDatabase> InMemory();
    TSqlDatabase(const TSqlDatabase&) = delete;
    TSqlDatabase& operator=(const TSqlDatabase&) = delete;
    /// An open transaction is rolled back.
    ~TSqlDatabase();

    /// Every parameter needs a value. Cursors may be nested, also on the same statement.
    template <class... TValues>
    TSqlCursor Query(std::string_view sql, const TValues&... values)
    {
        TSqlCursor cursor = Prepare(sql);
        cursor.BindNext(values...);
        return cursor;
    }

    template <class... TValues>
    void Execute(std::string_view sql, const TValues&... values)
    {
        Query(sql, values...).Next();
    }

    /// The first column of the first row.
    template <class... TValues>
    std::optional<int> QueryInteger(std::string_view sql, const TValues&... values)
    {
        TSqlCursor row = Query(sql, values...);
        return row.Next() ? std::optional(row.Integer(0)) : std::nullopt;
    }

    std::int64_t LastInsertID() const;
    /// How many rows the last statement changed.
    int ChangedRows() const;

    bool InTransaction() const;
    /// Does nothing inside a transaction.
    void Begin();
    /// Does nothing outside one.
    void Commit();
    /// Undoes the open transaction, if there is one. Raises nothing.
    void Rollback() noexcept;
    /// All of `change` or none of it, inside the open transaction or else in one of its own.
    void Atomically(const std::function<void()>& change);
    /// Makes this database a copy of `source` page by page, in one transaction and without a statement: false, with
    /// nothing changed, where that cannot be done.
    bool CopyFrom(TSqlDatabase& source);

private:
    TSqlDatabase(const QByteArray& name, int access);

    /// Of the length and the ends of a statement only: a statement of many rows is long, and its rows look alike.
    struct THash {
        using is_transparent = void;
        std::size_t operator()(std::string_view sql) const;
    };

    TSqlCursor Prepare(std::string_view sql);

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> FHandle;
    /// The compiled statements that no cursor is using.
    std::unordered_map<std::string, TSqlCursor::TPool, THash, std::equal_to<>> FStatements;
};

} // namespace Quillax
