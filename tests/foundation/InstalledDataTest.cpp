// An installed program finds its data beside its own bin folder; anything else falls back
// to the build tree's folder.
#include "platform/foundation/InstalledData.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

struct Case {
    const char* what;
    const char* made;       // what the prefix holds ("" nothing, "dir" the folder, "file" a file in its place)
    const char* programIn;  // the program's folder below the prefix ("" unknown)
    bool installed;         // the installed folder is chosen
};

const Case cases[] = {
    {"installed layout", "dir", "bin", true},
    {"no installed data", "", "bin", false},
    {"a file where the folder belongs", "file", "bin", false},
    {"program folder unknown", "dir", "", false},
    {"program elsewhere in the prefix", "dir", "libexec/moravi", false},
};

TEST(InstalledDataTest, ChoosesTheInstalledFolderOnlyWhenItIsThere)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir prefix;
        const std::filesystem::path data = std::filesystem::path(prefix.path()) / "share" / "moravi" / "resources";
        if (std::string(c.made) == "dir")
            std::filesystem::create_directories(data);
        if (std::string(c.made) == "file") {
            std::filesystem::create_directories(data.parent_path());
            std::ofstream(data) << "not a folder";
        }
        const std::string program = *c.programIn ? prefix.path() + "/" + c.programIn : "";
        const std::string chosen = platform::installedDataFolder(program, "resources", "/build/tree/resources");
        EXPECT_EQ(chosen, c.installed ? data.string() : "/build/tree/resources");
    }
}

TEST(InstalledDataTest, TheRunningProgramIsFoundAndTheBuildTreeKeepsItsResources)
{
    const std::filesystem::path folder = platform::executableFolder();
    EXPECT_TRUE(std::filesystem::exists(folder / "test_foundation")) << folder;
    // Tests run from the build tree, which holds no installed data.
    EXPECT_EQ(platform::defaultResourceFolder(), MORAVI_RESOURCE_DIR);
}

}  // namespace
