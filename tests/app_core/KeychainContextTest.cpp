// The keychain device identifier: made once, then read back, also by a new context.
#include "src/core/KeychainContext.h"

#include "platform/foundation/NSBundle.h"
#include "platform/services/Keychain.h"
#include "tests/support/PlatformTest.h"

#include <regex>

namespace {

class KeychainContextTest : public PlatformTest {
protected:
    // Clearing before and after each test means every test starts with no shared context and
    // leaves none behind.
    void SetUp() override
    {
        PlatformTest::SetUp();
        KeychainContext::clearResource();
    }
    void TearDown() override
    {
        KeychainContext::clearResource();
        PlatformTest::TearDown();
    }
};

TEST_F(KeychainContextTest, IdentifierIsMadeOnceAndSurvivesANewContext)
{
    std::string first = KeychainContext::sharedKeychainContext()->getUUID();
    // The identifier is upper-case hex in 8-4-4-4-12 groups, 36 characters in all. A second call
    // must return the same value.
    EXPECT_TRUE(std::regex_match(first, std::regex("[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}"))) << first;
    EXPECT_EQ(KeychainContext::sharedKeychainContext()->getUUID(), first);

    // The identifier is stored as the account of the keychain item whose service is the bundle
    // identifier.
    auto item = Keychain::item(*NSBundle::mainBundle().bundleIdentifier());
    ASSERT_TRUE(item);
    EXPECT_EQ(item->account, first);

    auto before = KeychainContext::sharedKeychainContext();
    // Dropping the shared context yields a new object, which reads the same identifier back from
    // the keychain.
    KeychainContext::clearResource();
    auto after = KeychainContext::sharedKeychainContext();
    EXPECT_NE(before, after);
    EXPECT_EQ(after->getUUID(), first);
}

TEST_F(KeychainContextTest, AnEmptyAccountGetsANewIdentifierAndTheItemKeepsItsData)
{
    std::string service = *NSBundle::mainBundle().bundleIdentifier();
    // An item with an empty account counts as holding no identifier. A new identifier fills the
    // account, 36 characters (32 hex digits and four dashes), while the item's data is kept.
    ASSERT_TRUE(Keychain::save(KeychainItem{service, "", platform::dataFromString("kept")}));
    std::string made = KeychainContext::sharedKeychainContext()->getUUID();
    EXPECT_EQ(made.size(), 36u);
    auto item = Keychain::item(service);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->account, made);
    EXPECT_EQ(platform::stringFromData(item->data), "kept");
}

TEST_F(KeychainContextTest, GetDeviceUUIDIsFreshEachTime)
{
    KeychainContext context;
    // getDeviceUUID is generated on each call and is not stored.
    EXPECT_NE(context.getDeviceUUID(), context.getDeviceUUID());
}

}  // namespace
