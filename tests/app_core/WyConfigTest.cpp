#include "src/core/WyConfig.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/NSData.h"
#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/NSUserDefaults.h"
#include "platform/services/Keychain.h"
#include "tests/support/CheckDeath.h"
#include "tests/support/PlatformTest.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

class WyConfigTest : public PlatformTest {
protected:
    static WyConfig& config() { return WyConfig::currentConfig(); }
    static NSUserDefaults& defaults() { return NSUserDefaults::standardUserDefaults(); }

    // Writes what is pending and reads the defaults afresh, as a new launch does.
    void restartDefaults()
    {
        runUntilIdle();  // the defaults' own save timer writes the file
        NSUserDefaults::resetStandardUserDefaults();
    }

    // The bytes of the user-defaults file as they are on disk once pending changes are written.
    std::string defaultsFile()
    {
        runUntilIdle();
        std::ifstream file(defaults().path(), std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }
};

// The secrets, each with a text found nowhere else.
const std::pair<const char*, const char*> kSecrets[] = {{ConfigKey::token, "backend-token-7f3a"},
    {ConfigKey::phonePwd, "typed-password-91c2"}, {DefaultsKey::weiboToken, "weibo-token-5d8e"}};

TEST_F(WyConfigTest, SetterNamesGiveTheirKeys)
{
    struct Case {
        const char* setter;
        std::optional<std::string> key;
    };
    const Case cases[] = {
        {"setCityId:", "cityId"},
        {"setJSESSIONID:", "jSESSIONID"},
        {"setIs4G", "is4G"},
        {"setX:", "x"},
        {"set:", std::nullopt},
        {"set", std::nullopt},
        {"cityId", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WyConfig::keyForSetter(c.setter), c.key) << c.setter;
}

TEST_F(WyConfigTest, AccessorsMeetAtTheKeyNamedAfterTheProperty)
{
    config().setCityId("12");
    EXPECT_EQ(config().cityId(), "12");
    EXPECT_EQ(defaults().objectForKey("cityId"), "12");

    config().setJSESSIONID("abc");
    EXPECT_EQ(defaults().objectForKey("jSESSIONID"), "abc");
    EXPECT_EQ(config().jSESSIONID(), "abc");

    config().setIsLogin(true);
    EXPECT_EQ(defaults().objectForKey("isLogin"), true);
    config().setIsLogin(std::nullopt);
    EXPECT_TRUE(defaults().objectForKey("isLogin").is_null());
    EXPECT_EQ(config().isLogin(), std::nullopt);

    // A value written around the accessors is seen at once; a number reads as its text.
    defaults().setObject(42, ConfigKey::userName);
    EXPECT_EQ(config().userName(), "42");
    defaults().setObject("YES", ConfigKey::isLocked);
    EXPECT_EQ(config().isLocked(), true);
}

TEST_F(WyConfigTest, GenericAccessorsReadAnyKeyAndRefuseWhatIsNoSetter)
{
    defaults().setObject("plain", "notAProperty");
    EXPECT_EQ(config().valueForKey("notAProperty"), "plain");
    EXPECT_TRUE(config().valueForKey("neverWritten").is_null());

    platform::LogCapture log;
    EXPECT_FALSE(config().setValue("cityId", "9"));
    EXPECT_TRUE(log.contains("no setter"));
    EXPECT_TRUE(defaults().objectForKey("cityId").is_null());

    EXPECT_TRUE(config().setValue("setSomethingNew:", 5));
    EXPECT_EQ(config().valueForKey("somethingNew"), 5);
    EXPECT_TRUE(config().setValue("setSomethingNew:", nullptr));
    EXPECT_TRUE(defaults().objectForKey("somethingNew").is_null());
}

TEST_F(WyConfigTest, ArraysAreStoredAsKeyedArchivesAndReadBackEqual)
{
    const Json list = Json::array({"a", 1, Json{{"k", "呼和浩特"}}, Json::array()});
    ASSERT_TRUE(config().setValue("setShareMessedId:", list));

    std::optional<NSData> stored = defaults().dataForKey(ConfigKey::shareMessedId);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(NSKeyedUnarchiver::unarchiveObjectWithData(*stored), list);
    EXPECT_EQ(config().valueForKey(ConfigKey::shareMessedId), list);

    restartDefaults();
    EXPECT_EQ(config().valueForKey(ConfigKey::shareMessedId), list);

    // Bytes that are no archive read as nil, not as garbage.
    defaults().setObject(platform::jsonFromData(platform::dataFromString("not an archive")), ConfigKey::shareMessedId);
    EXPECT_TRUE(config().valueForKey(ConfigKey::shareMessedId).is_null());
}

TEST_F(WyConfigTest, PropertiesSurviveARestartOfTheUserDefaults)
{
    config().setToken("token-1");
    config().setIsLogin(true);
    config().setCityName("包头");
    config().setResultCode(-3);
    restartDefaults();

    EXPECT_EQ(config().token(), "token-1");
    EXPECT_EQ(config().isLogin(), true);
    EXPECT_EQ(config().cityName(), "包头");
    EXPECT_EQ(config().resultCode(), -3);
    // The volatile fallbacks are registered again for the new defaults object.
    EXPECT_EQ(defaults().objectForKey("dCityId"), "1");
}

TEST_F(WyConfigTest, ReseLogsOutAndReturnsToTheDefaultCity)
{
    for (const std::string& property : WyConfig::propertyNames())
        defaults().setObject("set", property);
    config().setIsNeedShare(3);

    config().rese();

    EXPECT_EQ(config().cityId(), "1");
    EXPECT_EQ(config().cityName(), "呼和浩特");
    EXPECT_EQ(config().token(), "");  // empty, not nil: the request header is still sent
    EXPECT_EQ(config().isLogin(), std::nullopt);
    EXPECT_EQ(config().userName(), std::nullopt);
    EXPECT_EQ(config().isNeedShare(), 0);
    for (const std::string& property : WyConfig::propertyNames()) {
        if (property != ConfigKey::cityId && property != ConfigKey::cityName && property != ConfigKey::token) {
            EXPECT_TRUE(defaults().objectForKey(property).is_null()) << property;
        }
    }
}

TEST_F(WyConfigTest, RegisteredFallbacksStayApartFromTheProperties)
{
    ASSERT_EQ(WyConfig::propertyNames().size(), 49u);
    EXPECT_EQ(WyConfig::registeredDefaultKey("jSESSIONID"), "dJSESSIONID");
    config().rese();
    config().setCityId(std::nullopt);

    struct Case {
        const char* key;
        Json value;
    };
    const Case cases[] = {
        {"dCityId", "1"},
        {"dCityName", "呼和浩特"},
        {"dJSESSIONID", "1"},
        {"dIsLight", true},
        {"dIsLogin", false},
        {"dHasSendSMS", false},
        {"dToken", ""},
        {"dUserCounty", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(defaults().objectForKey(c.key), c.value) << c.key;
    EXPECT_EQ(config().cityId(), std::nullopt);  // the fallback never reaches the getter
    EXPECT_EQ(config().isLight(), std::nullopt);
}

TEST_F(WyConfigTest, SecretsNeverReachTheUserDefaultsFile)
{
    config().setCityName("包头");  // something for the file to hold
    config().setToken(kSecrets[0].second);
    config().setPhonePwd(kSecrets[1].second);
    config().setWeiboToken(kSecrets[2].second);
    restartDefaults();

    const std::string file = defaultsFile();
    ASSERT_NE(file.find("cityName"), std::string::npos);
    for (const auto& [key, secret] : kSecrets) {
        EXPECT_EQ(file.find(secret), std::string::npos) << key;
        EXPECT_TRUE(defaults().objectForKey(key).is_null()) << key;
        EXPECT_EQ(config().valueForKey(key), secret) << key;  // survived the restart
    }
    EXPECT_EQ(config().token(), kSecrets[0].second);
    EXPECT_EQ(config().phonePwd(), kSecrets[1].second);
    EXPECT_EQ(config().weiboToken(), kSecrets[2].second);
    auto mode = std::filesystem::status(Keychain::path()).permissions();
    EXPECT_EQ(
        mode & std::filesystem::perms::all, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    // The generic setter takes the same road; a number is kept as its text, a list refused.
    EXPECT_TRUE(config().setValue("setToken:", "generic-token-22"));
    EXPECT_TRUE(config().setValue("setPhonePwd:", 123456));
    EXPECT_FALSE(config().setValue("setWeiboToken:", Json::array({"x"})));
    EXPECT_EQ(config().token(), "generic-token-22");
    EXPECT_EQ(config().phonePwd(), "123456");
    EXPECT_EQ(config().weiboToken(), kSecrets[2].second);
    const std::string after = defaultsFile();
    EXPECT_EQ(after.find("generic-token-22"), std::string::npos);
    EXPECT_EQ(after.find("123456"), std::string::npos);
}

TEST_F(WyConfigTest, ReseEmptiesTheTokenClearsThePasswordAndKeepsTheWeiboToken)
{
    config().setToken("t");
    config().setPhonePwd("p");
    config().setWeiboToken("w");

    config().rese();
    restartDefaults();

    EXPECT_EQ(config().token(), "");  // the empty text, not nil
    EXPECT_EQ(config().phonePwd(), std::nullopt);
    EXPECT_EQ(config().weiboToken(), "w");  // log-out and Weibo shares still need it
    config().setToken(std::nullopt);
    EXPECT_EQ(config().token(), std::nullopt);
}

TEST_F(WyConfigTest, SecretsLeftInTheClearByAnEarlierVersionMoveToTheKeychain)
{
    // What an earlier version wrote: the secrets in the clear among the other values.
    for (const auto& [key, secret] : kSecrets)
        defaults().setObject(secret, key);
    defaults().setObject("12", ConfigKey::cityId);
    restartDefaults();
    ASSERT_NE(defaultsFile().find(kSecrets[1].second), std::string::npos);

    // The first use in the new run moves every one, also phonePwd, which nothing reads.
    EXPECT_EQ(config().cityId(), "12");
    const std::string file = defaultsFile();
    for (const auto& [key, secret] : kSecrets) {
        EXPECT_EQ(file.find(secret), std::string::npos) << key;
        EXPECT_EQ(config().valueForKey(key), secret) << key;
    }

    // A clear value written around the accessors later on is the newest: read, it moves.
    defaults().setObject("newer-token", ConfigKey::token);
    EXPECT_EQ(config().token(), "newer-token");
    EXPECT_TRUE(defaults().objectForKey(ConfigKey::token).is_null());
    restartDefaults();
    EXPECT_EQ(config().token(), "newer-token");
}

}  // namespace

namespace {

TEST_F(WyConfigTest, ReadingFromAnotherThreadStopsOnACheck)
{
    MORAVI_EXPECT_CHECK_FAILS(runOffTheMainThread([] { config().token(); }), "main thread only");
}

}  // namespace
