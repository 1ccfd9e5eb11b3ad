/*
 * Tests SecretStore, which keeps secrets in the keychain while NSUserDefaults may still hold a
 * clear value written earlier. Each keychain item is found by the service name
 * SecretStore::service derives from a key, and it records the key itself as its account. read
 * prefers the clear defaults value, moves it into the keychain and deletes it from defaults; write
 * stores a text or, for nullopt, deletes the item; migrate moves only texts. The fixture helpers
 * read a keychain item directly and make the keychain unable to store anything.
 */
#include "src/core/SecretStore.h"
#include "src/core/Keys.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/NSData.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/services/Keychain.h"
#include "tests/support/PlatformTest.h"

#include <filesystem>
#include <fstream>

namespace {

class SecretStoreTest : public PlatformTest {
protected:
    static NSUserDefaults& defaults() { return NSUserDefaults::standardUserDefaults(); }
    static std::optional<std::string> inKeychain(const std::string& key)
    {
        // Reads the item behind the store's back and decodes its data as text, so tests can check
        // what actually landed in the keychain.
        auto item = Keychain::item(SecretStore::service(key));
        return item ? std::optional(platform::stringFromData(item->data)) : std::nullopt;
    }
    // A file where the keychain's folder belongs: the keychain can store nothing.
    static void breakKeychain()
    {
        std::filesystem::path folder = std::filesystem::path(Keychain::path()).parent_path();
        // The folder is removed first, its parent is recreated, and then a file is written under
        // the folder's own name, so the keychain cannot create its folder.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder.parent_path());
        std::ofstream(folder) << "in the way";
    }
};

TEST_F(SecretStoreTest, KeepsNilAndTheEmptyTextApart)
{
    // With nothing stored, read gives nullopt.
    EXPECT_EQ(SecretStore::read(defaults(), ConfigKey::token), std::nullopt);

    ASSERT_TRUE(SecretStore::write(defaults(), ConfigKey::token, "abc"));
    EXPECT_EQ(SecretStore::read(defaults(), ConfigKey::token), "abc");
    auto item = Keychain::item(SecretStore::service(ConfigKey::token));
    ASSERT_TRUE(item.has_value());
    EXPECT_EQ(item->account, ConfigKey::token);

    // The empty text is stored as an item and reads back as "", distinct from nullopt.
    ASSERT_TRUE(SecretStore::write(defaults(), ConfigKey::token, ""));
    EXPECT_EQ(SecretStore::read(defaults(), ConfigKey::token), "");

    // Writing nullopt deletes the item, so the key reads as nothing again.
    ASSERT_TRUE(SecretStore::write(defaults(), ConfigKey::token, std::nullopt));
    EXPECT_EQ(SecretStore::read(defaults(), ConfigKey::token), std::nullopt);
    EXPECT_FALSE(Keychain::item(SecretStore::service(ConfigKey::token)).has_value());
    EXPECT_TRUE(SecretStore::write(defaults(), ConfigKey::token, std::nullopt));  // removing nothing is no failure

    // Each key has its own service name, so secrets under different keys do not overwrite one
    // another.
    EXPECT_NE(SecretStore::service(ConfigKey::token), SecretStore::service(ConfigKey::phonePwd));
}

TEST_F(SecretStoreTest, AClearValueMovesIntoTheKeychainWhenRead)
{
    struct Case {
        Json clear;
        std::string text;
    };
    // A number left in defaults is accepted: 42 reads and is stored as the text "42".
    const Case cases[] = {{"clear-secret", "clear-secret"}, {"", ""}, {42, "42"}, {"呼和浩特", "呼和浩特"}};
    for (const Case& c : cases) {
        SecretStore::write(defaults(), ConfigKey::token, "older");
        // Defaults now holds a newer value than the keychain's "older". read must return the
        // defaults value, remove it from defaults, and replace the keychain item with it.
        defaults().setObject(c.clear, ConfigKey::token);  // written around the store: the latest value

        EXPECT_EQ(SecretStore::read(defaults(), ConfigKey::token), c.text) << c.clear;
        EXPECT_TRUE(defaults().objectForKey(ConfigKey::token).is_null()) << c.clear;
        EXPECT_EQ(inKeychain(ConfigKey::token), c.text) << c.clear;
    }
}

TEST_F(SecretStoreTest, MigrateMovesOnlyTexts)
{
    // migrate returns false when defaults holds nothing under the key.
    EXPECT_FALSE(SecretStore::migrate(defaults(), ConfigKey::phonePwd));  // nothing there

    defaults().setObject("pwd-1", ConfigKey::phonePwd);
    EXPECT_TRUE(SecretStore::migrate(defaults(), ConfigKey::phonePwd));
    EXPECT_TRUE(defaults().objectForKey(ConfigKey::phonePwd).is_null());
    EXPECT_EQ(inKeychain(ConfigKey::phonePwd), "pwd-1");

    // A list is no secret text: it is left alone and the keychain's value answers.
    defaults().setObject(Json::array({"a"}), ConfigKey::phonePwd);
    // A non-text value is not moved: migrate returns false and the array stays in defaults, while
    // read answers from the keychain.
    EXPECT_FALSE(SecretStore::migrate(defaults(), ConfigKey::phonePwd));
    EXPECT_EQ(SecretStore::read(defaults(), ConfigKey::phonePwd), "pwd-1");
    EXPECT_EQ(defaults().objectForKey(ConfigKey::phonePwd), Json::array({"a"}));
}

TEST_F(SecretStoreTest, AKeychainThatCannotStoreLosesNothingAndLeaksNothing)
{
    breakKeychain();
    platform::LogCapture log;

    // A clear value that cannot move stays where it is and still answers.
    defaults().setObject("left-by-earlier-version", ConfigKey::token);
    // When the keychain cannot store, the clear value is neither lost nor removed, and read still
    // returns it.
    EXPECT_EQ(SecretStore::read(defaults(), ConfigKey::token), "left-by-earlier-version");
    EXPECT_EQ(defaults().objectForKey(ConfigKey::token), "left-by-earlier-version");

    // A new secret is refused rather than written in the clear.
    EXPECT_FALSE(SecretStore::write(defaults(), DefaultsKey::weiboToken, "new-weibo-secret"));
    EXPECT_TRUE(defaults().objectForKey(DefaultsKey::weiboToken).is_null());
    EXPECT_EQ(SecretStore::read(defaults(), DefaultsKey::weiboToken), std::nullopt);

    // The failure is logged, but neither secret value appears in the log.
    EXPECT_TRUE(log.contains("cannot"));
    EXPECT_FALSE(log.contains("left-by-earlier-version"));
    EXPECT_FALSE(log.contains("new-weibo-secret"));
}

}  // namespace
