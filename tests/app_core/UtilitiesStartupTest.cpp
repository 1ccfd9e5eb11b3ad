// The start-up services of Utilities: paths, the device identifier, the update check and
// the network activity indicator.
#include "src/core/Keys.h"
#include "src/core/Utilities.h"

#include "platform/foundation/NSData.h"
#include "platform/foundation/NSFileManager.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/Sandbox.h"
#include "platform/uikit/UIApplication.h"
#include "src/core/WyConfig.h"
#include "tests/support/PlatformTest.h"

#include <regex>

namespace {

// Each test calls a Utilities start-up service and reads its effects back through the user
// defaults, the file manager or the shared application.
class UtilitiesStartupTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        // Replaces the standard defaults object before each test, so each test reads the defaults
        // afresh rather than through an object an earlier test held.
        NSUserDefaults::resetStandardUserDefaults();
    }
    NSUserDefaults& defaults() { return NSUserDefaults::standardUserDefaults(); }
};

TEST_F(UtilitiesStartupTest, DocumentsPathAppendsTheNameAndDeletePathRemovesOnlyWhatExists)
{
    // documentsPath only joins the sandbox Documents directory and the name with one slash; the
    // file need not exist.
    std::string path = Utilities::documentsPath("pwd.plist");
    EXPECT_EQ(path, Sandbox::documents() + "/pwd.plist");
    // ASSERT, because without a real file the deletion below would prove nothing.
    ASSERT_TRUE(NSFileManager::defaultManager().createFileAtPath(path, platform::dataFromString("x")));
    Utilities::deletePath(path);
    EXPECT_FALSE(NSFileManager::defaultManager().fileExistsAtPath(path));
    Utilities::deletePath(path);  // nothing there: no effect, no failure
}

TEST_F(UtilitiesStartupTest, DeviceUUIDIsFreshUpperCaseAndGrouped)
{
    std::string a = Utilities::getDeviceUUID();
    EXPECT_TRUE(std::regex_match(a, std::regex("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}"))) << a;
    // Two calls give different values, so the identifier is made anew on each call and not kept.
    EXPECT_NE(a, Utilities::getDeviceUUID());
}

TEST_F(UtilitiesStartupTest, UpdateCheckResetsCachesOnceForAVersion)
{
    // Every value seeded here is one the update check is expected to wipe, except uduuid, which it
    // must keep.
    NSFileManager::defaultManager().createFileAtPath(Utilities::documentsPath("pwd.plist"), {});
    defaults().setInteger(3, DefaultsKey::LaunchTimes);
    defaults().setObject("cached", DefaultsKey::t_req_cache);
    defaults().setObject("FAKE-ID", DefaultsKey::uduuid);
    WyConfig::currentConfig().setToken(std::string("secret-token"));
    WyConfig::currentConfig().setCityId(std::string("7"));

    // No BundleVersion is stored yet, so this first call counts as an update.
    Utilities::resetLocalCacheWhenUpdated();

    EXPECT_FALSE(NSFileManager::defaultManager().fileExistsAtPath(Utilities::documentsPath("pwd.plist")));
    EXPECT_TRUE(defaults().objectForKey(DefaultsKey::LaunchTimes).is_null());
    EXPECT_TRUE(defaults().objectForKey(DefaultsKey::t_req_cache).is_null());
    EXPECT_EQ(defaults().objectForKey(DefaultsKey::isUpdate), Json(false));
    // The version written here is what later calls compare against: the same text means no reset.
    EXPECT_EQ(defaults().stringForKey(DefaultsKey::BundleVersion), "1.0");
    EXPECT_EQ(defaults().stringForKey(DefaultsKey::uduuid), "FAKE-ID");  // the identifier survives
    EXPECT_EQ(WyConfig::currentConfig().token(), "");
    EXPECT_EQ(WyConfig::currentConfig().cityId(), "1");

    // Same version: nothing is touched.
    defaults().setInteger(4, DefaultsKey::LaunchTimes);
    // The stored version matches, so LaunchTimes keeps the 4 just written.
    Utilities::resetLocalCacheWhenUpdated();
    EXPECT_EQ(defaults().integerForKey(DefaultsKey::LaunchTimes), 4);

    // Another stored version counts as an update.
    defaults().setObject("0.9", DefaultsKey::BundleVersion);
    // Any stored text other than the current version triggers the reset again and rewrites the
    // version.
    Utilities::resetLocalCacheWhenUpdated();
    EXPECT_TRUE(defaults().objectForKey(DefaultsKey::LaunchTimes).is_null());
    EXPECT_EQ(defaults().stringForKey(DefaultsKey::BundleVersion), "1.0");
}

TEST_F(UtilitiesStartupTest, NetworkActivityIndicatorShowsAndHides)
{
    Utilities::showNetworkActivityIndicator();
    EXPECT_TRUE(UIApplication::sharedApplication()->isNetworkActivityIndicatorVisible());
    Utilities::hideNetworkActivityIndicator();
    EXPECT_FALSE(UIApplication::sharedApplication()->isNetworkActivityIndicatorVisible());
}

// isValidArray accepts only an array with at least one element; null, an object and a text that
// reads like an array are all refused.
TEST(UtilitiesValidArray, OnlyNonEmptyArrays)
{
    EXPECT_TRUE(Utilities::isValidArray(Json::array({1})));
    EXPECT_FALSE(Utilities::isValidArray(Json::array()));
    EXPECT_FALSE(Utilities::isValidArray(Json(nullptr)));
    EXPECT_FALSE(Utilities::isValidArray(Json::object({{"a", 1}})));
    EXPECT_FALSE(Utilities::isValidArray(Json("[1]")));
}

}  // namespace
