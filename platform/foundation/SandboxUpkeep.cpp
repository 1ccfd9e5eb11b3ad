/*
 * Start-up care and recovery for sandbox files, built on std::filesystem calls that report through
 * error codes, so failures here do not throw. tidySandbox walks the home once, deleting names that
 * match the temporary-file patterns and narrowing the modes of everything else, without touching
 * symbolic links. setAsideUnreadableFile renames one file to the first free ".corrupt" name.
 */
#include "platform/foundation/SandboxUpkeep.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/NSData.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sys/stat.h>

namespace platform {

namespace {

namespace fs = std::filesystem;

bool endsInSixRandomCharacters(std::string_view name)
{
    return name.size() >= 6 &&
        std::all_of(name.end() - 6, name.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}

bool isStaleTemporary(const std::string& name)
{
    // The last occurrence of the marker must be followed by exactly six alphanumerics: with marker
    // M, "PrefsMa1B2c3" matches but "PrefsMa1B2c" does not.
    const std::size_t marker = name.rfind(temporaryFileMarker);
    if (marker != std::string::npos && name.size() == marker + temporaryFileMarker.size() + 6)
        return endsInSixRandomCharacters(name);
    // An older version wrote "NAME.plist" through "NAME.plist.XXXXXX".
    static constexpr std::string_view legacy = ".plist.";
    // Needs at least one character before ".plist.", so a name that is only ".plist.abc123" is
    // kept.
    return name.size() > legacy.size() + 6 &&
        name.compare(name.size() - 6 - legacy.size(), legacy.size(), legacy) == 0 && endsInSixRandomCharacters(name);
}

void narrow(const fs::path& path, fs::perms wanted)
{
    std::error_code error;
    // symlink_status reads the link itself, so a link's target never has its mode changed.
    const auto status = fs::symlink_status(path, error);
    // Only a mode open to group or others is replaced, and then wholly by `wanted`: a 0644 file
    // becomes 0600. Failures are ignored.
    if (!error && (status.permissions() & (fs::perms::group_all | fs::perms::others_all)) != fs::perms::none)
        fs::permissions(path, wanted, fs::perm_options::replace, error);
}

}  // namespace

void tidySandbox(const std::string& home)
{
    constexpr auto privateFolder = fs::perms::owner_all;
    constexpr auto privateFile = fs::perms::owner_read | fs::perms::owner_write;
    std::error_code error;
    // The iterator never yields the home itself, so it is narrowed first.
    narrow(home, privateFolder);
    fs::recursive_directory_iterator walk(home, fs::directory_options::skip_permission_denied, error);
    // An error while advancing ends the walk quietly; folders that cannot be read are skipped
    // instead of ending it.
    for (; !error && walk != fs::recursive_directory_iterator(); walk.increment(error)) {
        const fs::directory_entry& entry = *walk;
        std::error_code kind;
        // Links are neither deleted nor narrowed, and by default the iterator does not descend
        // through them.
        if (entry.is_symlink(kind))
            continue;
        if (entry.is_directory(kind)) {
            narrow(entry.path(), privateFolder);
        } else if (entry.is_regular_file(kind)) {
            if (isStaleTemporary(entry.path().filename().string())) {
                std::error_code removed;
                fs::remove(entry.path(), removed);
                logLine("sandbox: removed the temporary file " + entry.path().string() + " of an interrupted write");
            } else {
                narrow(entry.path(), privateFile);
            }
        }
    }
}

std::optional<std::string> setAsideUnreadableFile(const std::string& path)
{
    std::error_code error;
    // Tries PATH.corrupt, then PATH.corrupt-2 up to PATH.corrupt-100; a dangling link counts as
    // taken because symlink_status sees it.
    for (int n = 1; n <= 100; ++n) {
        const std::string aside = path + ".corrupt" + (n == 1 ? "" : "-" + std::to_string(n));
        if (fs::exists(fs::symlink_status(aside, error)))
            continue;
        fs::rename(path, aside, error);
        // A failed rename ends the search instead of moving on to the next name.
        if (error)
            break;
        logLine("cannot read " + path + "; kept it as " + aside + " and started afresh");
        return aside;
    }
    logLine("cannot read " + path + " and cannot move it aside; it is left in place");
    return std::nullopt;
}

}  // namespace platform
