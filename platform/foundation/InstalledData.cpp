/*
 * Finds a program's read-only data folder: the running executable's folder, read from
 * /proc/self/exe, leads to <prefix>/share/moravi/<name>, and the build-tree folder is the fallback
 * whenever either step fails.
 */
#include "platform/foundation/InstalledData.h"

#include <filesystem>

namespace platform {

std::string executableFolder()
{
    std::error_code ec;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : program.parent_path().string();
}

std::string installedDataFolder(
    const std::string& executableFolder, const std::string& name, const std::string& buildTreeFolder)
{
    if (executableFolder.empty())
        return buildTreeFolder;
    // From /opt/m/bin and "resources" this tests /opt/m/share/moravi/resources; an error while
    // checking it counts as no folder.
    std::filesystem::path installed = std::filesystem::path(executableFolder).parent_path() / "share" / "moravi" / name;
    std::error_code ec;
    if (!std::filesystem::is_directory(installed, ec))
        return buildTreeFolder;
    return installed.lexically_normal().string();
}

std::string defaultResourceFolder()
{
    static const std::string folder = installedDataFolder(executableFolder(), "resources", MORAVI_RESOURCE_DIR);
    return folder;
}

}  // namespace platform
