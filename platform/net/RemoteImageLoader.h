#pragma once
// Loads images by address for image views and buttons: from memory, else from the disk
// cache, else over HTTP (GET, "Accept: image/webp,image/*;q=0.8", 15-second time-out,
// at most six downloads at once, the rest queued in order). A download is stopped once it
// passes maxImageBytes, and an image of more pixels than the decoders take
// (platform::gfx::maxDecodedPixels) is no image: either is a failed load.
//
// An image of more pixels than the device's screen is decoded shrunk to at most the
// screen's pixels (its size in points unchanged): no view shows more of it. The decoded
// images handed out are counted by the memory cache within its limit (defaultDecodedByteLimit),
// those views still hold included; when the limit is passed the least recently used
// images that nobody else holds are dropped (never one a view shows: it stays, and a
// later load of its address shares it).
//
// Several loads of one address share one download. Within one run an address whose
// download failed for good (an error status, bytes that are no image, a broken
// connection) is not tried again; being offline, a time-out or a cancel does not count.
//
// Main thread only. Answers known at once (memory or disk cache, an address that failed
// before, an empty address) call the completion before `load` returns; downloads answer
// later on the main run loop.
#include "platform/net/HttpClient.h"
#include "platform/net/ImageDiskCache.h"
#include "platform/net/ImageMemoryCache.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class UIImage;

struct ImageLoadError {
    HttpErrorKind kind = HttpErrorKind::None;
    int status = 0;  // the server's status when it answered
    std::string message;
    explicit operator bool() const { return kind != HttpErrorKind::None; }
};

class RemoteImageLoader {
public:
    // Who a load is for (an image view, a button); cancelling is per owner.
    using OwnerKey = const void*;
    // An image and no error, or no image and the error.
    using Completion = std::function<void(std::shared_ptr<UIImage> image, const ImageLoadError& error)>;

    static constexpr int maxConcurrentDownloads = 6;
    static constexpr double timeout = 15;
    static constexpr const char* acceptHeader = "image/webp,image/*;q=0.8";
    // 8 MB: a photograph of the most pixels decoded (4096 x 4096) takes a few MB as JPEG or
    // WebP; the pictures the lists show take tens of kB.
    static constexpr std::size_t maxImageBytes = 8 * 1024 * 1024;
    // 64 MB of decoded pixels: a few screens' worth of pictures at the screen's size.
    static constexpr std::size_t defaultDecodedByteLimit = platform::ImageMemoryCache::defaultByteLimit;

    // The most pixels an image is decoded with: those of the current device's screen.
    static std::uint64_t maxDecodedImagePixels();

    // The loader image views and buttons share (disk cache under the sandbox's caches).
    static RemoteImageLoader& shared();

    // `diskDirectory`: empty means Sandbox::caches() + "/images".
    explicit RemoteImageLoader(std::string diskDirectory = {}, std::size_t decodedByteLimit = defaultDecodedByteLimit);
    ~RemoteImageLoader();
    RemoteImageLoader(const RemoteImageLoader&) = delete;
    RemoteImageLoader& operator=(const RemoteImageLoader&) = delete;

    // Loads `url` for `owner` (may be null: then only cancelAll stops it). Does not cancel
    // the owner's earlier loads: a reused view calls `cancel(owner)` first.
    void load(const std::string& url, OwnerKey owner, Completion completion = {});
    // Forgets the owner's loads without calling their completions; a download nobody
    // waits for any more is stopped (or leaves the queue).
    void cancel(OwnerKey owner);
    void cancelAll();

    // The image in memory or on disk (read and kept in memory), else null.
    std::shared_ptr<UIImage> cachedImage(const std::string& url);
    bool hasFailed(const std::string& url) const { return failed_.count(url) != 0; }
    void clearMemory() { memory_.clear(); }
    // The pixels' bytes of the decoded images in memory, those views hold included.
    std::size_t decodedBytes() const { return memory_.bytes(); }
    // A new run: cancels everything, closes the connections, empties the memory cache and
    // forgets failed addresses (the disk cache stays).
    void reset();

    int runningDownloads() const;
    int queuedDownloads() const { return static_cast<int>(queue_.size()); }

    HttpClient& client() { return *client_; }

private:
    struct Waiter {
        OwnerKey owner;
        Completion completion;
    };
    struct Download {
        std::vector<Waiter> waiters;
        HttpClient::RequestId request = 0;  // 0 while queued
    };

    std::shared_ptr<UIImage> fromDisk(const std::string& url);
    static std::shared_ptr<UIImage> decode(const std::vector<std::uint8_t>& bytes);
    void startQueued();
    void finish(const std::string& url, const std::shared_ptr<Download>& download, const HttpResponse& response);
    void drop(const std::string& url);  // a download nobody waits for

    std::unique_ptr<HttpClient> client_ = std::make_unique<HttpClient>();
    platform::ImageDiskCache disk_;
    platform::ImageMemoryCache memory_;
    std::map<std::string, std::shared_ptr<Download>> downloads_;
    std::deque<std::string> queue_;
    std::set<std::string> failed_;
};
