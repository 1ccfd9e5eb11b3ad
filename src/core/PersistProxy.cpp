/*
 * Runs SQL against the local database file, opening a connection for each call and closing it
 * before returning, so no connection is kept between calls. Statements with ":key" placeholders go
 * through ProtocolReplace, which turns them into "?N" parameters that bindAll binds in order.
 * queryBound collects each row with currentRow, and a failure gives an empty result rather than
 * part of one. The two execute forms differ: the one with a dictionary runs one step of the first
 * statement and returns 1 on success, while the plain one runs every statement and returns 0 on
 * success.
 */
#include "src/core/PersistProxy.h"

#include "platform/foundation/Log.h"
#include "src/core/ProtocolReplace.h"
#include "src/core/Utilities.h"

#include <sqlite3.h>

namespace {

// Binds texts and integers to "?N" parameters; false when one cannot be bound.
bool bindAll(sqlite3_stmt* statement, const std::vector<Json>& parameters)
{
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        // SQLite parameters count from 1, so parameters[0] binds ?1.
        int index = static_cast<int>(i + 1);
        const Json& value = parameters[i];
        int rc = SQLITE_OK;
        if (value.is_number_integer()) {
            rc = sqlite3_bind_int64(statement, index, value.get<std::int64_t>());
        } else if (value.is_string()) {
            const auto& text = value.get_ref<const std::string&>();
            // SQLITE_TRANSIENT makes SQLite copy the text, so it need not outlive the call.
            rc = sqlite3_bind_text(statement, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        } else {
            // Floats, booleans, null and containers are bound as NULL.
            rc = sqlite3_bind_null(statement, index);
        }
        if (rc != SQLITE_OK) {
            return false;
        }
    }
    return true;
}

// The statement's current row: column name -> text, NULL columns left out; none when a
// value cannot be read.
std::optional<Json> currentRow(sqlite3_stmt* statement)
{
    Json row = Json::object();
    int count = sqlite3_column_count(statement);
    for (int i = 0; i < count; ++i) {
        if (sqlite3_column_type(statement, i) == SQLITE_NULL) {
            continue;
        }
        const char* name = sqlite3_column_name(statement, i);
        const unsigned char* text = sqlite3_column_text(statement, i);
        // A null pointer for a column that is not NULL means the value could not be read as text,
        // and the whole row is given up.
        if (!name || !text) {
            return std::nullopt;
        }
        // When two columns share a name, the later value is kept.
        row[name] = reinterpret_cast<const char*>(text);
    }
    return row;
}

std::vector<Json> textParameters(const BoundSql& bound)
{
    return std::vector<Json>(bound.parameters.begin(), bound.parameters.end());
}

}  // namespace

std::string PersistProxy::databasePath()
{
    return Utilities::documentsPath("vexal.db");
}

bool PersistProxy::open()
{
    // The database comes from the unpacked archive; a missing one is an error, never made
    // here as an empty file.
    if (sqlite3_open_v2(databasePath().c_str(), &contactDB, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        // A failed open can still leave a handle, which close releases; no handle at all means
        // SQLite could not allocate one.
        NSLog("database: cannot open %@: %@", databasePath(), contactDB ? sqlite3_errmsg(contactDB) : "no memory");
        close();
        return false;
    }
    return true;
}

void PersistProxy::close()
{
    sqlite3_close(contactDB);
    contactDB = nullptr;
}

Json PersistProxy::query(const std::string& sql, const std::optional<Json>& nsmdirect, const Json& columns)
{
    BoundSql bound = ProtocolReplace().replaceSql(sql, nsmdirect);
    return queryBound(bound.sql, textParameters(bound));
}

Json PersistProxy::queryBound(const std::string& sql, const std::vector<Json>& parameters)
{
    Json rows = Json::array();
    if (!open()) {
        return rows;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(contactDB, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        NSLog("database: cannot prepare: %@", sqlite3_errmsg(contactDB));
        close();
        return rows;
    }
    bool complete = bindAll(statement, parameters);
    int rc = SQLITE_ROW;
    // When binding fails the loop never steps and rc stays SQLITE_ROW, so the check below still
    // empties the result.
    while (complete && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
        auto row = currentRow(statement);
        complete = row.has_value();
        if (row) {
            rows.push_back(std::move(*row));
        }
    }
    if (!complete || rc != SQLITE_DONE) {
        // A damaged page ends the rows part way: no rows rather than some.
        NSLog("database: query failed: %@", sqlite3_errmsg(contactDB));
        rows = Json::array();
    }
    sqlite3_finalize(statement);
    close();
    return rows;
}

std::int32_t PersistProxy::execute(const std::string& sql, const std::optional<Json>& nsmdirect)
{
    if (!open()) {
        return 0;
    }
    BoundSql bound = ProtocolReplace().replaceSql(sql, nsmdirect);
    sqlite3_stmt* statement = nullptr;
    std::int32_t result = 0;
    // Only the first statement of the text is prepared, and it is stepped once.
    if (sqlite3_prepare_v2(contactDB, bound.sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        bindAll(statement, textParameters(bound))) {
        result = sqlite3_step(statement) == SQLITE_DONE ? 1 : 0;
    }
    if (result == 0) {
        NSLog("database: statement failed: %@", sqlite3_errmsg(contactDB));
    }
    sqlite3_finalize(statement);
    close();
    return result;
}

std::int32_t PersistProxy::execute(const std::string& sql)
{
    if (!open()) {
        return 1;
    }
    char* error = nullptr;
    // sqlite3_exec stops at the first failing statement, so the statements before it stay applied.
    std::int32_t result = sqlite3_exec(contactDB, sql.c_str(), nullptr, nullptr, &error) == SQLITE_OK ? 0 : 1;
    if (error) {
        NSLog("database: %@", error);
        sqlite3_free(error);
    }
    close();
    return result;
}
