// The built demo server as a program: where it keeps its state by default, and a state
// file it cannot use stops it with exit status 1 and the reason, the file left as it was
// (never a silent fresh start).
#include "demo/DemoState.h"
#include "tests/demo/ServerProcess.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Reads the whole file as raw bytes; if the file cannot be opened, the stream's buffer yields
// nothing and the result is an empty string.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The temporary stream replaces any earlier contents, and it flushes and closes at the end of this
// statement, so the bytes are on disk before the caller goes on.
void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// A state file made by the server itself.
void makeState(const std::string& path)
{
    // Building a DemoState on the path writes a state file from the default sample data; the
    // object is destroyed at once, so the file is closed before a server process opens it.
    demo::DemoState state(path, demo::loadDemoData(demo::defaultDataDir()));
}

// Creates the file if it does not exist and runs every statement of the script in one call, giving
// a real SQLite database that has none of the demo's tables.
void runSql(const std::string& path, const char* sql)
{
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Each test gets its own TempDir, so every state path below is new to the server.
class DemoServerProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An empty program path means the build produced no server binary, so the test is skipped
        // rather than failed.
        if (ServerProcess::program().empty())
            GTEST_SKIP() << "the build made no demo server program";
    }

    TempDir folder;
};

TEST_F(DemoServerProgram, keepsItsStateUnderTheUsersDataFolderByDefault)
{
    // Each case sets the environment the child process sees and names the one path where the state
    // file must appear.
    struct Case {
        const char* what;
        std::map<std::string, std::string> environment;
        std::string expected;
    };
    // XDG_DATA_HOME wins when it is set. When it is empty, the server falls back to HOME plus
    // .local/share; with a folder of /tmp/t, that gives
    // /tmp/t/home/.local/share/moravi/demo-state.sqlite.
    const Case cases[] = {
        {"XDG_DATA_HOME", {{"XDG_DATA_HOME", folder.path() + "/data"}, {"HOME", folder.path() + "/home"}},
            folder.path() + "/data/moravi/demo-state.sqlite"},
        {"HOME without XDG_DATA_HOME", {{"XDG_DATA_HOME", ""}, {"HOME", folder.path() + "/home"}},
            folder.path() + "/home/.local/share/moravi/demo-state.sqlite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ServerProcess server({}, c.environment);
        // The first output line only comes once startup is done, so the state file already exists
        // when stop is called.
        EXPECT_TRUE(server.readLine().starts_with("listening on 127.0.0.1:")) << server.output();
        server.stop();
        // Exit status 0 after stop shows a clean shutdown, which separates these runs from the
        // failing starts in the next test.
        EXPECT_EQ(server.wait(), 0) << server.output();
        EXPECT_TRUE(fs::is_regular_file(c.expected));
    }
}

TEST_F(DemoServerProgram, aStateFileItCannotUseStopsTheStartWithTheReason)
{
    // A regular file used later as a parent folder, so making a folder under it must fail.
    std::string blocker = folder.path() + "/a-file";
    writeFile(blocker, "not a folder");
    struct Case {
        const char* what;
        std::function<std::string()> prepare;  // returns the state path
        std::string reason;
    };
    // Each prepare lambda runs inside the loop, so every case builds its own file under the shared
    // folder before the server starts.
    const std::vector<Case> cases = {
        {"text where the database belongs",
            [&] {
                std::string path = folder.path() + "/text.sqlite";
                // One whole page of text, so SQLite finds no database header and reports its own
                // "file is not a database".
                writeFile(path, std::string(4096, 'x'));
                return path;
            },
            "file is not a database"},
        {"a database of another program",
            [&] {
                std::string path = folder.path() + "/other.sqlite";
                // A valid SQLite file holding a table the demo does not know; the server must
                // refuse it without adding its own tables, which the before/after byte comparison
                // checks.
                runSql(path, "CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('keep me');");
                return path;
            },
            "is not a demo state file"},
        {"a state whose pages were overwritten",
            [&] {
                std::string path = folder.path() + "/damaged.sqlite";
                makeState(path);
                std::string bytes = readFile(path);
                // Keeps the first 4096 bytes, where the database header sits, and overwrites the
                // rest with one constant byte, so the file still opens as SQLite but its content
                // cannot be read.
                std::fill(bytes.begin() + 4096, bytes.end(), '\x5a');
                writeFile(path, bytes);
                return path;
            },
            "damaged"},
        {"a folder that cannot be made", [&] { return blocker + "/state.sqlite"; },
            "cannot make the folder " + blocker},
        {"a folder where the file belongs",
            [&] {
                // A directory where the state file should be, which opening must reject.
                std::string path = folder.path() + "/a-folder.sqlite";
                fs::create_directory(path);
                return path;
            },
            "cannot open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string path = c.prepare();
        // Only a regular file gets a snapshot; a missing path or a folder leaves it empty, and the
        // unchanged check below is skipped.
        std::string before = fs::is_regular_file(path) ? readFile(path) : "";
        // --state points the server at the prepared path instead of its default location.
        ServerProcess server({"--state", path});
        EXPECT_EQ(server.wait(), 1);
        EXPECT_NE(server.output().find("moravi-demo-server: "), std::string::npos) << server.output();
        EXPECT_NE(server.output().find(c.reason), std::string::npos) << server.output();
        // No "listening" line proves the server stopped before it began serving.
        EXPECT_EQ(server.output().find("listening"), std::string::npos) << server.output();
        if (!before.empty()) {
            EXPECT_EQ(readFile(path), before) << "the file was changed";
        }
    }
}

// Permissions do not hold the superuser back, so these cases need an ordinary user.
TEST_F(DemoServerProgram, aStateThatCannotBeWrittenStopsTheStart)
{
    // The superuser ignores the permission bits these cases depend on, so both cases would start
    // normally.
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser writes where permissions say no";
    struct Case {
        const char* what;
        std::string path;
        // This is either the state file itself or its folder, whichever loses write permission.
        std::string readOnly;  // made read-only once the state is there
        std::string reason;
    };
    std::string folderOfFile = folder.path() + "/file";
    std::string readOnlyFolder = folder.path() + "/folder";
    // In the first case the file is read-only and the server's own reason is expected; in the
    // second only the folder is read-only, and the expected reason is SQLite's message.
    const Case cases[] = {
        {"a read-only file", folderOfFile + "/state.sqlite", folderOfFile + "/state.sqlite", "cannot write"},
        {"a read-only folder", readOnlyFolder + "/state.sqlite", readOnlyFolder, "readonly database"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::create_directories(fs::path(c.path).parent_path());
        // The state file is made while everything is still writable, so the server finds a valid
        // file that it cannot write.
        makeState(c.path);
        fs::permissions(c.readOnly, fs::perms::owner_write, fs::perm_options::remove);
        ServerProcess server({"--state", c.path});
        EXPECT_EQ(server.wait(), 1);
        EXPECT_NE(server.output().find(c.path), std::string::npos) << server.output();
        EXPECT_NE(server.output().find(c.reason), std::string::npos) << server.output();
        // Write permission is given back so TempDir can delete the folder and its file when the
        // test ends; EXPECT failures above do not skip this line.
        fs::permissions(c.readOnly, fs::perms::owner_write, fs::perm_options::add);
    }
}

}  // namespace
