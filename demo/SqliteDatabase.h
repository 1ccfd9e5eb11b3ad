#pragma once
// A thin layer over one SQLite connection: statements are prepared and take their values
// bound, never spliced into the text; a transaction rolls back unless committed. Failures
// throw std::runtime_error carrying SQLite's reason.
#include "platform/foundation/Json.h"

#include <cstdint>
#include <initializer_list>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace demo::sql {

class Statement {
public:
    Statement(sqlite3* db, const char* sql, std::initializer_list<Json> values);
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement& operator=(Statement&&) = delete;

    // True while a row is ready to read.
    bool step();
    // Steps to the end; the number of rows it changed.
    int run();

    // A column of the current row as stored: integer, real, text or null.
    Json value(int column) const;
    std::string text(int column) const;
    // A column holding JSON text, parsed.
    Json json(int column) const;

private:
    void bind(int index, const Json& value);

    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
};

class Database {
public:
    // Opens (or, with `create`, makes) the database file; ":memory:" is a database of
    // this connection only.
    Database(const std::string& file, bool create);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    Statement prepare(const char* sql, std::initializer_list<Json> values = {});
    // Runs each statement of `script`, which binds no values (the schema).
    void runScript(const char* script);
    bool readOnly() const;
    std::int64_t lastInsertId() const;

private:
    sqlite3* db_ = nullptr;
};

// BEGIN IMMEDIATE: the write lock is taken at once, so two connections never both read
// and then find they cannot write.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Database& db_;
    bool open_ = true;
};

}  // namespace demo::sql
