#include "platform/foundation/NSFileManager.h"
#include "platform/foundation/NSFileHandle.h"
#include "tests/support/PlatformTest.h"

namespace {

class NSFileManagerTest : public PlatformTest {
protected:
    NSFileManager& files() { return NSFileManager::defaultManager(); }
    std::string docs(const std::string& name) { return Sandbox::documents() + "/" + name; }
    void write(const std::string& path, const std::string& text)
    {
        ASSERT_TRUE(files().createFileAtPath(path, platform::dataFromString(text)));
    }
    std::string read(const std::string& path)
    {
        auto data = files().contentsAtPath(path);
        return data ? platform::stringFromData(*data) : "<none>";
    }
};

}  // namespace

TEST_F(NSFileManagerTest, CreateListCopyAndRemove)
{
    NSError error;
    // Without creating intermediate folders, the nested folder cannot be made, and the error gets
    // a description.
    EXPECT_FALSE(files().createDirectoryAtPath(docs("a/b/c"), false, &error));
    EXPECT_FALSE(error.localizedDescription.empty());
    ASSERT_TRUE(files().createDirectoryAtPath(docs("a/b/c"), true));
    // Creating with intermediates succeeds again when the folder is already there.
    EXPECT_TRUE(files().createDirectoryAtPath(docs("a/b/c"), true)) << "an existing directory is fine";

    write(docs("a/b/c/x.txt"), "x");
    write(docs("a/one.consumeQuery.plist"), "1");
    // The listing holds only direct children, not the files nested below b.
    EXPECT_EQ(files().contentsOfDirectoryAtPath(docs("a")), (std::vector<std::string>{"b", "one.consumeQuery.plist"}));

    // Starts true, so the call must set it to false for a file.
    bool isDirectory = true;
    EXPECT_TRUE(files().fileExistsAtPath(docs("a/b/c/x.txt"), &isDirectory));
    EXPECT_FALSE(isDirectory);

    // Copying a folder copies its whole tree.
    ASSERT_TRUE(files().copyItemAtPath(docs("a"), docs("copy")));
    EXPECT_EQ(read(docs("copy/b/c/x.txt")), "x");
    EXPECT_FALSE(files().copyItemAtPath(docs("a/one.consumeQuery.plist"), docs("copy/b/c/x.txt")))
        << "a copy never replaces what is there";

    EXPECT_TRUE(files().removeItemAtPath(docs("a")));
    EXPECT_FALSE(files().fileExistsAtPath(docs("a")));
    // Removing a missing item fails, and listing it gives no result rather than an empty list.
    EXPECT_FALSE(files().removeItemAtPath(docs("a")));
    EXPECT_FALSE(files().contentsOfDirectoryAtPath(docs("a")).has_value());
}

TEST_F(NSFileManagerTest, FileHandleNeverCreatesTheFile)
{
    // A missing file gives a null handle and is not created.
    EXPECT_EQ(NSFileHandle::fileHandleForWritingAtPath(docs("loginLogin.txt")), nullptr);
    EXPECT_FALSE(files().fileExistsAtPath(docs("loginLogin.txt")));
}

TEST_F(NSFileManagerTest, FileHandleAppendsAtTheEndAndTruncates)
{
    write(docs("log.txt"), "12345");
    auto handle = NSFileHandle::fileHandleForWritingAtPath(docs("log.txt"));
    ASSERT_NE(handle, nullptr);
    // seekToEndOfFile returns the new offset, here the file's five bytes.
    EXPECT_EQ(handle->seekToEndOfFile(), 5u);
    EXPECT_TRUE(handle->writeData(platform::dataFromString("67")));
    handle->closeFile();
    EXPECT_EQ(read(docs("log.txt")), "1234567");

    handle = NSFileHandle::fileHandleForWritingAtPath(docs("log.txt"));
    ASSERT_NE(handle, nullptr);
    // Truncating to zero leaves the next write at the start, as the final "new" shows.
    EXPECT_TRUE(handle->truncateFileAtOffset(0));
    EXPECT_TRUE(handle->writeData(platform::dataFromString("new")));
    handle->closeFile();
    // Writes fail once the handle is closed.
    EXPECT_FALSE(handle->writeData(platform::dataFromString("after close")));
    EXPECT_EQ(read(docs("log.txt")), "new");
    EXPECT_EQ(files().fileSizeAtPath(docs("log.txt")), 3u);
}

TEST_F(NSFileManagerTest, ReadsWholeFilesOfEverySize)
{
    // Sizes of zero and one, and sizes at and just past round boundaries, check empty files and
    // reads that end exactly on or just past such a boundary.
    for (const std::size_t size : {std::size_t(0), std::size_t(1), std::size_t(4096), std::size_t(65536),
             std::size_t(65537), std::size_t(300000)}) {
        NSData bytes(size);
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
        const std::string path = docs("bytes-" + std::to_string(size));
        ASSERT_TRUE(files().createFileAtPath(path, bytes));
        EXPECT_EQ(platform::dataWithContentsOfFile(path), bytes) << size << " bytes";
    }
}

TEST_F(NSFileManagerTest, ReadsFilesThatReportNoSize)
{
    // /proc's files say they are empty and are not.
    const auto status = platform::dataWithContentsOfFile("/proc/self/status");
    ASSERT_TRUE(status.has_value());
    // Finding a Pid line shows that content was read even though the reported size is zero.
    EXPECT_NE(platform::stringFromData(*status).find("\nPid:"), std::string::npos);
}
