/*
 * Serves images by address from the memory cache, then the disk cache, then a download through the
 * HTTP client. downloads_ holds one Download per address with every waiting completion. New
 * downloads wait in queue_, and startQueued sends them while fewer than maxConcurrentDownloads are
 * running. finish decodes the answer, fills both caches or records the address in failed_, refills
 * the free slots and then calls the waiters.
 */
#include "platform/net/RemoteImageLoader.h"

#include "platform/foundation/DeviceProfile.h"
#include "platform/graphics/UIImage.h"

#include <algorithm>

namespace {
// These failures say nothing about the image itself, so finish keeps them out of failed_ and a
// later load downloads again.
bool worthRetrying(HttpErrorKind kind)
{
    return kind == HttpErrorKind::Offline || kind == HttpErrorKind::TimedOut || kind == HttpErrorKind::Cancelled;
}
}  // namespace

RemoteImageLoader& RemoteImageLoader::shared()
{
    static RemoteImageLoader loader;
    return loader;
}

RemoteImageLoader::RemoteImageLoader(std::string diskDirectory, std::size_t decodedByteLimit)
    : disk_(std::move(diskDirectory)), memory_(decodedByteLimit)
{
}

RemoteImageLoader::~RemoteImageLoader() = default;

// Multiplied in 64 bits so the product cannot overflow; a 1920 x 1080 mode gives 2,073,600.
std::uint64_t RemoteImageLoader::maxDecodedImagePixels()
{
    const DeviceProfile& device = DeviceProfile::current();
    return std::uint64_t(device.modeWidthPixels) * std::uint64_t(device.modeHeightPixels);
}

std::shared_ptr<UIImage> RemoteImageLoader::decode(const std::vector<std::uint8_t>& bytes)
{
    return UIImage::imageWithDataFitting(bytes, maxDecodedImagePixels());
}

std::shared_ptr<UIImage> RemoteImageLoader::fromDisk(const std::string& url)
{
    auto bytes = disk_.read(url);
    if (!bytes)
        return nullptr;
    auto image = decode(*bytes);
    if (!image) {
        disk_.remove(url);  // a damaged file: download it again
        return nullptr;
    }
    memory_.put(url, image);
    return image;
}

std::shared_ptr<UIImage> RemoteImageLoader::cachedImage(const std::string& url)
{
    if (auto image = memory_.get(url))
        return image;
    return fromDisk(url);
}

void RemoteImageLoader::load(const std::string& url, OwnerKey owner, Completion completion)
{
    // Every exit of load goes through answer, so a null completion is allowed for any outcome; the
    // early returns use completion before it is moved into the waiter further down.
    auto answer = [&](std::shared_ptr<UIImage> image, ImageLoadError error) {
        if (completion)
            completion(std::move(image), error);
    };
    if (url.empty())
        return answer(nullptr, {HttpErrorKind::Other, 0, "no image address"});
    if (failed_.count(url))
        return answer(nullptr, {HttpErrorKind::Other, 0, "the image at " + url + " failed to load before"});
    if (auto image = cachedImage(url))
        return answer(image, {});

    // operator[] makes an empty entry for a new address, and only then is a Download made and
    // queued. A second load of the same address joins the first one's waiters and is not queued
    // twice.
    auto& download = downloads_[url];
    if (!download) {
        download = std::make_shared<Download>();
        queue_.push_back(url);
    }
    download->waiters.push_back(Waiter{owner, std::move(completion)});
    startQueued();
}

int RemoteImageLoader::runningDownloads() const
{
    // A queued download has request 0 until startQueued sends it, so only downloads handed to the
    // client count.
    return static_cast<int>(std::count_if(
        downloads_.begin(), downloads_.end(), [](const auto& entry) { return entry.second->request != 0; }));
}

void RemoteImageLoader::startQueued()
{
    while (!queue_.empty() && runningDownloads() < maxConcurrentDownloads) {
        std::string url = queue_.front();
        queue_.pop_front();
        std::shared_ptr<Download> download = downloads_.at(url);
        HttpRequest request;
        request.url = url;
        request.timeout = timeout;
        request.maxBodyBytes = maxImageBytes;
        request.headers.set("Accept", acceptHeader);
        // An image may live anywhere (a content server, a resizer); its request carries
        // nothing of the user's, never the log-in token, so a redirect elsewhere is safe.
        request.redirects = HttpRedirects::AnyOrigin;
        download->request = client_->send(
            request, [this, url, download](const HttpResponse& response) { finish(url, download, response); });
    }
}

void RemoteImageLoader::finish(
    const std::string& url, const std::shared_ptr<Download>& download, const HttpResponse& response)
{
    // A dropped download whose answer still arrives finds no entry, or a different Download if the
    // address was loaded again after the drop. Either way the answer is ignored and its waiters
    // are not called.
    auto current = downloads_.find(url);
    if (current == downloads_.end() || current->second != download)
        return;  // dropped meanwhile
    downloads_.erase(current);

    std::shared_ptr<UIImage> image;
    ImageLoadError error;
    // A transport error keeps its own kind and message. A failing status with kind None, such as
    // 404, becomes Other with the message "HTTP status 404".
    if (!response.success()) {
        error = {response.error == HttpErrorKind::None ? HttpErrorKind::Other : response.error, response.status,
            response.error == HttpErrorKind::None ? "HTTP status " + std::to_string(response.status)
                                                  : response.errorMessage};
    } else if (!(image = decode(response.body))) {
        error = {HttpErrorKind::Other, response.status, "the data at " + url + " is no image"};
    }
    if (image) {
        memory_.put(url, image);
        disk_.write(url, response.body);
    } else if (!worthRetrying(error.kind)) {
        failed_.insert(url);
    }

    // A completion may load or cancel: start the queue first and work on a copy.
    startQueued();
    for (auto& waiter : download->waiters)
        if (waiter.completion)
            waiter.completion(image, error);
}

void RemoteImageLoader::drop(const std::string& url)
{
    auto found = downloads_.find(url);
    if (found == downloads_.end())
        return;
    std::shared_ptr<Download> download = found->second;
    downloads_.erase(found);
    // A running download is cancelled at the client; a queued one has no request id and only has
    // to leave queue_.
    if (download->request)
        client_->cancel(download->request);
    else
        std::erase(queue_, url);
}

void RemoteImageLoader::cancel(OwnerKey owner)
{
    std::vector<std::string> abandoned;
    for (auto& [url, download] : downloads_) {
        std::erase_if(download->waiters, [&](const Waiter& waiter) { return waiter.owner == owner; });
        if (download->waiters.empty())
            abandoned.push_back(url);
    }
    // The drops run after the loop because drop erases from downloads_, which would invalidate the
    // loop's iterator.
    for (const auto& url : abandoned)
        drop(url);
    startQueued();
}

void RemoteImageLoader::cancelAll()
{
    std::vector<std::string> urls;
    for (const auto& entry : downloads_)
        urls.push_back(entry.first);
    for (const auto& url : urls)
        drop(url);
}

void RemoteImageLoader::reset()
{
    // Cancelling first lets each running request be cancelled on the client that sent it, before
    // that client is replaced.
    cancelAll();
    // A new client: the old one closes its kept-alive connections as it goes.
    client_ = std::make_unique<HttpClient>();
    memory_.clear();
    failed_.clear();
}
