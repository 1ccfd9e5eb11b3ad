/*
 * A least-recently-used cache. order_ lists entries newest first, and entries_ maps each address
 * to its list node, so get moves a hit to the front in constant time. put adds the new entry's
 * cost, and trim drops unheld images from the back.
 */
#include "platform/net/ImageMemoryCache.h"

#include "platform/graphics/UIImage.h"

namespace platform {

std::shared_ptr<UIImage> ImageMemoryCache::get(const std::string& url)
{
    auto found = entries_.find(url);
    if (found == entries_.end())
        return nullptr;
    order_.splice(order_.begin(), order_, found->second);
    return found->second->image;
}

void ImageMemoryCache::put(const std::string& url, std::shared_ptr<UIImage> image)
{
    // Replacing an address first removes the old entry and its cost, so putting a null image just
    // evicts it.
    if (auto found = entries_.find(url); found != entries_.end())
        erase(found->second);
    if (!image)
        return;
    // Four bytes per pixel, so a 100 x 50 image costs 20000.
    std::size_t cost =
        static_cast<std::size_t>(image->pixelWidth()) * static_cast<std::size_t>(image->pixelHeight()) * 4;
    order_.push_front(Entry{url, std::move(image), cost});
    entries_[url] = order_.begin();
    bytes_ += cost;
    trim();
}

void ImageMemoryCache::trim()
{
    if (order_.empty())
        return;
    // The newest image stays even when it alone passes the limit.
    for (auto it = std::prev(order_.end()); bytes_ > byteLimit_ && it != order_.begin();) {
        // The iterator steps back before the erase, so erasing the candidate never invalidates it.
        const auto candidate = it--;
        if (candidate->image.use_count() == 1)
            erase(candidate);
    }
}

void ImageMemoryCache::clear()
{
    order_.clear();
    entries_.clear();
    bytes_ = 0;
}

void ImageMemoryCache::erase(std::list<Entry>::iterator it)
{
    bytes_ -= it->cost;
    entries_.erase(it->url);
    order_.erase(it);
}

}  // namespace platform
