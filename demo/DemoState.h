#pragma once
// What the demo back-end remembers between runs, in one SQLite file: users (passwords
// hashed, roles), their tokens, gift tickets, survey answers, the messages the server
// wrote, click logs and how many gifts of each product went out. A new file is seeded
// from the sample data (users, tickets, survey answers); the catalogue and the messages
// of the data folder are read afresh at every start and are not kept here.
//
// Not thread-safe by itself: the caller serialises the calls of one process and wraps
// each request in a `transaction`, which also keeps other servers on the same file out.
#include "demo/DemoData.h"
#include "demo/SqliteDatabase.h"

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

namespace demo {

// A state file that cannot be used: damaged, not the demo's, or not writable.
struct StateError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// $XDG_DATA_HOME/moravi/demo-state.sqlite, else ~/.local/share/moravi/demo-state.sqlite.
std::string defaultStateFile();

// The state of one run only, gone when the server stops.
inline constexpr const char* kStateInMemory = ":memory:";

class DemoState {
public:
    // Opens `file` (making its folder and the file when missing, seeding a new one from
    // `seed`); throws StateError when it cannot be read, is not a demo state or cannot
    // be written.
    DemoState(const std::string& file, const DemoData& seed);

    sql::Transaction transaction() { return sql::Transaction(db_); }

    // Users, as the server knows them ("id", "username", "telephone", "email", "roles",
    // "lastLoginTime", "previousLoginTime", and for social accounts "thirdType",
    // "openId", "screenName"); never their password.
    std::optional<Json> user(const std::string& username);
    Json users();
    // False when the name is taken. Roles are always ["USER"]; `password` empty for a
    // social account, which cannot log in with a password.
    bool addUser(const Json& record, const std::string& password);
    bool passwordMatches(const std::string& username, const std::string& password);
    void setPassword(const std::string& username, const std::string& password);
    void setContact(const std::string& username, const std::string& key, const Json& value);
    // The log-in before becomes the previous one.
    void recordLogIn(const std::string& username, std::int64_t now);

    std::string issueToken(const std::string& username, std::int64_t now);
    std::optional<std::string> userOfToken(const std::string& token);

    // Gift tickets in the order they were granted; an id names the same ticket as a
    // number or as text.
    Json tickets();
    std::optional<Json> ticket(const Json& id);
    void addTicket(const Json& ticket);
    void saveTicket(const Json& ticket);

    std::optional<Json> survey(const std::string& imei);
    void saveSurvey(const Json& answers);

    Json messages();
    void addMessage(const Json& message);

    void logClick(const Json& keyValue, std::int64_t time);
    Json clicks();

    // product id (as text) -> gifts granted
    std::map<std::string, int> giftsGiven();
    void countGift(const Json& productId);

    // Ids for the tickets and messages the server makes.
    std::int64_t nextId();

private:
    void prepareSchema(const DemoData& seed);
    void seed(const DemoData& data);

    std::string file_;
    sql::Database db_;
};

// The text form of an id: 203 and "203" are one id.
std::string idText(const Json& id);

}  // namespace demo
