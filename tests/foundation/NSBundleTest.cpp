/*
 * Tests the main bundle: its Info dictionary from the build tree's resources, resource lookup, and
 * localized strings. The fixture's useBundle writes files under a sandbox folder and points the
 * main bundle there. TearDown points it back to the default so later tests see the application's
 * own resources.
 */
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSData.h"
#include "tests/support/PlatformTest.h"

#include <filesystem>

namespace {

class NSBundleTest : public PlatformTest {
protected:
    void TearDown() override
    {
        // The main bundle path is shared by the whole process, so it is reset before the base
        // teardown.
        NSBundle::setMainBundlePath({});
        PlatformTest::TearDown();
    }
    // A bundle of our own in the sandbox, with the given files.
    void useBundle(const std::vector<std::pair<std::string, std::string>>& files)
    {
        std::string root = Sandbox::home() + "/Bundle";
        // Parent folders are created first, so names inside a language folder can be written.
        for (const auto& [name, content] : files) {
            std::filesystem::create_directories(std::filesystem::path(root + "/" + name).parent_path());
            platform::writeDataToFile(platform::dataFromString(content), root + "/" + name, false);
        }
        NSBundle::setMainBundlePath(root);
    }
};

}  // namespace

TEST_F(NSBundleTest, InfoDictionaryOfTheApplication)
{
    NSBundle& bundle = NSBundle::mainBundle();
    EXPECT_EQ(bundle.resourcePath(), MORAVI_RESOURCE_DIR);
    EXPECT_EQ(bundle.objectForInfoDictionaryKey("CFBundleShortVersionString"), "1.0");
    EXPECT_EQ(bundle.objectForInfoDictionaryKey("CFBundleVersion"), "1");
    EXPECT_EQ(bundle.objectForInfoDictionaryKey("CFBundleIdentifier"), "com.ostrel.moravi");
    EXPECT_EQ(bundle.objectForInfoDictionaryKey("CFBundleExecutable"), "moravi");
    EXPECT_EQ(bundle.objectForInfoDictionaryKey("CFBundleDisplayName"), "Moravi");
    EXPECT_TRUE(bundle.objectForInfoDictionaryKey("NoSuchKey").is_null());
}

TEST_F(NSBundleTest, PathForResourceFindsOnlyFilesThatExist)
{
    useBundle({{"vexal.zip", "zip"}, {"Info.plist", "<plist/>"}});
    std::string root = NSBundle::mainBundle().resourcePath();
    EXPECT_EQ(NSBundle::mainBundle().pathForResource("vexal", "zip"), root + "/vexal.zip");
    // A name with an empty type is looked up as given.
    EXPECT_EQ(NSBundle::mainBundle().pathForResource("vexal.zip", ""), root + "/vexal.zip");
    EXPECT_FALSE(NSBundle::mainBundle().pathForResource("vexal", "db"));
    // An empty name finds nothing, even though the bundle folder itself exists.
    EXPECT_FALSE(NSBundle::mainBundle().pathForResource("", ""));
}

TEST_F(NSBundleTest, MissingOrBrokenInfoGivesAnEmptyDictionary)
{
    // A truncated plist yields an empty dictionary rather than a partial one, and so no bundle
    // identifier.
    useBundle({{"Info.plist", "<plist><dict><key>CFBundleVersion"}});
    EXPECT_TRUE(NSBundle::mainBundle().infoDictionary().empty());
    EXPECT_FALSE(NSBundle::mainBundle().bundleIdentifier());
}

TEST_F(NSBundleTest, LocalizedWordsComeFromThePreferredLanguageThenTheTopTableElseTheKey)
{
    useBundle({
        {"zh-Hans.lproj/Localizable.strings",
            "/* words */\n\"今天\" = \"今日\";\n// line comment\n\"quote\" = \"a \\\"b\\\"\\n\";\n"},
        {"Localizable.strings", "\"今天\" = \"today\";\n\"昨天\" = \"yesterday\";\n"},
    });
    // The language table wins over the top-level one. Block and line comments are skipped, and
    // escaped quotes and newlines in values are decoded.
    EXPECT_EQ(NSLocalizedString("今天"), "今日");
    EXPECT_EQ(NSLocalizedString("昨天"), "yesterday");
    EXPECT_EQ(NSLocalizedString("quote"), "a \"b\"\n");
    EXPECT_EQ(NSLocalizedString("前天"), "前天");
}

TEST_F(NSBundleTest, BrokenStringTableIsIgnored)
{
    useBundle({{"Localizable.strings", "\"今天\" = \"unterminated;\n"}});
    // An unterminated value makes the whole table ignored, so the key comes back unchanged.
    EXPECT_EQ(NSLocalizedString("今天"), "今天");
}

TEST_F(NSBundleTest, ApplicationTableKeepsTheDayWords)
{
    // With the default bundle, each of these words maps to itself.
    for (const char* word : {"今天", "昨天", "前天"})
        EXPECT_EQ(NSLocalizedString(word), word);
}
