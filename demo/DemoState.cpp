/*
 * Keeps the demo's changing state in one SQLite database, in a file or in memory: users with
 * salted password hashes, hashes of issued tokens, tickets, surveys and messages stored as JSON
 * text, the click log, per-product gift counts and a record-id counter. The constructor opens the
 * file with owner-only permissions, then prepareSchema creates and seeds a new file, upgrades the
 * first layout by dropping its tokens, or refuses a foreign, other-version or damaged file. Each
 * accessor runs a single statement. Ids are compared as text through idText, so 1001 and "1001"
 * name the same record.
 */
#include "demo/DemoState.h"

#include "demo/Credentials.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace demo {
namespace {

// "Mrvd" in the file's header marks a demo state; the user version its schema.
constexpr std::int64_t kApplicationId = 0x4D727664;
constexpr std::int64_t kSchemaVersion = 2;
// The first layout kept tokens in the clear; its tokens are revoked on opening.
constexpr std::int64_t kClearTokensVersion = 1;

// Columns without a type keep what they are given: a log-in time seeded as numeric text
// stays text, as the protocol allows.
constexpr const char* kSchema = R"(
CREATE TABLE users (
    id INTEGER PRIMARY KEY,
    username TEXT NOT NULL UNIQUE,
    password_salt TEXT,
    password_hash TEXT,
    telephone,
    email,
    roles TEXT NOT NULL DEFAULT '["USER"]',
    last_login,
    previous_login,
    third_type TEXT,
    open_id TEXT,
    screen_name);
CREATE TABLE tokens (
    token_hash TEXT PRIMARY KEY,
    user_id INTEGER NOT NULL REFERENCES users(id),
    issued INTEGER NOT NULL);
CREATE TABLE tickets (seq INTEGER PRIMARY KEY, id TEXT NOT NULL UNIQUE, record TEXT NOT NULL);
CREATE TABLE surveys (imei TEXT PRIMARY KEY, record TEXT NOT NULL);
CREATE TABLE messages (seq INTEGER PRIMARY KEY, record TEXT NOT NULL);
CREATE TABLE clicks (seq INTEGER PRIMARY KEY, key_value TEXT NOT NULL, time INTEGER NOT NULL);
CREATE TABLE gifts_given (product_id TEXT PRIMARY KEY, count INTEGER NOT NULL);
CREATE TABLE counters (name TEXT PRIMARY KEY, value INTEGER NOT NULL);
INSERT INTO counters VALUES ('record', 1000);
PRAGMA application_id = 1299347044;
PRAGMA user_version = 2;
)";

// The clear tokens of a first-layout file may have been read by anyone (the file was
// world-readable): they are dropped, not hashed, and their holders log in again.
constexpr const char* kRevokeClearTokens = R"(
DROP TABLE tokens;
CREATE TABLE tokens (
    token_hash TEXT PRIMARY KEY,
    user_id INTEGER NOT NULL REFERENCES users(id),
    issued INTEGER NOT NULL);
PRAGMA user_version = 2;
)";
// Keeps the decimal literal written in kSchema equal to the constant that prepareSchema checks.
static_assert(kApplicationId == 1299347044);

// userRecord reads these columns by position, 0 through 9, so the order here and there must stay
// in step.
constexpr const char* kUserColumns =
    "id, username, telephone, email, roles, last_login, previous_login, third_type, open_id, screen_name";

// Only rows with a "third_type" (social accounts) get "thirdType", "openId" and "screenName";
// "roles" is stored as JSON text and parsed back here.
Json userRecord(const sql::Statement& row)
{
    Json user = {{"id", row.value(0)}, {"username", row.value(1)}, {"telephone", row.value(2)}, {"email", row.value(3)},
        {"roles", row.json(4)}, {"lastLoginTime", row.value(5)}, {"previousLoginTime", row.value(6)}};
    if (!row.value(7).is_null()) {
        user["thirdType"] = row.value(7);
        user["openId"] = row.value(8);
        user["screenName"] = row.value(9);
    }
    return user;
}

std::string folderOf(const std::string& file)
{
    return std::filesystem::path(file).parent_path().string();
}

// The file holds password and token hashes: its owner's only. SQLite would make it with
// the umask's mode (and its journals like it), so it is made, or narrowed, here first.
void makeOwnerOnly(const std::string& file)
{
    // A new file is created with mode 0600, and an existing file loses its group and other bits
    // while keeping the owner's, so 0644 becomes 0600.
    int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return;  // SQLite's open says why
    struct stat info {};
    if (::fstat(descriptor, &info) == 0 && (info.st_mode & 077) != 0)
        ::fchmod(descriptor, info.st_mode & 0700);
    ::close(descriptor);
}

sql::Database openStateFile(const std::string& file)
{
    // A bare file name has no folder to make, and the in-memory state has no file at all.
    if (file != kStateInMemory && !folderOf(file).empty()) {
        std::error_code error;
        std::filesystem::create_directories(folderOf(file), error);
        if (error)
            throw StateError("demo state: cannot make the folder " + folderOf(file) + ": " + error.message());
    }
    if (file != kStateInMemory)
        makeOwnerOnly(file);
    try {
        return sql::Database(file, true);
    } catch (const std::runtime_error& error) {
        // Open failures become StateError carrying the file's name.
        throw StateError("demo state: cannot open " + file + ": " + error.what());
    }
}

// What SQLite's quick check finds first ("*** in database main ***" heads its list);
// empty when the file is whole.
std::string firstProblem(sql::Database& db)
{
    sql::Statement check = db.prepare("PRAGMA quick_check");
    std::string report = check.step() ? check.text(0) : "no answer";
    if (report == "ok")
        return "";
    std::istringstream lines(report);
    // Lines starting with "***" are section headers, so the first line without one is the first
    // real problem; a report made only of headers is returned whole.
    for (std::string line; std::getline(lines, line);)
        if (!line.starts_with("***"))
            return line;
    return report;
}

// A seed record's text (a number as its digits); empty when missing or null.
std::string seedText(const Json& record, const char* key)
{
    // A non-object record or a missing key gives an empty string; a number gives its digits, so 42
    // becomes "42".
    Json value = record.is_object() ? record.value(key, Json()) : Json();
    return value.is_null() ? std::string() : idText(value);
}

}  // namespace

std::string idText(const Json& id)
{
    // Strings pass through unchanged and other values are dumped, so 1001 and "1001" both give
    // "1001".
    return id.is_string() ? id.get<std::string>() : id.dump();
}

std::string defaultStateFile()
{
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // XDG_DATA_HOME wins when set and non-empty, then $HOME/.local/share, then ./.local/share.
    std::string dataHome = data && *data ? data : std::string(home && *home ? home : ".") + "/.local/share";
    return dataHome + "/moravi/demo-state.sqlite";
}

DemoState::DemoState(const std::string& file, const DemoData& seed) : file_(file), db_(openStateFile(file))
{
    // A file this process cannot write is refused at start instead of failing at the first
    // request.
    if (db_.readOnly())
        throw StateError("demo state: cannot write " + file_ + ": it opens read-only");
    prepareSchema(seed);
}

// A file without tables is new and gets the schema and the sample data; any other file
// must be a demo state of this schema, and whole.
void DemoState::prepareSchema(const DemoData& seed)
{
    bool revokedClearTokens = false;
    try {
        // The checks, creation and seeding happen in one transaction, and commit is reached only
        // when every step succeeded.
        sql::Transaction transaction(db_);
        // Each statement is done before the schema may change (SQLite refuses to drop a
        // table while a statement reads).
        auto firstValue = [&](const char* query) {
            sql::Statement statement = db_.prepare(query);
            return statement.step() ? statement.value(0) : Json();
        };
        Json applicationId = firstValue("PRAGMA application_id");
        bool empty = firstValue("SELECT count(*) FROM sqlite_master") == 0;
        // Only a file with no tables and application_id 0 is treated as new; a SQLite file that
        // already holds other tables fails the next check.
        if (applicationId == 0 && empty) {
            db_.runScript(kSchema);
            this->seed(seed);
        } else if (applicationId != kApplicationId) {
            throw StateError("demo state: " + file_ + " is not a demo state file; move it away to start afresh");
        } else {
            Json stored = firstValue("PRAGMA user_version");
            // The first layout gets a fresh tokens table and then goes through the same damage and
            // write checks as a current file.
            if (stored == kClearTokensVersion) {
                db_.runScript(kRevokeClearTokens);
                revokedClearTokens = true;
            } else if (stored != kSchemaVersion)
                throw StateError("demo state: " + file_ + " holds another version of the state; move it away");
            std::string problem = firstProblem(db_);
            if (!problem.empty())
                throw StateError("demo state: " + file_ + " is damaged (" + problem + "); move it away");
            // A write now (a real one: SQLite skips an update that changes nothing), so that
            // a file or folder that cannot be written shows at the start, not at a request.
            db_.prepare("INSERT INTO counters VALUES ('write check', 0)").run();
            db_.prepare("DELETE FROM counters WHERE name = 'write check'").run();
        }
        transaction.commit();
        // The dropped tokens' pages would keep their text in the file until reused.
        if (revokedClearTokens)
            db_.runScript("VACUUM");
    } catch (const StateError&) {
        // StateError passes through unchanged; other runtime errors from SQLite are wrapped with
        // the file's name.
        throw;
    } catch (const std::runtime_error& error) {
        throw StateError("demo state: cannot use " + file_ + ": " + error.what());
    }
}

// Errors name the data file and the record's index, for example "users.json record 3 repeats the
// username …".
void DemoState::seed(const DemoData& data)
{
    auto refuse = [](const std::string& file, std::size_t index, const std::string& why) {
        throw StateError("demo data: " + file + ".json record " + std::to_string(index) + " " + why);
    };
    for (std::size_t i = 0; i < data.users.size(); ++i) {
        const Json& user = data.users[i];
        if (seedText(user, "username").empty())
            refuse("users", i, "has no username");
        // addUser returns false when the username is already taken, which here means the data
        // repeats it.
        if (!addUser(user, seedText(user, "password")))
            refuse("users", i, "repeats the username " + seedText(user, "username"));
    }
    for (std::size_t i = 0; i < data.prizes.size(); ++i) {
        if (seedText(data.prizes[i], "id").empty())
            refuse("prizes", i, "has no id");
        // Checking for the repeat first gives a message naming the record, instead of the generic
        // failure of the UNIQUE id column.
        if (ticket(data.prizes[i]["id"]))
            refuse("prizes", i, "repeats the id " + seedText(data.prizes[i], "id"));
        addTicket(data.prizes[i]);
    }
    for (std::size_t i = 0; i < data.userInfos.size(); ++i) {
        if (seedText(data.userInfos[i], "imei").empty())
            refuse("userInfos", i, "has no imei");
        // A repeated imei is not refused: the later record replaces the earlier one.
        saveSurvey(data.userInfos[i]);
    }
}

std::optional<Json> DemoState::user(const std::string& username)
{
    std::string query = std::string("SELECT ") + kUserColumns + " FROM users WHERE username = ?1";
    sql::Statement row = db_.prepare(query.c_str(), {username});
    if (!row.step())
        return std::nullopt;
    return userRecord(row);
}

Json DemoState::users()
{
    std::string query = std::string("SELECT ") + kUserColumns + " FROM users ORDER BY id";
    sql::Statement row = db_.prepare(query.c_str());
    Json users = Json::array();
    while (row.step())
        users.push_back(userRecord(row));
    return users;
}

// Returns true only when a row was inserted; a taken username inserts nothing and gives false. An
// empty password stores a null salt and hash. Only an integer "id" is kept; any other value
// becomes null, and SQLite then picks the id.
bool DemoState::addUser(const Json& record, const std::string& password)
{
    PasswordHash stored = password.empty() ? PasswordHash{} : hashPassword(password);
    auto orNull = [](const std::string& text) { return text.empty() ? Json() : Json(text); };
    auto field = [&](const char* key) { return record.value(key, Json()); };
    Json id = field("id").is_number_integer() ? field("id") : Json();
    return db_.prepare("INSERT INTO users (id, username, password_salt, password_hash, telephone, email, last_login, "
                       "third_type, open_id, screen_name) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10) "
                       "ON CONFLICT (username) DO NOTHING",
                  {id, seedText(record, "username"), orNull(stored.salt), orNull(stored.hash), field("telephone"),
                      field("email"), field("lastLoginTime"), field("thirdType"), field("openId"), field("screenName")})
               .run() == 1;
}

bool DemoState::passwordMatches(const std::string& username, const std::string& password)
{
    sql::Statement row = db_.prepare("SELECT password_salt, password_hash FROM users WHERE username = ?1", {username});
    // An unknown username gives false without any hashing.
    return row.step() && demo::passwordMatches(password, PasswordHash{row.text(0), row.text(1)});
}

void DemoState::setPassword(const std::string& username, const std::string& password)
{
    PasswordHash stored = hashPassword(password);
    db_.prepare("UPDATE users SET password_salt = ?2, password_hash = ?3 WHERE username = ?1",
           {username, stored.salt, stored.hash})
        .run();
}

void DemoState::setContact(const std::string& username, const std::string& key, const Json& value)
{
    // Any key other than "email" updates the telephone; the callers pass only "telephone" or
    // "email".
    const char* query = key == "email" ? "UPDATE users SET email = ?2 WHERE username = ?1"
                                       : "UPDATE users SET telephone = ?2 WHERE username = ?1";
    db_.prepare(query, {username, value}).run();
}

void DemoState::recordLogIn(const std::string& username, std::int64_t now)
{
    // Within one UPDATE the right-hand sides read the old row, so with last_login 100 and a log-in
    // at 200, previous_login becomes 100 and last_login 200.
    db_.prepare("UPDATE users SET previous_login = last_login, last_login = ?2 WHERE username = ?1", {username, now})
        .run();
}

std::string DemoState::issueToken(const std::string& username, std::int64_t now)
{
    // Only the token's hash is stored, so the plain token exists only in this return value. For an
    // unknown username no row is inserted, but a token is still returned.
    std::string token = newToken();
    db_.prepare("INSERT INTO tokens (token_hash, user_id, issued) SELECT ?1, id, ?3 FROM users WHERE username = ?2",
           {tokenHash(token), username, now})
        .run();
    return token;
}

std::optional<std::string> DemoState::userOfToken(const std::string& token)
{
    sql::Statement row = db_.prepare(
        "SELECT users.username FROM tokens JOIN users ON users.id = tokens.user_id WHERE tokens.token_hash = ?1",
        {tokenHash(token)});
    // An empty token never maps to a user, whatever the lookup finds.
    if (token.empty() || !row.step())
        return std::nullopt;
    return row.text(0);
}

Json DemoState::tickets()
{
    // "seq" follows insertion, which is the order userPrizes reverses to put the latest first.
    sql::Statement row = db_.prepare("SELECT record FROM tickets ORDER BY seq");
    Json tickets = Json::array();
    while (row.step())
        tickets.push_back(row.json(0));
    return tickets;
}

std::optional<Json> DemoState::ticket(const Json& id)
{
    // A null id finds nothing; any other id is looked up by its idText form.
    if (id.is_null())
        return std::nullopt;
    sql::Statement row = db_.prepare("SELECT record FROM tickets WHERE id = ?1", {idText(id)});
    if (!row.step())
        return std::nullopt;
    return row.json(0);
}

void DemoState::addTicket(const Json& ticket)
{
    // The id is stored in its own column for lookups, and the whole record, id included, is stored
    // as JSON text.
    db_.prepare("INSERT INTO tickets (id, record) VALUES (?1, ?2)", {idText(ticket["id"]), ticket.dump()}).run();
}

void DemoState::saveTicket(const Json& ticket)
{
    // The whole record is replaced; an id with no stored ticket changes nothing.
    db_.prepare("UPDATE tickets SET record = ?2 WHERE id = ?1", {idText(ticket["id"]), ticket.dump()}).run();
}

std::optional<Json> DemoState::survey(const std::string& imei)
{
    sql::Statement row = db_.prepare("SELECT record FROM surveys WHERE imei = ?1", {imei});
    // An empty imei never finds a survey.
    if (imei.empty() || !row.step())
        return std::nullopt;
    return row.json(0);
}

void DemoState::saveSurvey(const Json& answers)
{
    // A later save for the same imei replaces the whole stored record.
    db_.prepare("INSERT INTO surveys (imei, record) VALUES (?1, ?2) "
                "ON CONFLICT (imei) DO UPDATE SET record = excluded.record",
           {seedText(answers, "imei"), answers.dump()})
        .run();
}

Json DemoState::messages()
{
    sql::Statement row = db_.prepare("SELECT record FROM messages ORDER BY seq");
    Json messages = Json::array();
    while (row.step())
        messages.push_back(row.json(0));
    return messages;
}

void DemoState::addMessage(const Json& message)
{
    db_.prepare("INSERT INTO messages (record) VALUES (?1)", {message.dump()}).run();
}

void DemoState::logClick(const Json& keyValue, std::int64_t time)
{
    // The value is stored as dumped JSON, so a missing "keyValue" becomes the text "null" and
    // still meets NOT NULL; clicks() parses it back.
    db_.prepare("INSERT INTO clicks (key_value, time) VALUES (?1, ?2)", {keyValue.dump(), time}).run();
}

Json DemoState::clicks()
{
    sql::Statement row = db_.prepare("SELECT key_value, time FROM clicks ORDER BY seq");
    Json clicks = Json::array();
    while (row.step())
        clicks.push_back({{"keyValue", row.json(0)}, {"time", row.value(1)}});
    return clicks;
}

std::map<std::string, int> DemoState::giftsGiven()
{
    sql::Statement row = db_.prepare("SELECT product_id, count FROM gifts_given");
    std::map<std::string, int> given;
    // Product ids are keys in their idText form.
    while (row.step())
        given[row.text(0)] = row.value(1).get<int>();
    return given;
}

void DemoState::countGift(const Json& productId)
{
    // A product's first gift inserts the count 1, and each later gift adds 1.
    db_.prepare("INSERT INTO gifts_given (product_id, count) VALUES (?1, 1) "
                "ON CONFLICT (product_id) DO UPDATE SET count = count + 1",
           {idText(productId)})
        .run();
}

std::int64_t DemoState::nextId()
{
    // RETURNING value - 1 gives the value before the increment: the schema starts the counter at
    // 1000, so the first call returns 1000 and leaves 1001. Tickets and messages both draw ids
    // from this one counter.
    sql::Statement row = db_.prepare("UPDATE counters SET value = value + 1 WHERE name = 'record' RETURNING value - 1");
    if (!row.step())
        throw std::runtime_error("demo state: the record counter is missing");
    std::int64_t id = row.value(0).get<std::int64_t>();
    row.run();
    return id;
}

}  // namespace demo
