#pragma once
// Decoded images kept in memory by address, the least recently used dropped first
// when their pixels pass a limit.
//
// The limit counts every image put here, also those that views still hold: an image
// somebody else holds is never dropped (dropping it would free nothing, and the next load
// of its address would decode a second copy), so only images the cache alone holds go.
// The pixels handed out thus stay within the limit, or within what is shown at once
// when that alone is more.
#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

class UIImage;

namespace platform {

class ImageMemoryCache {
public:
    static constexpr std::size_t defaultByteLimit = 64 << 20;
    explicit ImageMemoryCache(std::size_t byteLimit = defaultByteLimit) : byteLimit_(byteLimit) {}

    std::shared_ptr<UIImage> get(const std::string& url);
    void put(const std::string& url, std::shared_ptr<UIImage> image);
    void clear();

    std::size_t count() const { return entries_.size(); }
    std::size_t bytes() const { return bytes_; }

private:
    struct Entry {
        std::string url;
        std::shared_ptr<UIImage> image;
        std::size_t cost;
    };
    void erase(std::list<Entry>::iterator it);
    // Drops the least recently used images nobody else holds while the pixels pass the limit.
    void trim();

    std::size_t byteLimit_;
    std::size_t bytes_ = 0;
    std::list<Entry> order_;  // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> entries_;
};

}  // namespace platform
