#include "platform/net/ImageDiskCache.h"

#include "platform/foundation/Sandbox.h"

#include <openssl/evp.h>

#include <filesystem>
#include <system_error>

namespace platform {

std::string md5Hex(const std::string& text)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
    static const char hex[] = "0123456789abcdef";
    std::string result;
    for (unsigned int i = 0; i < length; ++i) {
        result += hex[digest[i] >> 4];
        result += hex[digest[i] & 0xF];
    }
    return result;
}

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
    std::filesystem::create_directories(directory(), ignored);
    return writeDataToFile(bytes, pathFor(url), true);
}

void ImageDiskCache::remove(const std::string& url) const
{
    std::error_code ignored;
    std::filesystem::remove(pathFor(url), ignored);
}

} // namespace platform
