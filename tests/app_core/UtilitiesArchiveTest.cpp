// Unpacking "vexal.zip" with minizip: archives made in the test with zip.h, hostile ones
// (names leaving the target or too long, bombs, damaged archives) refused.
#include "src/core/Utilities.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/NSData.h"
#include "platform/foundation/NSFileManager.h"
#include "platform/foundation/Sandbox.h"
#include "tests/support/PlatformTest.h"

#include <zip.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace {

class UtilitiesArchiveTest : public PlatformTest {
protected:
    using Entries = std::vector<std::pair<std::string, std::string>>;

    // Deflated entries, or stored ones (method 0) whose bytes show in the archive as they are.
    static void makeZip(const std::string& path, const Entries& entries, int method = Z_DEFLATED)
    {
        zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
        ASSERT_NE(zip, nullptr);
        for (const auto& [name, content] : entries) {
            zip_fileinfo info{};
            ASSERT_EQ(zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method,
                          method == 0 ? 0 : Z_DEFAULT_COMPRESSION, 0),
                ZIP_OK);
            ASSERT_EQ(zipWriteInFileInZip(zip, content.data(), static_cast<unsigned>(content.size())), ZIP_OK);
            ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
        }
        ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
    }

    // One stored entry holding `content` whose directory declares `declaredSize` bytes.
    static void makeRawZip(
        const std::string& path, const std::string& name, const std::string& content, std::uint64_t declaredSize)
    {
        zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
        ASSERT_NE(zip, nullptr);
        zip_fileinfo info{};
        ASSERT_EQ(
            zipOpenNewFileInZip2_64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, 0, 0, 1, 1), ZIP_OK);
        ASSERT_EQ(zipWriteInFileInZip(zip, content.data(), static_cast<unsigned>(content.size())), ZIP_OK);
        auto crc = crc32(0, reinterpret_cast<const Bytef*>(content.data()), static_cast<uInt>(content.size()));
        ASSERT_EQ(zipCloseFileInZipRaw64(zip, declaredSize, crc), ZIP_OK);
        ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
    }

    // Bytes that deflate hardly shrinks, as in images.
    static std::string variedBytes(std::size_t size)
    {
        std::string bytes(size, '\0');
        std::uint32_t state = 12345;
        for (auto& byte : bytes) {
            state = state * 1103515245u + 12345u;
            byte = static_cast<char>(state >> 24);
        }
        return bytes;
    }

    // The names in a folder; none for a missing one.
    static std::vector<std::string> listing(const std::string& path)
    {
        return NSFileManager::defaultManager().contentsOfDirectoryAtPath(path).value_or(std::vector<std::string>{});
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

// A name bound to a sane length: longer ones are skipped with a message, never read past
// their end, and the rest of the archive is still extracted.
TEST_F(UtilitiesArchiveTest, OverlongEntryNamesAreRefused)
{
    std::string deep;  // a real nested path of nearly 1000 bytes
    for (char folder : {'a', 'b', 'c', 'd'}) {
        deep += std::string(240, folder) + "/";
    }
    deep += "ok";
    for (std::size_t length : {std::size_t{1025}, std::size_t{4096}, std::size_t{5000}, std::size_t{65535}}) {
        SCOPED_TRACE(length);
        TempDir dir;
        std::string zipPath = dir.path() + "/long.zip";
        std::string target = dir.path() + "/target";
        makeZip(zipPath, {{"before.txt", "1"}, {std::string(length, 'n'), "x"}, {deep, "deep"}, {"after.txt", "2"}});
        platform::LogCapture log;

        EXPECT_TRUE(Utilities::decompressionFileTo(target, zipPath));
        EXPECT_EQ(read(target + "/before.txt"), "1");
        EXPECT_EQ(read(target + "/" + deep), "deep");
        EXPECT_EQ(read(target + "/after.txt"), "2");
        EXPECT_TRUE(log.contains("name of " + std::to_string(length) + " bytes"));
        EXPECT_EQ(listing(target), (std::vector<std::string>{std::string(240, 'a'), "after.txt", "before.txt"}));
    }
}

// An entry that expands far beyond its compressed size, or an archive beyond the total
// limit, fails the unpacking without leaving a part of the entry behind; ordinary content
// of the same size passes.
TEST_F(UtilitiesArchiveTest, ExpansionBeyondTheLimitsFailsWithoutAPartialFile)
{
    const std::size_t mebibyte = 1024 * 1024;
    struct Case {
        const char* what;
        Entries entries;
        bool unpacks;
    };
    const Case cases[] = {
        {"zeros within the first mebibyte", {{"big", std::string(mebibyte, '\0')}}, true},
        {"varied bytes", {{"big", variedBytes(3 * mebibyte)}}, true},
        {"zeros well beyond it", {{"big", std::string(3 * mebibyte, '\0')}}, false},
        {"a bomb after a good entry", {{"good", "fine"}, {"big", std::string(3 * mebibyte, 'z')}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        std::string zipPath = dir.path() + "/a.zip";
        std::string target = dir.path() + "/target";
        makeZip(zipPath, c.entries);
        NSFileManager::defaultManager().createDirectoryAtPath(target, true);
        NSFileManager::defaultManager().createFileAtPath(target + "/big", platform::dataFromString("old"));

        EXPECT_EQ(Utilities::decompressionFileTo(target, zipPath), c.unpacks);
        auto big = read(target + "/big");
        ASSERT_TRUE(big);
        EXPECT_TRUE(*big == (c.unpacks ? c.entries.back().second : "old"));  // whole or untouched
        for (const auto& name : listing(target)) {
            EXPECT_TRUE(name == "big" || name == "good") << name;  // no temporary left
        }
    }
}

// The declared sizes count too: an entry claiming more than the whole archive may hold is
// refused before anything of it is written; one declaring the limit itself is read (and
// fails only when its bytes fall short of what it declares).
TEST_F(UtilitiesArchiveTest, AnEntryDeclaringMoreThanTheTotalLimitIsRefused)
{
    const std::uint64_t limit = std::uint64_t{256} << 20;
    struct Case {
        std::uint64_t declared;
        bool refusedUnread;
    } cases[] = {
        {std::uint64_t{300} << 20, true},
        {limit + 1, true},
        {limit, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.declared);
        TempDir dir;
        std::string zipPath = dir.path() + "/huge.zip";
        std::string target = dir.path() + "/target";
        makeRawZip(zipPath, "huge", "abc", c.declared);
        platform::LogCapture log;

        EXPECT_FALSE(Utilities::decompressionFileTo(target, zipPath));
        EXPECT_EQ(log.contains("entry huge refused: its " + std::to_string(c.declared) + " bytes pass the limit"),
            c.refusedUnread);
        EXPECT_EQ(log.contains("it holds 3 bytes where"), !c.refusedUnread);
        EXPECT_EQ(listing(target), std::vector<std::string>{});
    }
}

// A damaged archive is a failure, whatever is damaged.
TEST_F(UtilitiesArchiveTest, ADamagedArchiveIsAFailure)
{
    std::string whole = home.path() + "/whole.zip";
    makeZip(whole, {{"vexal.db", "database bytes"}, {"images/a.png", std::string(5000, 'p')}}, 0);
    std::string bytes = *read(whole);
    auto flipped = [](std::string text, const std::string& inside) {
        std::size_t at = text.find(inside);
        text[at + 3] ^= 0x20;
        return text;
    };
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"its last byte missing", bytes.substr(0, bytes.size() - 1)},
        {"its end record missing", bytes.substr(0, bytes.size() - 22)},
        {"cut inside the directory", bytes.substr(0, bytes.size() - 40)},
        {"cut inside an entry", bytes.substr(0, bytes.find("database bytes") + 5)},
        {"a byte of an entry changed", flipped(bytes, "database bytes")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        std::string zipPath = dir.path() + "/bad.zip";
        std::string target = dir.path() + "/target";
        NSFileManager::defaultManager().createFileAtPath(zipPath, platform::dataFromString(c.bytes));
        platform::LogCapture log;

        EXPECT_FALSE(Utilities::decompressionFileTo(target, zipPath));
        EXPECT_FALSE(log.lines().empty());
        EXPECT_FALSE(read(target + "/vexal.db"));
    }

    std::string shortEntry = home.path() + "/short.zip";  // declares more bytes than it holds
    makeRawZip(shortEntry, "vexal.db", "abc", 10);
    EXPECT_FALSE(Utilities::decompressionFileTo(home.path() + "/short", shortEntry));
    EXPECT_FALSE(read(home.path() + "/short/vexal.db"));
}

}  // namespace
