/*
 * Wraps one sqlite3 handle. Database opens the file. Statement prepares SQL and binds the given
 * values in order to placeholders 1, 2 and so on. Rows are read with step and the column readers.
 * Transaction begins on construction and rolls back on destruction unless commit ran. A Statement
 * holds the raw handle and finalizes on destruction, so it must not outlive its Database.
 */
#include "demo/SqliteDatabase.h"

#include <sqlite3.h>
#include <stdexcept>

namespace demo::sql {
namespace {

// Another connection (another server on the same file) holding the write lock makes
// this one wait up to this long before giving up.
constexpr int kBusyTimeoutMilliseconds = 5000;

// A null handle can only come from a failed open, which is why the text reads "out of memory".
[[noreturn]] void fail(sqlite3* db, const std::string& doing)
{
    throw std::runtime_error(doing + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

}  // namespace

Statement::Statement(sqlite3* db, const char* sql, std::initializer_list<Json> values) : db_(db)
{
    // A length of -1 makes SQLite read the SQL up to its terminating NUL.
    if (sqlite3_prepare_v2(db_, sql, -1, &statement_, nullptr) != SQLITE_OK)
        fail(db_, "cannot prepare a statement");
    try {
        int index = 1;
        for (const Json& value : values)
            bind(index++, value);
    } catch (...) {
        sqlite3_finalize(statement_);
        throw;
    }
}

Statement::~Statement()
{
    sqlite3_finalize(statement_);
}

Statement::Statement(Statement&& other) noexcept : db_(other.db_), statement_(other.statement_)
{
    // Finalizing a null statement does nothing, so the moved-from object's destructor is harmless.
    other.statement_ = nullptr;
}

void Statement::bind(int index, const Json& value)
{
    int rc = SQLITE_OK;
    // Integers are checked first because is_number is also true for them. Booleans, arrays and
    // objects fall through to be stored as JSON text, so true is stored as "true".
    if (value.is_number_integer()) {
        rc = sqlite3_bind_int64(statement_, index, value.get<std::int64_t>());
    } else if (value.is_number()) {
        rc = sqlite3_bind_double(statement_, index, value.get<double>());
    } else if (value.is_null()) {
        rc = sqlite3_bind_null(statement_, index);
    } else {
        std::string text = value.is_string() ? value.get<std::string>() : value.dump();
        // SQLITE_TRANSIENT makes SQLite copy the text, since `text` ends with this block.
        rc = sqlite3_bind_text(statement_, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    if (rc != SQLITE_OK)
        fail(db_, "cannot bind a value");
}

bool Statement::step()
{
    int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        fail(db_, "cannot run a statement");
    return false;
}

int Statement::run()
{
    while (step()) {}
    // Counts the rows changed by the most recent INSERT, UPDATE or DELETE on this connection.
    return sqlite3_changes(db_);
}

Json Statement::value(int column) const
{
    switch (sqlite3_column_type(statement_, column)) {
    case SQLITE_INTEGER: return sqlite3_column_int64(statement_, column);
    case SQLITE_FLOAT: return sqlite3_column_double(statement_, column);
    case SQLITE_NULL: return nullptr;
    // TEXT and BLOB columns are both read as text.
    default: return text(column);
    }
}

std::string Statement::text(int column) const
{
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    // A NULL column gives an empty string. The length comes from sqlite3_column_bytes, so embedded
    // NUL bytes are kept.
    return bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)))
                 : std::string();
}

Json Statement::json(int column) const
{
    // With exceptions disabled, a parse failure returns a discarded value instead of throwing.
    Json parsed = Json::parse(text(column), nullptr, false);
    if (parsed.is_discarded())
        throw std::runtime_error("a stored record is not JSON");
    return parsed;
}

Database::Database(const std::string& file, bool create)
{
    // FULLMUTEX makes SQLite serialize the connection's use across threads.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        std::string reason = db_ ? sqlite3_errmsg(db_) : "out of memory";
        // A failed open may still return a handle, which must be closed.
        sqlite3_close(db_);
        throw std::runtime_error(reason);
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMilliseconds);
}

Database::~Database()
{
    sqlite3_close(db_);
}

Statement Database::prepare(const char* sql, std::initializer_list<Json> values)
{
    return Statement(db_, sql, values);
}

void Database::runScript(const char* script)
{
    const char* rest = script;
    while (rest && *rest) {
        sqlite3_stmt* statement = nullptr;
        // The tail pointer moves `rest` past the statement just compiled.
        if (sqlite3_prepare_v2(db_, rest, -1, &statement, &rest) != SQLITE_OK)
            fail(db_, "cannot prepare a statement");
        if (!statement)  // only blanks or comments were left
            break;
        int rc = sqlite3_step(statement);
        sqlite3_finalize(statement);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW)
            fail(db_, "cannot run a statement");
    }
}

bool Database::readOnly() const
{
    return sqlite3_db_readonly(db_, "main") == 1;
}

std::int64_t Database::lastInsertId() const
{
    return sqlite3_last_insert_rowid(db_);
}

Transaction::Transaction(Database& db) : db_(db)
{
    // Waits up to the busy timeout for the write lock, then throws.
    db_.prepare("BEGIN IMMEDIATE").run();
}

Transaction::~Transaction()
{
    if (!open_)
        return;
    try {
        // A destructor must not throw, so a failing ROLLBACK is swallowed.
        db_.prepare("ROLLBACK").run();
    } catch (const std::exception&) {
        // SQLite already rolled back (after an I/O error, say): nothing is left to undo.
    }
}

void Transaction::commit()
{
    db_.prepare("COMMIT").run();
    // The flag is cleared only after COMMIT succeeds; if COMMIT throws, the destructor still tries
    // ROLLBACK.
    open_ = false;
}

}  // namespace demo::sql
