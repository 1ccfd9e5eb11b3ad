/*
 * Keeps the sandbox's home folder in one process-wide string and derives the four sandbox folders
 * from it by appending fixed subpaths. The home is chosen by setHome or, on the first call to
 * home, from XDG_DATA_HOME, then HOME, then /tmp. Choosing a home also creates it and its four
 * folders as 0700, so any call that reaches home can throw filesystem_error. lockHome takes an
 * exclusive flock on a file in the current home and keeps that descriptor open for the life of the
 * process.
 */
#include "platform/foundation/Sandbox.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
std::string& homeFolder()
{
    static std::string home;
    return home;
}

// A non-empty XDG_DATA_HOME wins; an empty or missing HOME falls back to the same subpath under
// /tmp.
std::string defaultHome()
{
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && *data)
        return std::string(data) + "/moravi";
    const char* user = std::getenv("HOME");
    return std::string(user && *user ? user : "/tmp") + "/.local/share/moravi";
}
}  // namespace

void Sandbox::setHome(const std::string& home)
{
    // Relative paths resolve against the working directory, and lexically_normal keeps a trailing
    // separator, which the loop strips down to a lone "/" at most: "data/" given from /srv becomes
    // /srv/data.
    homeFolder() = std::filesystem::absolute(home).lexically_normal().string();
    while (homeFolder().size() > 1 && homeFolder().back() == '/')
        homeFolder().pop_back();
    // The home is stored before this list is built, since documents() and the others read it
    // through home().
    for (const auto& dir : {homeFolder(), documents(), library(), caches(), temporary()})
        createPrivateFolder(dir);
}

void Sandbox::createPrivateFolder(const std::string& path)
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(path).lexically_normal();
    fs::path partial;
    // Each prefix is created in turn: for /a/b the root "/" is skipped, then /a and /a/b are made;
    // an empty part left by a trailing separator is skipped too.
    for (const auto& part : folder) {
        partial /= part;
        if (part.empty() || partial == partial.root_path())
            continue;
        if (::mkdir(partial.c_str(), 0700) == 0)
            continue;
        // Saved because the stat below overwrites errno.
        const int made = errno;
        // mkdir reports what stopped a new folder; for one that is already there the cause to
        // name is why it cannot be used (a file in its place, a folder that may not be entered).
        struct stat info {};
        if (::stat(partial.c_str(), &info) == 0) {
            if (!S_ISDIR(info.st_mode))
                throw fs::filesystem_error("not a folder", partial, std::make_error_code(std::errc::not_a_directory));
            continue;
        }
        // Here errno comes from stat: EACCES means the parent cannot be searched, so that parent
        // is the path named in the error.
        if (errno == EACCES)
            throw fs::filesystem_error("cannot look into the folder", partial.parent_path(),
                std::make_error_code(std::errc::permission_denied));
        throw fs::filesystem_error("cannot create the folder", partial, std::error_code(made, std::generic_category()));
    }
    if (!fs::is_directory(folder))
        throw fs::filesystem_error("not a folder", folder, std::make_error_code(std::errc::not_a_directory));
    // A folder made by an earlier version followed the umask.
    ::chmod(folder.c_str(), 0700);
}

std::optional<std::string> Sandbox::lockHome()
{
    // The descriptor holding the lock and the home it locks; both last for the process, so a
    // second call for the same home succeeds at once.
    static int held = -1;
    static std::string heldHome;
    if (held >= 0 && heldHome == home())
        return std::nullopt;
    const std::string lockFile = home() + "/.lock";
    // O_CLOEXEC keeps child processes from inheriting the descriptor and with it the lock.
    int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return "cannot open the lock file " + lockFile + ": " + std::strerror(errno);
    // Non-blocking: a lock held elsewhere fails at once with EWOULDBLOCK instead of waiting.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int locked = errno;
        ::close(fd);
        if (locked == EWOULDBLOCK)
            return home() + " is in use by another moravi; quit that one first";
        return "cannot lock " + lockFile + ": " + std::strerror(locked);
    }
    // The old lock is released only after the new one is taken, so a failed switch keeps the
    // previous home locked.
    if (held >= 0)
        ::close(held);  // the previous home of this process is free again
    held = fd;
    heldHome = home();
    return std::nullopt;
}

const std::string& Sandbox::home()
{
    // Lazy default: the first read also creates the default home's folders.
    if (homeFolder().empty())
        setHome(defaultHome());
    return homeFolder();
}

std::string Sandbox::documents()
{
    return home() + "/Documents";
}
std::string Sandbox::library()
{
    return home() + "/Library";
}
std::string Sandbox::caches()
{
    return home() + "/Library/Caches";
}
std::string Sandbox::temporary()
{
    return home() + "/tmp/";
}
