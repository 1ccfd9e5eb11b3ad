// The demo's data folder: a missing or malformed file stops the start with its name; a
// record the protocol cannot use fails only the request that meets it.
#include "demo/DemoServer.h"
#include "tests/demo/ProtocolClient.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Each test gets its own copy of the default data folder, so it can rewrite files without touching
// the shared data or other tests.
class DemoDataFolder : public ::testing::Test {
protected:
    DemoDataFolder() { fs::copy(demo::defaultDataDir(), folder.path(), fs::copy_options::recursive); }

    void write(const std::string& name, const std::string& text)
    {
        // The temporary stream opens the file anew and replaces whatever it held.
        std::ofstream(fs::path(folder.path()) / name) << text;
    }

    // Gives the text of a `runtime_error` from loading, or an empty string when the folder loads.
    // Other exception types are not caught.
    std::string loadError()
    {
        try {
            demo::loadDemoData(folder.path());
        } catch (const std::runtime_error& error) {
            return error.what();
        }
        return "";
    }

    TempDir folder;
};

TEST_F(DemoDataFolder, aMissingOrMalformedFileIsNamed)
{
    // The untouched copy must load, so every error below comes from the edit just made.
    EXPECT_EQ(loadError(), "");

    write("posters.json", R"({"id": 1})");
    // Valid JSON of the wrong shape gets its own reason, different from the parse failure below.
    EXPECT_NE(loadError().find("posters.json does not hold an array"), std::string::npos);

    write("posters.json", "[{");
    EXPECT_NE(loadError().find("posters.json is not JSON"), std::string::npos);

    fs::remove(fs::path(folder.path()) / "messages.json");
    // `posters.json` is made valid again, so the missing `messages.json` is the only fault left to
    // report.
    write("posters.json", "[]");
    EXPECT_NE(loadError().find("cannot read"), std::string::npos);
    EXPECT_NE(loadError().find("messages.json"), std::string::npos);
}

// Records a new state is seeded with must name their account, ticket or device once.
TEST_F(DemoDataFolder, aSeedRecordWithoutItsKeyStopsTheStartWithItsPlace)
{
    struct Case {
        const char* file;
        const char* records;
        const char* reason;
    };
    // Each case holds the full text of one file. Records are counted from 0, so "record 1" is the
    // second record of the array.
    const Case cases[] = {
        {"users.json", R"([{"username": "a", "password": "1"}, {"password": "2"}])",
            "users.json record 1 has no username"},
        {"users.json", R"([{"username": "a", "password": "1"}, {"username": "a", "password": "2"}])",
            "users.json record 1 repeats the username a"},
        {"prizes.json", R"([{"id": 1}, {"id": "1"}])", "prizes.json record 1 repeats the id 1"},
        {"prizes.json", R"([{"status": 0}])", "prizes.json record 0 has no id"},
        {"userInfos.json", R"([{"imei": null, "age": "2"}])", "userInfos.json record 0 has no imei"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // The file is saved here and written back after the case, so each case starts from the
        // default data with only one file changed.
        std::string original = (std::stringstream() << std::ifstream(fs::path(folder.path()) / c.file).rdbuf()).str();
        write(c.file, c.records);
        demo::ServerOptions options;
        options.dataDir = folder.path();
        try {
            // The bad record must stop the constructor itself, before `start` is ever called.
            demo::DemoServer server(options);
            ADD_FAILURE() << "the server started";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
        }
        write(c.file, original);
    }
}

TEST_F(DemoDataFolder, aRecordOfTheWrongShapeFailsOnlyItsRequest)
{
    Json products = Json::parse(std::ifstream(fs::path(folder.path()) / "products.json"));
    // The data still loads, because this field's type is only met when a request uses the record.
    products[0]["surplusNumber"] = "many";
    write("products.json", products.dump());

    demo::ServerOptions options;
    options.dataDir = folder.path();
    demo::DemoServer server(options);
    server.start();
    ProtocolClient client(server.address());

    ProtocolAnswer grant = client.post("prize/add", Json{{"productId", 1}, {"imei", "d"}});
    // Granting product 1 reads the malformed field and fails with 500. Product 2, granted next, is
    // unaffected and answers as done.
    EXPECT_EQ(grant.status, 500);
    EXPECT_NE(grant.json().value("message", "").find("服务器内部错误"), std::string::npos);
    EXPECT_EQ(client.post("prize/add", Json{{"productId", 2}, {"imei", "d"}}).json(), Json({{"message", ""}}));
}

}  // namespace
