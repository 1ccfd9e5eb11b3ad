/*
 * Maps each file manager operation onto std::filesystem's error_code forms, so nothing throws.
 * Through fail, any failure becomes false or none, plus an NSError when one is asked for. The
 * single shared manager holds no state, and reading and writing whole files go through the NSData
 * helpers.
 */
#include "platform/foundation/NSFileManager.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

bool fail(NSError* error, const std::error_code& ec, const std::string& what)
{
    // The error is filled only when the caller passed one. Its code is the system error value, and
    // its description names the path.
    if (error)
        *error = NSError{"NSCocoaErrorDomain", ec.value(), what + ": " + ec.message()};
    return false;
}

std::error_code existsError()
{
    return std::make_error_code(std::errc::file_exists);
}

}  // namespace

NSFileManager& NSFileManager::defaultManager()
{
    static NSFileManager manager;
    return manager;
}

bool NSFileManager::fileExistsAtPath(const std::string& path, bool* isDirectory) const
{
    std::error_code ec;
    auto status = fs::status(path, ec);
    bool exists = !ec && fs::exists(status);
    if (isDirectory)
        *isDirectory = exists && fs::is_directory(status);
    return exists;
}

bool NSFileManager::removeItemAtPath(const std::string& path, NSError* error)
{
    std::error_code ec;
    // symlink_status sees a dangling symbolic link as existing, so such a link can still be
    // removed. remove_all deletes the link, not its target.
    if (!fs::exists(fs::symlink_status(path, ec)))
        return fail(error, std::make_error_code(std::errc::no_such_file_or_directory), "cannot remove " + path);
    fs::remove_all(path, ec);
    return ec ? fail(error, ec, "cannot remove " + path) : true;
}

bool NSFileManager::createDirectoryAtPath(const std::string& path, bool withIntermediateDirectories, NSError* error)
{
    std::error_code ec;
    if (withIntermediateDirectories) {
        fs::create_directories(path, ec);
        // create_directories reports no error when the path already exists, even as a file. The
        // extra check turns a file in the way into file_exists.
        if (!ec && !fs::is_directory(path, ec))
            ec = existsError();
    } else if (!fs::create_directory(path, ec) && !ec) {
        // create_directory answers false without an error when the directory already exists.
        ec = existsError();
    }
    return ec ? fail(error, ec, "cannot create directory " + path) : true;
}

std::optional<std::vector<std::string>> NSFileManager::contentsOfDirectoryAtPath(
    const std::string& path, NSError* error) const
{
    std::error_code ec;
    std::vector<std::string> names;
    for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    if (ec) {
        fail(error, ec, "cannot list " + path);
        return std::nullopt;
    }
    // Sorted because directory iteration order is unspecified.
    std::sort(names.begin(), names.end());
    return names;
}

bool NSFileManager::copyItemAtPath(const std::string& source, const std::string& destination, NSError* error)
{
    std::error_code ec;
    if (fs::exists(fs::symlink_status(destination, ec)))
        return fail(error, existsError(), "cannot copy to " + destination);
    // copy_symlinks copies links as links instead of following them.
    fs::copy(source, destination, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
    return ec ? fail(error, ec, "cannot copy " + source) : true;
}

bool NSFileManager::moveItemAtPath(const std::string& source, const std::string& destination, NSError* error)
{
    std::error_code ec;
    // Checked first because rename would otherwise replace an existing file at the destination.
    if (fs::exists(fs::symlink_status(destination, ec)))
        return fail(error, existsError(), "cannot move to " + destination);
    fs::rename(source, destination, ec);
    return ec ? fail(error, ec, "cannot move " + source) : true;
}

bool NSFileManager::createFileAtPath(const std::string& path, const NSData& contents)
{
    return platform::writeDataToFile(contents, path, true);
}

std::optional<NSData> NSFileManager::contentsAtPath(const std::string& path) const
{
    return platform::dataWithContentsOfFile(path);
}

std::optional<std::uint64_t> NSFileManager::fileSizeAtPath(const std::string& path) const
{
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    if (ec)
        return std::nullopt;
    return size;
}
