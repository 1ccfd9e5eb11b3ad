/*
 * Stores each address's bytes in one file under the cache directory, named by the hex MD5 of the
 * address. The same path is used for reading, writing and removing.
 */
#include "platform/net/ImageDiskCache.h"

#include "platform/foundation/MD5.h"
#include "platform/foundation/Sandbox.h"

#include <filesystem>
#include <system_error>

namespace platform {

ImageDiskCache::ImageDiskCache(std::string directory) : directory_(std::move(directory)) {}

std::string ImageDiskCache::directory() const
{
    return directory_.empty() ? Sandbox::caches() + "/images" : directory_;
}

std::string ImageDiskCache::pathFor(const std::string& url) const
{
    return directory() + "/" + md5Hex(url);
}

std::optional<NSData> ImageDiskCache::read(const std::string& url) const
{
    return dataWithContentsOfFile(pathFor(url));
}

bool ImageDiskCache::write(const std::string& url, const NSData& bytes) const
{
    std::error_code ignored;
    // Errors are ignored here. If the folder is still missing, the write itself fails and returns
    // false.
    std::filesystem::create_directories(directory(), ignored);
    return writeDataToFile(bytes, pathFor(url), true);
}

void ImageDiskCache::remove(const std::string& url) const
{
    std::error_code ignored;
    // A missing file is not an error, and the error code is dropped.
    std::filesystem::remove(pathFor(url), ignored);
}

}  // namespace platform
