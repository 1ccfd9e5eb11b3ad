#pragma once
// Downloaded image bytes kept on disk: one file per address, named by the MD5 of the
// address, so the cache survives the run (and the loader).
#include "platform/foundation/NSData.h"

#include <optional>
#include <string>

namespace platform {

class ImageDiskCache {
public:
    // `directory`: empty means Sandbox::caches() + "/images", looked up at each use (the
    // sandbox may change between runs of the tests).
    explicit ImageDiskCache(std::string directory = {});

    std::string directory() const;
    std::string pathFor(const std::string& url) const;

    std::optional<NSData> read(const std::string& url) const;
    // Writes atomically; false when the folder cannot be written.
    bool write(const std::string& url, const NSData& bytes) const;
    void remove(const std::string& url) const;

private:
    std::string directory_;
};

}  // namespace platform
