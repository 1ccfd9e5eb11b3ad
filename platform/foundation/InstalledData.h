#pragma once
// Where a program finds its read-only data. An installed copy keeps it in
// <prefix>/share/moravi/<name>, found from the running executable in <prefix>/bin, so it
// runs wherever the prefix was copied; a program in the build tree has no such folder and
// uses the source tree's, compiled in.
#include <string>

namespace platform {

// The folder of the running executable (/proc/self/exe); empty when it cannot be read.
std::string executableFolder();

// <executable folder>/../share/moravi/<name> when that folder exists, else buildTreeFolder.
std::string installedDataFolder(
    const std::string& executableFolder, const std::string& name, const std::string& buildTreeFolder);

// The application bundle's resources ("resources" of the installed data, else the build
// tree's MORAVI_RESOURCE_DIR).
std::string defaultResourceFolder();

}  // namespace platform
