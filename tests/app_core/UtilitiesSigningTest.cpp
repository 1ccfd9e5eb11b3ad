// MD5 digests, the network type and the signed query strings, with signing constants from
// a settings file of the test.
#include "src/core/Keys.h"
#include "src/core/Utilities.h"

#include "platform/foundation/NSUserDefaults.h"
#include "platform/services/Reachability.h"
#include "platform/services/ServiceSettings.h"
#include "src/core/KeychainContext.h"
#include "src/core/WyConfig.h"
#include "tests/support/PlatformTest.h"

#include <fstream>

namespace {

class UtilitiesSigningTest : public PlatformTest {
protected:
    // Defaults and the keychain context are reset so that stamps and the UUID start fresh, and the
    // signing constants come from a settings file written here.
    void SetUp() override
    {
        PlatformTest::SetUp();
        NSUserDefaults::resetStandardUserDefaults();
        KeychainContext::clearResource();
        std::string path = home.path() + "/services.json";
        std::ofstream(path) << R"({"signingAppKey": "12345", "signingText": "abcdefghi", "signingPlatform": "iphone",
                                  "networkProbeHost": "probe.example", "networkTypeProbeHost": "type.example"})";
        ASSERT_TRUE(ServiceSettings::load(path));
        Reachability::setNetworkStatus(ReachableViaWiFi);
    }
    void TearDown() override
    {
        // Reloads the default settings so that later tests do not sign with this test's constants.
        ServiceSettings::load(ServiceSettings::defaultPath());
        Reachability::setNetworkStatus(ReachableViaWiFi);
        KeychainContext::clearResource();
        PlatformTest::TearDown();
    }
    // Returns the value that is sent as imei and as deviceid.
    std::string uuid() { return KeychainContext::sharedKeychainContext()->getUUID(); }
};

TEST(UtilitiesMD5, StandardDigestInBothCases)
{
    // md5Lowercase gives lower-case hex, and md5 gives the same digest in upper case.
    EXPECT_EQ(Utilities::md5Lowercase(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Utilities::md5Lowercase("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Utilities::md5("abc"), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(Utilities::md5(std::string("abc\0def", 7)), Utilities::md5("abc"));  // up to the first zero byte
}

TEST_F(UtilitiesSigningTest, NetworkTypeFromTheProbe)
{
    EXPECT_EQ(Utilities::returnNetWork(), "WiFi");
    EXPECT_TRUE(Utilities::checkNetWork());
    Reachability::setNetworkStatus(ReachableViaWWAN);
    // WWAN reads as "2G/3G", and no network reads as an empty string with checkNetWork false.
    EXPECT_EQ(Utilities::returnNetWork(), "2G/3G");
    Reachability::setNetworkStatus(NotReachable);
    EXPECT_EQ(Utilities::returnNetWork(), "");
    EXPECT_FALSE(Utilities::checkNetWork());
}

TEST_F(UtilitiesSigningTest, SafeRequest2SignsTheComputedStamp)
{
    NSUserDefaults::standardUserDefaults().setObject("100", DefaultsKey::cstamp);
    NSUserDefaults::standardUserDefaults().setObject("40", DefaultsKey::clientstamp);
    // cstamp = 1000 + 100 − 40 = 1060. The signed text joins platform, app key, signing text,
    // cstamp and the passed time: iphone, 12345, abcdefghi, 1060, 1000.
    std::string sign = Utilities::md5("iphone12345abcdefghi10601000");
    EXPECT_EQ(Utilities::safeRequest2("1000"),
        "auth=yes&appKey=12345&cstamp=1060&sign=" + sign +
            "&internet=WiFi&sys_version=8.4&screen=750*1334&model=iPhone&imei=" + uuid());
}

TEST_F(UtilitiesSigningTest, SafeRequest2LosesLowDigitsInA32BitFloatAndCarriesJxs)
{
    // The run loop's fixed clock in seconds as the time stamp.
    std::string t = std::to_string(static_cast<long long>(NSDate::date().timeIntervalSince1970()));
    // 1800000000 = 128 × 14062500, a multiple of the 32-bit float spacing at that size, so it
    // passes through unchanged.
    ASSERT_EQ(t, "1800000000");
    // A jxs value adds &jxs=J7 just before imei.
    WyConfig::currentConfig().setJxs(std::string("J7"));
    // With no stamps stored, cstamp equals the passed time, so that time appears twice in the
    // signed text.
    std::string sign = Utilities::md5("iphone12345abcdefghi1800000000" + t);
    EXPECT_EQ(Utilities::safeRequest2(t),
        "auth=yes&appKey=12345&cstamp=1800000000&sign=" + sign +
            "&internet=WiFi&sys_version=8.4&screen=750*1334&model=iPhone&jxs=J7"
            "&imei=" +
            uuid());
    std::string odd = "16777217";  // 2^24 + 1 reads as 2^24
    EXPECT_NE(Utilities::safeRequest2(odd).find("&cstamp=16777216&"), std::string::npos);
}

TEST_F(UtilitiesSigningTest, SafeRequestSignsTheJsonParamPart)
{
    std::string id = uuid();
    NSData body = platform::dataFromString("a=1&jsonParam={\"k\":\"v\"}&b=2");
    std::string withParam = platform::stringFromData(Utilities::safeRequest(body));
    // With jsonParam present, md5sign covers the app key, the signing text, the UUID and
    // everything after "jsonParam=" to the end of the body, here {"k":"v"}&b=2. The output ends
    // with deviceid and a trailing &.
    EXPECT_EQ(withParam,
        "auth=yes&appKey=12345&md5sign=" + Utilities::md5("12345abcdefghi" + id + "{\"k\":\"v\"}&b=2") +
            "&internet=WiFi&sys_version=8.4&screen=750*1334&model=iPhone&imei=" + id + "&deviceid=" + id + "&");

    std::string plain = platform::stringFromData(Utilities::safeRequest(platform::dataFromString("a=1")));
    // Without jsonParam, only the app key, the signing text and the UUID are signed.
    EXPECT_NE(plain.find("&md5sign=" + Utilities::md5("12345abcdefghi" + id) + "&"), std::string::npos);
}

TEST(UtilitiesUrlParameter, FirstOccurrenceDecoded)
{
    // The parameter name is searched as plain text, with or without the "=".
    std::string url = "http://x.example/p?pid=7&id=9&name=%E4%B8%AD%20a";
    EXPECT_EQ(Utilities::getParamValueFromUrl(url, "id"), "7");  // found inside "pid"
    EXPECT_EQ(Utilities::getParamValueFromUrl(url, "id="), "7");
    // Percent escapes are decoded as UTF-8 bytes, and %20 becomes a space.
    EXPECT_EQ(Utilities::getParamValueFromUrl(url, "name"), "中 a");
    // A name absent from the URL gives an empty optional.
    EXPECT_FALSE(Utilities::getParamValueFromUrl(url, "missing"));
}

}  // namespace
