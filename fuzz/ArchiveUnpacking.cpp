// Fuzz harness: bytes unpacked as the downloaded archive is (Utilities::decompressionFileTo)
// into a folder deep in a scratch directory. Whatever the archive holds, nothing may land
// outside that folder.
#include "fuzz/FuzzCheck.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NSData.h"
#include "src/core/Utilities.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// A scratch directory of this process, removed at exit.
const fs::path& scratch()
{
    static const fs::path made = [] {
        std::string pattern = (fs::temp_directory_path() / "moravi-fuzz-archive-XXXXXX").string();
        fuzzCheck(mkdtemp(pattern.data()) != nullptr, "no scratch directory");
        std::atexit([] { fs::remove_all(scratch()); });
        return fs::path(pattern);
    }();
    return made;
}

// Whether everything under the scratch directory is the archive, `target` or in it, or
// one of the folders that lead to it.
bool everythingInside(const fs::path& archive, const fs::path& target)
{
    const std::string targetPath = target.string();
    for (const auto& entry : fs::recursive_directory_iterator(scratch())) {
        const std::string path = entry.path().string();
        const bool allowed = path == archive.string() || path == targetPath || path.starts_with(targetPath + "/") ||
            (entry.is_directory() && targetPath.starts_with(path + "/"));
        if (!allowed)
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = (platform::setLogToStandardError(false), true);
    (void)quiet;
    const fs::path archive = scratch() / "in.zip";
    // Deep in the scratch directory: an entry that climbs a few levels is still seen.
    const fs::path target = scratch() / "work/a/b/c/out";
    fuzzCheck(platform::writeDataToFile(NSData(data, data + size), archive.string(), false), "archive not written");
    (void)Utilities::decompressionFileTo(target.string(), archive.string());
    fuzzCheck(everythingInside(archive, target), "an entry landed outside the target folder");
    fs::remove_all(scratch() / "work");
    return 0;
}
