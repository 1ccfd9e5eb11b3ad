/*
 * Tests the sandbox upkeep helpers against real files under the test home. tidySandbox deletes
 * temporaries left by interrupted writes and narrows folder and file modes, setAsideUnreadableFile
 * renames a bad file to the first free .corrupt name, and dataWithContentsOfFile refuses folders.
 * CorruptDefaultsTest then loads the standard user defaults over a preferences file that holds
 * garbage or is a folder. It resets the shared defaults before building the path and again at
 * tear-down, so no test sees another test's cached state.
 */
#include "platform/foundation/SandboxUpkeep.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSData.h"
#include "platform/foundation/NSUserDefaults.h"
#include "tests/support/PlatformTest.h"

#include <filesystem>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

mode_t modeOf(const std::string& path)
{
    struct stat info {};
    ::stat(path.c_str(), &info);
    // Masking with 0777 keeps only the permission bits and drops the file-type bits, so a folder
    // compares as 0700 rather than 040700.
    return info.st_mode & 0777;
}

void writeText(const std::string& path, const std::string& text)
{
    // The third argument false asks for a direct, non-atomic write. ASSERT_TRUE in a void helper
    // returns only from the helper, so a failed write is reported and the calling test goes on.
    ASSERT_TRUE(platform::writeDataToFile(platform::dataFromString(text), path, false));
}

std::string readText(const std::string& path)
{
    // A missing file gives empty data and so an empty string, which lets a comparison fail with a
    // readable message.
    return platform::stringFromData(platform::dataWithContentsOfFile(path).value_or(NSData{}));
}

// Runs a block under another umask, restoring it after.
template <typename Block>
void withUmask(mode_t mask, Block block)
{
    // umask returns the mask it replaces, and that mask is put back once the block has run.
    const mode_t before = ::umask(mask);
    block();
    ::umask(before);
}

}  // namespace

class SandboxUpkeepTest : public PlatformTest {};

TEST_F(SandboxUpkeepTest, TheTemporariesOfInterruptedWritesGoAndEverythingElseStays)
{
    const std::string preferences = Sandbox::library() + "/Preferences";
    Sandbox::createPrivateFolder(preferences);
    // stale marks the names tidySandbox must delete: one with a tmp marker after .plist and one
    // with a six-character mixed suffix. The plist itself, its .corrupt copy, a three- or
    // five-character suffix and unrelated files must all survive.
    struct Case {
        const char* name;
        bool stale;
    } cases[] = {
        {"com.ostrel.moravi.plist.moravi-tmp-a1B2c3", true},
        {"com.ostrel.moravi.plist.Zx9Qw1", true},  // written by an older version
        {"com.ostrel.moravi.plist", false},
        {"com.ostrel.moravi.plist.corrupt", false},
        {"notes.plist.txt", false},
        {"short.plist.abc12", false},
        {"image.png", false},
    };
    for (const auto& c : cases)
        writeText(preferences + "/" + c.name, "x");
    // tidySandbox is handed the home root and still has to reach Library/Preferences.
    platform::tidySandbox(Sandbox::home());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each file must exist exactly when it is not stale.
        EXPECT_EQ(fs::exists(preferences + "/" + c.name), !c.stale);
    }
}

TEST_F(SandboxUpkeepTest, FoldersAndFilesAreTheUsersAloneWhateverTheUmask)
{
    // With umask 0 nothing is masked off, so the 0700 and 0600 results show that the sandbox code
    // sets owner-only modes itself.
    withUmask(0, [] {
        TempDir other;
        Sandbox::setHome(other.path() + "/home");
        for (const std::string& folder : {Sandbox::home(), Sandbox::documents(), Sandbox::caches()})
            EXPECT_EQ(modeOf(folder), 0700u) << folder;
        // The direct write and the atomic write are each checked, under the names b and a.
        for (bool atomically : {false, true}) {
            const std::string path = Sandbox::documents() + (atomically ? "/a" : "/b");
            ASSERT_TRUE(platform::writeDataToFile(platform::dataFromString("x"), path, atomically));
            EXPECT_EQ(modeOf(path), 0600u) << path;
        }
    });
}

TEST_F(SandboxUpkeepTest, WiderModesLeftByAnEarlierVersionAreNarrowedAtStart)
{
    const std::string folder = Sandbox::library() + "/Keychain";
    // Both modes are then widened explicitly with chmod, so the starting modes do not depend on
    // the umask.
    fs::create_directories(folder);
    const std::string file = folder + "/keychain.plist";
    writeText(file, "x");
    ::chmod(folder.c_str(), 0755);
    ::chmod(file.c_str(), 0644);
    platform::tidySandbox(Sandbox::home());
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(modeOf(file), 0600u);
}

TEST_F(SandboxUpkeepTest, AnUnreadableFileIsKeptAsideUnderAFreeName)
{
    const std::string path = Sandbox::documents() + "/store.plist";
    writeText(path, "first");
    EXPECT_EQ(platform::setAsideUnreadableFile(path), path + ".corrupt");
    writeText(path, "second");
    // Because .corrupt is already taken, the second file goes to .corrupt-2 and the first copy is
    // not overwritten.
    EXPECT_EQ(platform::setAsideUnreadableFile(path), path + ".corrupt-2");
    // The file is moved aside, not copied, so the original path no longer exists.
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(readText(path + ".corrupt"), "first");
    EXPECT_EQ(readText(path + ".corrupt-2"), "second");
}

TEST_F(SandboxUpkeepTest, AFolderIsNoFileToRead)
{
    // A folder gives no value rather than empty data, the same result as a missing path.
    EXPECT_FALSE(platform::dataWithContentsOfFile(Sandbox::documents()).has_value());
    EXPECT_FALSE(platform::dataWithContentsOfFile(Sandbox::documents() + "/missing").has_value());
}

class CorruptDefaultsTest : public PlatformTest {
protected:
    void TearDown() override
    {
        NSUserDefaults::resetStandardUserDefaults();
        PlatformTest::TearDown();
    }
    // Resetting here makes the next standardUserDefaults call load the file that the test plants
    // at this path. When the bundle has no identifier, the name falls back to a fixed one.
    std::string preferencesPath()
    {
        NSUserDefaults::resetStandardUserDefaults();
        return Sandbox::library() + "/Preferences/" + NSBundle::mainBundle().bundleIdentifier().value_or("moravi") +
            ".plist";
    }
};

TEST_F(CorruptDefaultsTest, AnUnreadableFileIsKeptBesideTheFreshOne)
{
    const std::string path = preferencesPath();
    Sandbox::createPrivateFolder(fs::path(path).parent_path().string());
    writeText(path, "not a property list");
    auto& defaults = NSUserDefaults::standardUserDefaults();
    // The unreadable file does not stop loading; the defaults simply start empty.
    EXPECT_TRUE(defaults.objectForKey("LaunchTimes").is_null());
    defaults.setInteger(1, "LaunchTimes");
    ASSERT_TRUE(defaults.synchronize());
    // Saving writes a fresh file, and the original bytes survive unchanged beside it.
    EXPECT_EQ(readText(path + ".corrupt"), "not a property list");
}

TEST_F(CorruptDefaultsTest, AFolderInPlaceOfTheFileStartsEmptyWithoutStopping)
{
    const std::string path = preferencesPath();
    fs::create_directories(path);
    EXPECT_TRUE(NSUserDefaults::standardUserDefaults().objectForKey("LaunchTimes").is_null());
    // Even a folder in place of the file is set aside under the .corrupt name.
    EXPECT_TRUE(fs::is_directory(path + ".corrupt"));
}
