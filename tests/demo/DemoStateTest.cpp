// The demo's state file: what one run did, the next run on the same file still knows;
// registrations of one name at once make one account, also from two servers on one
// file; passwords are kept only as salted hashes.
#include "demo/DemoServer.h"
#include "tests/demo/DemoSamples.h"
#include "tests/demo/ProtocolClient.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>

namespace {

// Every start() builds a new in-process server on the same stateFile. Calling it in turn simulates
// successive runs, and holding two results at once gives two servers sharing one file.
class DemoStateFile : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the client closes before its server stops.
    struct Running {
        std::unique_ptr<demo::DemoServer> server;
        std::unique_ptr<ProtocolClient> client;
        // Gives direct access to the server's data, bypassing the protocol, for comparing whole
        // collections.
        demo::DemoApi& api() { return server->api(); }
        ProtocolAnswer post(const std::string& path, const std::optional<Json>& parameters = std::nullopt,
            const std::string& token = "")
        {
            return client->post(path, parameters, token);
        }
    };

    Running start()
    {
        demo::ServerOptions options;
        options.stateFile = stateFile;
        // A fixed clock makes stored times predictable; the ad log record checked later carries
        // exactly 1800000000000.
        options.clock = [] { return std::int64_t{1'800'000'000'000}; };
        // The client is made only after start(), since the server's address is known only once it
        // listens.
        Running running{std::make_unique<demo::DemoServer>(options), nullptr};
        running.server->start();
        running.client = std::make_unique<ProtocolClient>(running.server->address());
        return running;
    }

    std::string fileBytes() const
    {
        std::ifstream in(stateFile, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    unsigned fileMode() const
    {
        struct stat info {};
        // Masks to the permission bits, including setuid, setgid and sticky; a failed stat returns
        // 0, so a missing file fails the 0600 check instead of reading garbage.
        return ::stat(stateFile.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
    }

    // Runs SQL on the state file while no server has it open.
    void runOnFile(const char* script) const
    {
        sqlite3* db = nullptr;
        // READWRITE without CREATE makes a missing file fail here rather than producing an empty
        // database; ASSERT inside a void helper returns only from this helper.
        ASSERT_EQ(sqlite3_open_v2(stateFile.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, script, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
    }

    TempDir folder;
    // The state folder does not exist yet, so start() must create it.
    std::string stateFile = folder.path() + "/state/demo-state.sqlite";  // its folder is made on start
};

// Every registration uses the same telephone, and the device id is left empty unless one is given.
Json registration(const std::string& username, const std::string& password, const std::string& imei = "")
{
    return {{"username", username}, {"password", password}, {"telephone", "13900000000"}, {"newRoles", {"USER"}},
        {"imei", imei}};
}

TEST_F(DemoStateFile, aSecondRunOnTheFileKnowsWhatTheFirstDid)
{
    std::string token;
    Json ticketsBefore;
    {
        Running first = start();
        token = first.post("user/register", registration("newcomer", "pw1234", "device-a")).token.value_or("");
        ASSERT_FALSE(token.empty());
        ASSERT_EQ(first.post("prize/add", Json{{"productId", 1}, {"imei", "device-a"}}, token).json(), kDone);
        // Deletes a ticket of the sample data; its absence after the restart shows the seed is not
        // applied again to an existing file.
        ASSERT_EQ(first.post("prize/delete?id=101").json(), kDone);
        ASSERT_EQ(
            first.post("user/userInfo/save", Json{{"imei", "device-a"}, {"age", "3"}, {"gender", "2"}, {"job", "5"}})
                .json(),
            kDone);
        // The query and the body both give keyValue; the stored record holds 7, the body's value,
        // together with the fixed clock's time.
        ASSERT_EQ(first.post("adLog/add?keyValue=1", Json{{"keyValue", 7}}).json(), kDone);
        ticketsBefore = first.api().prizes();
    }

    Running second = start();
    Json me = second.post("user/me", std::nullopt, token).json();
    EXPECT_EQ(me["username"], "newcomer");
    EXPECT_EQ(me["telephone"], "13900000000");
    EXPECT_TRUE(second.post("login", Json{{"username", "newcomer"}, {"password", "pw1234"}}).token);

    // Every ticket as it was, the seed not laid down again over the deleted one.
    EXPECT_EQ(second.api().prizes(), ticketsBefore);
    // Status 0 keeps only the user's usable tickets; the single one left is the ticket prize/add
    // gave for product 1.
    Json usable = second.post("user/prizes?page=1&page.size=100&search_EQ_status=0", std::nullopt, token).json();
    ASSERT_EQ(usable["content"].size(), 1u);
    EXPECT_EQ(usable["content"][0]["productId"], 1);

    Json products = second.post("product/list?search_EQ_id=1").json()["content"];
    ASSERT_EQ(products.size(), 1u);
    // The product's remaining count, as the first run's prize/add left it, must survive the
    // restart.
    EXPECT_EQ(products[0]["surplusNumber"], 19);
    EXPECT_EQ(second.post("user/userInfo?imei=device-a").json()["age"], "3");
    EXPECT_EQ(second.api().adLogs(), Json::parse(R"([{"keyValue": 7, "time": 1800000000000}])"));
    // The message recorded when the ticket was given must also survive the restart.
    Json messages = second.post("user/userMessage?search_EQ_imei=device-a&search_LIKE_filter=呼和浩特").json();
    EXPECT_EQ(messages["content"][0]["message"], "您获得了礼品券：竹纤维毛巾");
}

TEST_F(DemoStateFile, registeringOneNameAtOnceMakesOneAccountEvenFromTwoServers)
{
    Running a = start();
    Running b = start();  // a second connection to the same file
    constexpr int kRacers = 8;
    std::vector<ProtocolAnswer> answers(kRacers);
    std::vector<std::thread> racers;
    for (int i = 0; i < kRacers; ++i)
        racers.emplace_back([&, i] {
            ProtocolClient client((i % 2 ? a : b).server->address());
            // Each racer has its own password, so a login with the winner's password shows whose
            // registration was kept.
            answers[i] = client.post("user/register", registration("racer", "pw-" + std::to_string(i)));
        });
    for (std::thread& racer : racers)
        racer.join();

    int winner = -1;
    for (int i = 0; i < kRacers; ++i) {
        SCOPED_TRACE(i);
        // Losers are not errors at the HTTP level; they get status 200 with a message body instead
        // of a token.
        ASSERT_EQ(answers[i].status, 200);
        if (answers[i].token) {
            EXPECT_EQ(winner, -1) << "two registrations succeeded";
            winner = i;
        } else {
            EXPECT_EQ(answers[i].json(), Json({{"message", "用户名已存在"}}));
        }
    }
    ASSERT_NE(winner, -1);
    // Counted through a's view of the shared file: exactly one account named racer.
    Json users = a.api().users();
    EXPECT_EQ(std::count_if(users.begin(), users.end(), [](const Json& u) { return u["username"] == "racer"; }), 1);
    // The winner's token and password hold on either server.
    EXPECT_EQ(b.post("user/me", std::nullopt, *answers[winner].token).json()["username"], "racer");
    // Only the winner's password may log in, and the login must work on both servers.
    Json logIn = {{"username", "racer"}, {"password", "pw-" + std::to_string(winner)}};
    EXPECT_TRUE(a.post("login", logIn).token);
    EXPECT_TRUE(b.post("login", logIn).token);
}

TEST_F(DemoStateFile, passwordsAreKeptOnlyAsSaltedHashes)
{
    // Lists the demo account's old and new passwords and the password the two twins share; none
    // may appear anywhere in the file's raw bytes.
    std::vector<std::string> clearPasswords = {"123456", "alice2015", "same-secret", "changed-secret"};
    {
        Running running = start();
        ASSERT_TRUE(running.post("user/register", registration("twin1", "same-secret")).token);
        ASSERT_TRUE(running.post("user/register", registration("twin2", "same-secret")).token);
        std::string token =
            running.post("login", Json{{"username", "demo"}, {"password", "123456"}}).token.value_or("");
        // The token from the login above authorises the change, and the login on the next line
        // proves the new password is stored.
        ASSERT_EQ(running.post("user/changePassword", Json{{"newPassword", "changed-secret"}}, token).json(), kDone);
        EXPECT_TRUE(running.post("login", Json{{"username", "demo"}, {"password", "changed-secret"}}).token);
    }
    std::string bytes = fileBytes();
    ASSERT_FALSE(bytes.empty());
    for (const std::string& password : clearPasswords)
        EXPECT_EQ(bytes.find(password), std::string::npos) << password << " is in the file";

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(stateFile.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* hashes = nullptr;
    // Two accounts with one password: distinct salts must lead to distinct hashes, so both counts
    // are 2.
    ASSERT_EQ(sqlite3_prepare_v2(db,
                  "SELECT count(DISTINCT password_hash), count(DISTINCT password_salt) FROM users "
                  "WHERE username IN ('twin1', 'twin2')",
                  -1, &hashes, nullptr),
        SQLITE_OK);
    ASSERT_EQ(sqlite3_step(hashes), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(hashes, 0), 2) << "one password, two salts: two hashes";
    EXPECT_EQ(sqlite3_column_int(hashes, 1), 2);
    sqlite3_finalize(hashes);
    sqlite3_close(db);
}

// A copy of the state file lets no one in: it is its owner's only and holds no token a
// request could carry, only each token's hash.
TEST_F(DemoStateFile, tokensAreKeptOnlyAsHashesInAnOwnerOnlyFile)
{
    std::vector<std::string> tokens;
    {
        Running running = start();
        tokens.push_back(running.post("user/register", registration("keeper", "pw1234")).token.value_or(""));
        tokens.push_back(running.post("login", Json{{"username", "demo"}, {"password", "123456"}}).token.value_or(""));
    }
    // Read after the server has closed, so this is the mode the server left the file in.
    EXPECT_EQ(fileMode(), 0600u);
    std::string bytes = fileBytes();
    ASSERT_FALSE(bytes.empty());
    for (const std::string& token : tokens) {
        ASSERT_EQ(token.size(), 32u) << "128 random bits in hexadecimal";
        EXPECT_EQ(bytes.find(token), std::string::npos) << token << " is in the file";
    }

    // A new run still accepts both tokens, so each presented token is checked against a stored
    // hash rather than against memory of the first run.
    Running second = start();
    EXPECT_EQ(second.post("user/me", std::nullopt, tokens[0]).json()["username"], "keeper");
    EXPECT_EQ(second.post("user/me", std::nullopt, tokens[1]).json()["username"], "demo");
}

// A state file of the earlier layout (world-readable, tokens in the clear) is closed to
// others and its tokens are revoked: whoever read it may have kept them. Everything else
// in it stays.
TEST_F(DemoStateFile, anEarlierFileLosesItsClearTokensAndBecomesOwnerOnly)
{
    const std::string leaked = "0123456789abcdef0123456789abcdef";
    // The returned Running is a temporary destroyed at the end of the statement; this creates the
    // file and closes it before runOnFile edits it.
    start();  // makes the file
    // Rebuilds the tokens table in the earlier layout, with the token text as its key, stores the
    // clear token for the demo account, and sets user_version to 1 so the file reads as that
    // layout.
    runOnFile("DROP TABLE tokens;"
              "CREATE TABLE tokens (token TEXT PRIMARY KEY, user_id INTEGER NOT NULL REFERENCES users(id),"
              "  issued INTEGER NOT NULL);"
              "INSERT INTO tokens SELECT '0123456789abcdef0123456789abcdef', id, 1 FROM users WHERE username = 'demo';"
              "PRAGMA user_version = 1;");
    // World-readable, as files of the earlier layout were.
    ASSERT_EQ(::chmod(stateFile.c_str(), 0644), 0);
    ASSERT_NE(fileBytes().find(leaked), std::string::npos) << "the fixture's file holds the clear token";

    {
        Running running = start();
        // value() with a default copes with an answer that has no username field; the leaked token
        // must not log in as demo.
        EXPECT_NE(running.post("user/me", std::nullopt, leaked).json().value("username", ""), "demo");
        // Revoking tokens leaves the account and its password working.
        EXPECT_TRUE(running.post("login", Json{{"username", "demo"}, {"password", "123456"}}).token);
    }
    EXPECT_EQ(fileMode(), 0600u);
    EXPECT_EQ(fileBytes().find(leaked), std::string::npos) << "the revoked token's text stays in the file";
}

}  // namespace
