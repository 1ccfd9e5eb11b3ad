// Local files of Utilities: the password store (passwords in the keychain, flags in the
// file), the capped log-in log and the removal of cached query files.
#include "src/core/Utilities.h"

#include "platform/foundation/NSData.h"
#include "platform/foundation/NSFileManager.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Sandbox.h"
#include "platform/services/Keychain.h"
#include "tests/support/PlatformTest.h"

namespace {

// Gives the paths of the password store in Documents and of the log-in log in the temporary
// directory.
class UtilitiesFilesTest : public PlatformTest {
protected:
    std::string storePath() { return Utilities::documentsPath("password.plist"); }
    std::string storeFileText() { return platform::stringFromData(*platform::dataWithContentsOfFile(storePath())); }
    std::string logPath() { return Sandbox::temporary() + "loginLogin.txt"; }
    std::string logText()
    {
        // A missing log file reads as empty text.
        return platform::stringFromData(platform::dataWithContentsOfFile(logPath()).value_or(NSData{}));
    }
};

TEST_F(UtilitiesFilesTest, PasswordStoreKeepsNoPasswordInTheFile)
{
    Utilities::savePwdWithPhone("13812345678", "s3cret-Pw", true, false);

    Json expected = {{"pwd", "s3cret-Pw"}, {"pwdRmbFlag", true}, {"autoFlag", false}};
    auto entry = Utilities::readPwdWithPhone("13812345678");
    ASSERT_TRUE(entry);
    EXPECT_EQ(*entry, expected);

    // The password text appears nowhere in the file. The file entry for the phone holds only the
    // two flags, and readPwdWithPhone joins them with the password taken from the keychain.
    EXPECT_EQ(storeFileText().find("s3cret-Pw"), std::string::npos);
    auto file = platform::dictionaryWithContentsOfFile(storePath());
    ASSERT_TRUE(file);
    EXPECT_EQ((*file)["13812345678"], Json({{"pwdRmbFlag", true}, {"autoFlag", false}}));
    // The keychain holds it, outside the Documents directory.
    bool inKeychain = false;
    // Scans every keychain item for the stored password bytes.
    for (const auto& item : Keychain::items()) {
        inKeychain = inKeychain || platform::stringFromData(item.data) == "s3cret-Pw";
    }
    EXPECT_TRUE(inKeychain);
}

TEST_F(UtilitiesFilesTest, SavingTheSamePhoneTwiceKeepsOneEntryWithTheSecondValues)
{
    Utilities::savePwdWithPhone("13812345678", "first1", true, true);
    Utilities::savePwdWithPhone("13900000000", "other2", false, false);
    Utilities::savePwdWithPhone("13812345678", "second2", false, true);

    auto file = platform::dictionaryWithContentsOfFile(storePath());
    ASSERT_TRUE(file);
    // Two phones give two entries; saving an existing phone again replaces its password and both
    // flags.
    EXPECT_EQ(file->size(), 2u);
    EXPECT_EQ(*Utilities::readPwdWithPhone("13812345678"),
        Json({{"pwd", "second2"}, {"pwdRmbFlag", false}, {"autoFlag", true}}));
    EXPECT_EQ((*Utilities::readPwdWithPhone("13900000000"))["pwd"], "other2");
}

TEST_F(UtilitiesFilesTest, ReadingGivesNothingWithoutPhoneFileOrEntry)
{
    EXPECT_FALSE(Utilities::readPwdWithPhone("13812345678"));    // no file
    Utilities::savePwdWithPhone(std::nullopt, "x", true, true);  // no phone: nothing stored
    EXPECT_FALSE(NSFileManager::defaultManager().fileExistsAtPath(storePath()));
    Utilities::savePwdWithPhone("13812345678", "pw", true, true);
    // With a file present, no phone and an unknown phone both still give nothing.
    EXPECT_FALSE(Utilities::readPwdWithPhone(std::nullopt));
    EXPECT_FALSE(Utilities::readPwdWithPhone("13000000000"));
    // An unreadable store gives nothing, even for the phone saved just before.
    NSFileManager::defaultManager().createFileAtPath(storePath(), platform::dataFromString("not a plist"));
    EXPECT_FALSE(Utilities::readPwdWithPhone("13812345678"));
}

TEST_F(UtilitiesFilesTest, AClearTextPasswordOfAnOlderStoreMovesToTheKeychain)
{
    Json old = {{"13812345678", {{"pwd", "legacy-pw"}, {"pwdRmbFlag", true}, {"autoFlag", true}}}};
    // Writes the store in the older form, with the password in clear text inside the entry.
    ASSERT_TRUE(platform::writePropertyListToFile(old, storePath()));
    // Saving a different phone rewrites the file. The older entry's password leaves the file and
    // is still read back from the keychain.
    Utilities::savePwdWithPhone("13900000000", "new-pw", true, false);

    EXPECT_EQ(storeFileText().find("legacy-pw"), std::string::npos);
    EXPECT_EQ((*Utilities::readPwdWithPhone("13812345678"))["pwd"], "legacy-pw");
}

TEST_F(UtilitiesFilesTest, LoginLogAppendsAndStartsAgainPast50KiB)
{
    Utilities::writeToFileLoginLog("");
    Utilities::writeToFileLoginLog(std::nullopt);
    // Empty text and no text write nothing, not even an empty file.
    EXPECT_FALSE(NSFileManager::defaultManager().fileExistsAtPath(logPath()));

    Utilities::writeToFileLoginLog("登录");
    Utilities::writeToFileLoginLog("ok");
    // Texts are appended with no separator.
    EXPECT_EQ(logText(), "登录ok");

    // 51200 bytes: still appended to.
    NSFileManager::defaultManager().createFileAtPath(logPath(), NSData(51200, 'a'));
    Utilities::writeToFileLoginLog("x");
    // 51200 bytes plus the one byte of "x" makes 51201, which is past the limit.
    EXPECT_EQ(logText().size(), 51201u);
    // 51201 bytes: emptied before the next text.
    Utilities::writeToFileLoginLog("y");
    EXPECT_EQ(logText(), "y");
}

TEST_F(UtilitiesFilesTest, DeleteBillCacheRemovesOnlyCachedQueries)
{
    auto& files = NSFileManager::defaultManager();
    for (const char* name : {"2026consumeQuery.plist", "consumeQuery.plist", "consumeQuery.plist.bak", "vexal.db"}) {
        files.createFileAtPath(Utilities::documentsPath(name), platform::dataFromString("x"));
    }
    // Of the four files, the two whose names end in consumeQuery.plist are removed; the .bak copy
    // and the database stay.
    Utilities::deleteBillCache();
    auto left = files.contentsOfDirectoryAtPath(Sandbox::documents());
    ASSERT_TRUE(left);
    EXPECT_EQ(*left, (std::vector<std::string>{"consumeQuery.plist.bak", "vexal.db"}));
}

}  // namespace
