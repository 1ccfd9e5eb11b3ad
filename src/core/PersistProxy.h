#pragma once
// PersistProxy: runs SQL against the local database "vexal.db" in Documents, opened for
// each operation and closed at its end; a missing database is a failure, never created.
// Rows are dictionaries from column name to the value as text (a NULL value has no
// entry). Placeholders ":key" of a dictionary are bound as parameters
// (ProtocolReplace::replaceSql), never pasted into the statement.
#include "platform/foundation/Json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

class PersistProxy {
public:
    // The database file.
    static std::string databasePath();

    // The rows of the statement; an empty array, with a message, when the database cannot
    // be opened, the statement cannot be prepared or a step fails (a damaged page).
    // `columns` is not used.
    Json query(
        const std::string& sql, const std::optional<Json>& nsmdirect = std::nullopt, const Json& columns = nullptr);
    // The rows of a statement with "?N" parameters bound to `parameters` in order.
    Json queryBound(const std::string& sql, const std::vector<Json>& parameters);
    // One step of one statement: 1 when it finished (SQLITE_DONE), else 0 — also when the
    // database cannot be opened.
    std::int32_t execute(const std::string& sql, const std::optional<Json>& nsmdirect);
    // Every statement of the text: 0 when all ran, 1 when one failed or the database
    // cannot be opened.
    std::int32_t execute(const std::string& sql);
    std::int32_t callback1() const { return 1; }

private:
    bool open();
    void close();

    sqlite3* contactDB = nullptr;
};
