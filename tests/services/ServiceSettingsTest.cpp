/*
 * Checks the settings loader: every bundled credential must match a fixed pattern, values come
 * only from the file last loaded, and a file that cannot be read leaves every setting empty. Any
 * test may load a file of its own, so the fixture reloads the default path in TearDown and later
 * tests see the bundle again.
 */
#include "platform/services/ServiceSettings.h"
#include "tests/support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <regex>

namespace {

// Restores the bundle's settings after a test that reads another file.
class ServiceSettingsTest : public ::testing::Test {
protected:
    void TearDown() override { ServiceSettings::load(ServiceSettings::defaultPath()); }
    std::string write(const std::string& text)
    {
        // Every call writes the same path in the test's temporary directory, so inside a loop each
        // write replaces the text before it.
        std::string path = dir.path() + "/services.json";
        std::ofstream(path) << text;
        return path;
    }
    TempDir dir;
};

TEST_F(ServiceSettingsTest, TheBundlesCredentialsHaveTheServicesForms)
{
    ASSERT_TRUE(ServiceSettings::load(ServiceSettings::defaultPath()));
    const std::pair<const char*, const char*> forms[] = {
        {"mapApiKey", "[0-9a-f]{32}"},
        {"wechatAppId", "wx[0-9a-f]{16}"},
        {"wechatAppSecret", "[0-9a-f]{32}"},
        {"sharePageUrl", "https?://.+"},
        {"weiboAppKey", "[0-9]{10}"},
        {"weiboRedirectUri", "https?://.+"},
        {"weiboApiBase", "https://.+/"},
        {"pushAppKey", "[0-9a-f]{24}"},
        {"qqAppId", "[0-9]{10}"},
        {"signingAppKey", "[0-9]{5}"},
        {"signingText", ".{9}"},
        {"signingPlatform", "[a-z]{6}"},
        {"networkProbeHost", "[a-z0-9.-]+"},
        {"networkTypeProbeHost", "[a-z0-9.-]+"},
    };
    // The name is streamed into each failure so it says which credential broke its pattern.
    // regex_match must cover the whole value, so a 33-character key fails a 32-character form.
    for (const auto& [name, form] : forms) {
        EXPECT_TRUE(ServiceSettings::has(name)) << name;
        EXPECT_TRUE(std::regex_match(ServiceSettings::value(name), std::regex(form))) << name;
    }
}

TEST_F(ServiceSettingsTest, ValuesComeFromTheFileRead)
{
    ASSERT_TRUE(ServiceSettings::load(write(R"({"weiboAppKey": "1234567890", "pushAppKey": 5, "qqAppId": null})")));
    EXPECT_EQ(ServiceSettings::value("weiboAppKey"), "1234567890");
    EXPECT_EQ(ServiceSettings::value("pushAppKey"), "") << "a number is not a credential text";
    EXPECT_EQ(ServiceSettings::value("qqAppId"), "");
    // A JSON null counts as absent: has() is false, not just value() empty.
    EXPECT_FALSE(ServiceSettings::has("qqAppId"));
    EXPECT_EQ(ServiceSettings::value("mapApiKey"), "") << "missing";
}

TEST_F(ServiceSettingsTest, AnUnreadableFileLeavesNoSetting)
{
    // The three texts are broken syntax, an array where an object is due, and an empty file. After
    // each failed load the key must read empty, so nothing survives from the file loaded before.
    for (const std::string& text : {std::string("{ not json"), std::string("[1, 2]"), std::string("")}) {
        EXPECT_FALSE(ServiceSettings::load(write(text))) << text;
        EXPECT_EQ(ServiceSettings::value("weiboAppKey"), "") << text;
    }
    // A path that does not exist fails the same way.
    EXPECT_FALSE(ServiceSettings::load(dir.path() + "/missing.json"));
}

}  // namespace
