/*
 * Tests NSUserDefaults persistence and lookup inside the fixture's sandbox. Setters change memory
 * at once and leave the plist write to a later run-loop pass. Before restart(), which drops the
 * shared instance without saving and reloads it from the file, a test must call runUntilIdle or
 * synchronize. Lookups fall back to registered defaults and a global domain, and the typed getters
 * convert stored values.
 */
#include "platform/foundation/NSUserDefaults.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NSKeyedArchiver.h"
#include "platform/foundation/PropertyList.h"
#include "tests/support/PlatformTest.h"

#include <filesystem>

namespace {

class NSUserDefaultsTest : public PlatformTest {
protected:
    NSUserDefaults& defaults() { return NSUserDefaults::standardUserDefaults(); }
    // The application ends without saving and starts again.
    NSUserDefaults& restart()
    {
        // Anything not yet written is lost here, as it would be if the process exited between a
        // setter and its deferred write.
        NSUserDefaults::resetStandardUserDefaults();
        return NSUserDefaults::standardUserDefaults();
    }
    std::string file() { return Sandbox::library() + "/Preferences/com.ostrel.moravi.plist"; }
};

}  // namespace

TEST_F(NSUserDefaultsTest, LivesInThePreferencesFileNamedAfterTheBundle)
{
    EXPECT_EQ(defaults().path(), file());
}

TEST_F(NSUserDefaultsTest, ValuesSurviveARestartOnceTheRunLoopHasTurned)
{
    defaults().setInteger(3, "LaunchTimes");
    defaults().setObject("0F3C7C3E-3A3B-4C1E-9E55-8B1D5C6E7F80", "uduuid");
    defaults().setBool(true, "isLogin");
    defaults().setObject(Json::binary({1, 2}), "blob");
    defaults().setObject(Json{{"a", {1, 2}}}, "dict");
    // The file is still absent after the setters, so the write is deferred rather than done inside
    // setObject.
    EXPECT_FALSE(std::filesystem::exists(file())) << "written soon after, not inside the setter";
    runUntilIdle();
    EXPECT_TRUE(std::filesystem::exists(file()));

    auto& again = restart();
    EXPECT_EQ(again.integerForKey("LaunchTimes"), 3);
    EXPECT_EQ(again.stringForKey("uduuid"), "0F3C7C3E-3A3B-4C1E-9E55-8B1D5C6E7F80");
    EXPECT_TRUE(again.boolForKey("isLogin"));
    EXPECT_EQ(again.dataForKey("blob"), (NSData{1, 2}));
    EXPECT_EQ(again.dictionaryForKey("dict"), (Json{{"a", {1, 2}}}));
}

TEST_F(NSUserDefaultsTest, CrashBetweenWritesKeepsThePreviousCompleteFile)
{
    defaults().setObject("1", "cityId");
    runUntilIdle();
    // This second value is never written, so after restart the first value is read and the file
    // still parses as a whole dictionary.
    defaults().setObject("12", "cityId");  // the process dies before the loop turns

    auto& again = restart();
    EXPECT_EQ(again.stringForKey("cityId"), "1");
    EXPECT_TRUE(platform::dictionaryWithContentsOfFile(file()).has_value());
}

TEST_F(NSUserDefaultsTest, SynchronizeWritesAtOnce)
{
    defaults().setObject("2.0", "BundleVersion");
    // synchronize writes at once and reports success, so restart needs no runUntilIdle first.
    EXPECT_TRUE(defaults().synchronize());
    EXPECT_EQ(restart().stringForKey("BundleVersion"), "2.0");
}

TEST_F(NSUserDefaultsTest, ChangesInOnePassAreWrittenTogether)
{
    defaults().setObject("a", "one");
    defaults().setObject("b", "two");
    // The three changes produce one write holding only the end state: "one" was removed before the
    // write, so only "two" is stored.
    defaults().removeObjectForKey("one");
    runUntilIdle();
    auto stored = platform::dictionaryWithContentsOfFile(file());
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(*stored, (Json{{"two", "b"}}));
}

TEST_F(NSUserDefaultsTest, TypedGettersConvertAsThePlatformDoes)
{
    struct Case {
        Json stored;
        std::int64_t integer;
        bool boolean;
        std::optional<std::string> text;
    };
    // Each case lists what integerForKey, boolForKey and stringForKey return: 2.9 truncates to 2,
    // "12" parses to 12, "YES" is true but not a number, false reads as "0", and an array gives no
    // string and zero.
    const Case cases[] = {
        {Json(7), 7, true, "7"},
        {Json(2.9), 2, true, "2.9"},
        {Json("12"), 12, true, "12"},
        {Json("YES"), 0, true, "YES"},
        {Json("abc"), 0, false, "abc"},
        {Json(false), 0, false, "0"},
        {Json::array({1}), 0, false, std::nullopt},
    };
    for (const Case& c : cases) {
        defaults().setObject(c.stored, "k");
        EXPECT_EQ(defaults().integerForKey("k"), c.integer) << c.stored.dump();
        EXPECT_EQ(defaults().boolForKey("k"), c.boolean) << c.stored.dump();
        EXPECT_EQ(defaults().stringForKey("k"), c.text) << c.stored.dump();
    }
    // An absent key gives 0, false and JSON null, not an error.
    EXPECT_EQ(defaults().integerForKey("absent"), 0);
    EXPECT_FALSE(defaults().boolForKey("absent"));
    EXPECT_TRUE(defaults().objectForKey("absent").is_null());
}

TEST_F(NSUserDefaultsTest, RegistrationDomainAnswersOnlyWhatTheApplicationDomainLacksAndIsNeverWritten)
{
    defaults().registerDefaults(Json{{"dCityId", "1"}, {"cityId", "9"}});
    EXPECT_EQ(defaults().stringForKey("cityId"), "9");
    defaults().setObject("12", "cityId");
    EXPECT_EQ(defaults().stringForKey("cityId"), "12");
    // Removing the application value uncovers the registered one again.
    defaults().removeObjectForKey("cityId");
    EXPECT_EQ(defaults().stringForKey("cityId"), "9");
    runUntilIdle();
    auto stored = platform::dictionaryWithContentsOfFile(file());
    ASSERT_TRUE(stored.has_value());
    // Registered defaults live only in memory: they are absent from the written file and gone
    // after restart.
    EXPECT_FALSE(stored->contains("dCityId"));
    EXPECT_TRUE(restart().objectForKey("dCityId").is_null());
}

TEST_F(NSUserDefaultsTest, NullRemovesTheKeyAndValuesHoldingNullAreRefused)
{
    defaults().setObject("x", "token");
    // Setting null removes the key and counts as success.
    EXPECT_TRUE(defaults().setObject(nullptr, "token"));
    EXPECT_TRUE(defaults().objectForKey("token").is_null());

    platform::LogCapture log;
    // An array holding null is not a property list, so the setter refuses it, stores nothing and
    // logs a message.
    EXPECT_FALSE(defaults().setObject(Json::array({1, nullptr}), "list"));
    EXPECT_FALSE(defaults().arrayForKey("list").has_value());
    EXPECT_TRUE(log.contains("non-property list object"));
}

TEST_F(NSUserDefaultsTest, ArchivedArrayStoredAsDataComesBackEqual)
{
    Json cities = Json::array({"呼和浩特", "包头"});
    // The archive's bytes are stored as a data value, so they come back through dataForKey and
    // unarchive to the original array.
    defaults().setObject(platform::jsonFromData(NSKeyedArchiver::archivedDataWithRootObject(cities)), "cities");
    runUntilIdle();
    auto data = restart().dataForKey("cities");
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(NSKeyedUnarchiver::unarchiveObjectWithData(*data), cities);
}

TEST_F(NSUserDefaultsTest, CorruptFileStartsEmptyWithoutCrashing)
{
    std::filesystem::create_directories(Sandbox::library() + "/Preferences");
    // The file is written before restart so that loading meets content that does not parse. The
    // defaults must start empty, and a later synchronize must replace the file.
    platform::writeDataToFile(platform::dataFromString("not a plist"), file(), false);
    auto& fresh = restart();
    EXPECT_TRUE(fresh.objectForKey("LaunchTimes").is_null());
    fresh.setInteger(1, "LaunchTimes");
    EXPECT_TRUE(fresh.synchronize());
    EXPECT_EQ(restart().integerForKey("LaunchTimes"), 1);
}

TEST_F(NSUserDefaultsTest, GlobalDomainTellsThePreferredLanguages)
{
    // The application never sets AppleLanguages; the global domain answers it.
    EXPECT_EQ(defaults().arrayForKey("AppleLanguages"), (Json{"zh-Hans", "en"}));
}
