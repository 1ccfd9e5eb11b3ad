// Unpacking "vexal.zip" with minizip: an archive made in the test with zip.h, entries
// that would land outside the target refused.
#include "src/core/Utilities.h"

#include "platform/foundation/NSData.h"
#include "platform/foundation/NSFileManager.h"
#include "platform/foundation/Sandbox.h"
#include "tests/support/PlatformTest.h"

#include <zip.h>

#include <utility>
#include <vector>

namespace {

class UtilitiesArchiveTest : public PlatformTest {
protected:
    using Entries = std::vector<std::pair<std::string, std::string>>;

    static void makeZip(const std::string& path, const Entries& entries)
    {
        zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
        ASSERT_NE(zip, nullptr);
        for (const auto& [name, content] : entries) {
            zip_fileinfo info{};
            ASSERT_EQ(zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                          Z_DEFAULT_COMPRESSION, 0),
                ZIP_OK);
            ASSERT_EQ(zipWriteInFileInZip(zip, content.data(), static_cast<unsigned>(content.size())), ZIP_OK);
            ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
        }
        ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
    }

    static std::optional<std::string> read(const std::string& path)
    {
        auto data = platform::dataWithContentsOfFile(path);
        return data ? std::optional<std::string>(platform::stringFromData(*data)) : std::nullopt;
    }
};

TEST_F(UtilitiesArchiveTest, ExtractsEveryEntryAndOverwrites)
{
    std::string zipPath = Sandbox::temporary() + "vexal.zip";
    makeZip(zipPath, {{"vexal.db", "database bytes"}, {"images/", ""}, {"images/menu/a.png", "png bytes"}});
    NSFileManager::defaultManager().createFileAtPath(
        Utilities::documentsPath("vexal.db"), platform::dataFromString("old"));

    EXPECT_TRUE(Utilities::decompressionDBAndImage(false));
    EXPECT_EQ(read(Utilities::documentsPath("vexal.db")), "database bytes");
    EXPECT_EQ(read(Utilities::documentsPath("images/menu/a.png")), "png bytes");
}

TEST_F(UtilitiesArchiveTest, EntriesLeavingTheTargetAreRefused)
{
    std::string zipPath = home.path() + "/bad.zip";
    std::string target = home.path() + "/target";
    makeZip(zipPath,
        {{"../evil", "x"}, {"a/../../evil2", "x"}, {"/abs-evil", "x"}, {"good.txt", "fine"}, {"..notes", "dots"}});

    EXPECT_TRUE(Utilities::decompressionFileTo(target, zipPath));
    EXPECT_EQ(read(target + "/good.txt"), "fine");
    EXPECT_EQ(read(target + "/..notes"), "dots");  // dots in a name are no escape
    EXPECT_FALSE(NSFileManager::defaultManager().fileExistsAtPath(home.path() + "/evil"));
    EXPECT_FALSE(NSFileManager::defaultManager().fileExistsAtPath(home.path() + "/evil2"));
    EXPECT_FALSE(NSFileManager::defaultManager().fileExistsAtPath(target + "/abs-evil"));
    EXPECT_FALSE(NSFileManager::defaultManager().fileExistsAtPath("/abs-evil"));
}

TEST_F(UtilitiesArchiveTest, NoOrAMalformedArchiveDoesNothing)
{
    EXPECT_FALSE(Utilities::decompressionDBAndImage(false));
    auto documents = NSFileManager::defaultManager().contentsOfDirectoryAtPath(Sandbox::documents());
    ASSERT_TRUE(documents);
    EXPECT_TRUE(documents->empty());

    std::string junk = Sandbox::temporary() + "vexal.zip";
    NSFileManager::defaultManager().createFileAtPath(junk, platform::dataFromString("not a zip"));
    EXPECT_FALSE(Utilities::decompressionDBAndImage(false));
}

}  // namespace
