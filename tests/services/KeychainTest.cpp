/*
 * Checks the file-backed keychain kept at Keychain::path under the sandbox library. Each call
 * reads the file afresh. A service holds one item, which a save replaces. The file is the owner's
 * alone and is written through a temporary file. A store that cannot be parsed reads as empty and
 * is deleted, together with any copies an earlier run set aside, and the log says so for each.
 */
#include "platform/services/Keychain.h"
#include "tests/services/ServicesTest.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace {

using KeychainTest = ServicesTest;

// The data holds a zero byte and 0xff, so a round trip shows the store keeps binary data intact.
KeychainItem deviceItem(std::string account)
{
    return {"com.ostrel.moravi", std::move(account), NSData{'s', 0, 'b', 0xff}};
}

TEST_F(KeychainTest, ItemsSurviveAndTheFileIsTheOwnersOnly)
{
    const KeychainItem item = deviceItem("1B4E28BA-2FA1-11D2-883F-0016D3CCA427");
    ASSERT_TRUE(Keychain::save(item));
    // A second service is stored next to the first without disturbing it.
    ASSERT_TRUE(Keychain::save({"other.service", "someone", {0, 1, 2, 255}}));

    // Read back from the file (nothing is cached between calls).
    EXPECT_EQ(Keychain::item("com.ostrel.moravi"), item);
    EXPECT_EQ(Keychain::item("other.service")->data, (NSData{0, 1, 2, 255}));
    // An unknown service gives an empty optional, not an error.
    EXPECT_FALSE(Keychain::item("missing"));

    struct stat info {};
    ASSERT_EQ(::stat(Keychain::path().c_str(), &info), 0);
    // The mode is masked to its permission bits: only the owner may read and write.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // rfind(prefix, 0) == 0 is a starts-with test, which puts the store under Sandbox::library().
    EXPECT_EQ(Keychain::path().rfind(Sandbox::library(), 0), 0u);
    // Written through a temporary file that is gone afterwards.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(std::filesystem::path(Keychain::path()).parent_path()),
                  std::filesystem::directory_iterator{}),
        1);
}

TEST_F(KeychainTest, SavingAServiceAgainReplacesItsItem)
{
    ASSERT_TRUE(Keychain::save(deviceItem("")));
    // Saving the same service with another account replaces the item, so one item remains.
    ASSERT_TRUE(Keychain::save(deviceItem("NEW-ID")));
    auto items = Keychain::items();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].account, "NEW-ID");

    EXPECT_TRUE(Keychain::remove("com.ostrel.moravi"));
    // Removing a service that is already gone returns false.
    EXPECT_FALSE(Keychain::remove("com.ostrel.moravi"));
    EXPECT_TRUE(Keychain::items().empty());
    // A save with an empty service is refused.
    EXPECT_FALSE(Keychain::save({"", "a", {}}));
}

TEST_F(KeychainTest, AnUnreadableStoreIsTakenAsEmptyAndReplacedOnTheNextSave)
{
    std::filesystem::create_directories(std::filesystem::path(Keychain::path()).parent_path());
    // Plain text that is not a property list.
    std::ofstream(Keychain::path()) << "not a property list";
    // An unparsable store reads as empty instead of failing.
    EXPECT_TRUE(Keychain::items().empty());
    EXPECT_FALSE(Keychain::item("com.ostrel.moravi"));

    // The next save replaces the broken file with a working store.
    ASSERT_TRUE(Keychain::save(deviceItem("ID")));
    EXPECT_EQ(Keychain::item("com.ostrel.moravi")->account, "ID");
}

}  // namespace

// A store that cannot be read is removed, not set aside: its secrets would stay in the
// home, readable by anyone who finds the file, long after the keychain started afresh.
TEST_F(KeychainTest, AnUnreadableStoreGoesWithItsSecretsAndTheLogSaysSo)
{
    // This folder holds the store and any copies set aside next to it.
    const std::filesystem::path folder = std::filesystem::path(Keychain::path()).parent_path();
    std::filesystem::create_directories(folder);
    const std::string secret = "token tok-5f1c9a-secret phonePwd pw-73e2";
    // The content opens with a binary property-list header but is cut short, so it cannot be
    // parsed, and it carries the secret text.
    ASSERT_TRUE(
        platform::writeDataToFile(platform::dataFromString("bplist00 cut short " + secret), Keychain::path(), false));
    // What an earlier run set aside the same way.
    for (const char* aside : {".corrupt", ".corrupt-2"})
        ASSERT_TRUE(platform::writeDataToFile(platform::dataFromString(secret), Keychain::path() + aside, false));

    platform::LogCapture log;
    EXPECT_FALSE(Keychain::item("com.ostrel.moravi").has_value());
    // One read deletes the broken store and both .corrupt copies, which leaves the folder empty.
    EXPECT_TRUE(std::filesystem::is_empty(folder)) << "no unreadable store is kept";
    const auto lines = log.lines();
    EXPECT_TRUE(std::ranges::any_of(lines, [](const std::string& line) {
        return line.find("keychain: the store cannot be read; removed it") != std::string::npos;
    }));
    // One log line for each set-aside copy removed, which makes two here.
    EXPECT_EQ(
        std::ranges::count_if(lines,
            [](const std::string& line) { return line.find("an earlier run had set aside") != std::string::npos; }),
        2);

    // After the cleanup, saving and reading work as usual.
    ASSERT_TRUE(Keychain::save(deviceItem("account")));
    EXPECT_EQ(Keychain::item("com.ostrel.moravi"), deviceItem("account"));
}
