/*
 * Wraps a Cairo image surface with a point scale and a name, and loads images from bytes, files or
 * the bundle's resources. imageNamed picks among @2x and @3x variants for the screen scale. It
 * caches what it finds per resource folder, name and scale under a mutex. Each image also owns a
 * short most-recently-used list of resampled copies and destroys them with itself. The loading
 * paths all pass through fromSurface, which takes ownership of the surface and rejects a null or
 * failed one.
 */
#include "platform/graphics/UIImage.h"

#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSData.h"
#include "platform/graphics/CoreGraphics.h"
#include "platform/graphics/ImageCodecs.h"
#include "platform/graphics/ImageResampling.h"
#include "platform/graphics/UIGraphics.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <tuple>

namespace {

// "name@2x" -> 2; 1 without a scale suffix.
double scaleOfFileStem(const std::string& stem)
{
    // Only @2x and @3x are recognised. The stem must be longer than the suffix, so "icon@3x" gives
    // 3 while "@2x" alone stays at 1.
    for (int scale : {2, 3}) {
        const std::string suffix = "@" + std::to_string(scale) + "x";
        if (stem.size() > suffix.size() && stem.compare(stem.size() - suffix.size(), suffix.size(), suffix) == 0)
            return scale;
    }
    return 1;
}

struct NamedCandidate {
    std::string fileName;
    double scale;
};

// The files that can stand for `name` at a screen scale, best first: the variant of the
// screen's scale, the sharper ones, the coarser ones, then the plain file (which is the
// variant of scale 1).
std::vector<NamedCandidate> candidatesFor(const std::string& name, double screenScale)
{
    std::string stem = name, extension = ".png";
    const auto dot = name.rfind('.');
    // A dot at position 0 does not count, and a name without an extension gets ".png": "logo"
    // looks for "logo.png".
    if (dot != std::string::npos && dot > 0) {
        stem = name.substr(0, dot);
        extension = name.substr(dot);
    }
    // A name that carries its scale ("LaunchImage@2x.png") names one file.
    if (const double named = scaleOfFileStem(stem); named > 1)
        return {{stem + extension, named}};
    const int wanted = std::clamp(int(std::lround(screenScale)), 1, 3);
    std::vector<int> order{wanted};
    for (int s = wanted + 1; s <= 3; ++s)
        order.push_back(s);
    // Stops at 2 because the plain file is the scale-1 variant and is inserted separately below.
    for (int s = wanted - 1; s >= 2; --s)
        order.push_back(s);
    std::vector<NamedCandidate> candidates;
    for (int s : order) {
        if (s > 1)
            candidates.push_back({stem + "@" + std::to_string(s) + "x" + extension, double(s)});
    }
    // The plain file is the scale-1 variant: first on a scale-1 screen, else last.
    const auto position = wanted == 1 ? candidates.begin() : candidates.end();
    candidates.insert(position, {stem + extension, 1});
    return candidates;
}

struct NamedCache {
    std::mutex mutex;
    std::map<std::tuple<std::string, std::string, double>, std::shared_ptr<UIImage>> images;
};

NamedCache& namedCache()
{
    static NamedCache cache;
    return cache;
}

}  // namespace

// A scale of zero or less becomes 1, so size() never divides by zero.
UIImage::UIImage(cairo_surface_t* surface, double scale, std::string name)
    : surface_(surface), scale_(scale > 0 ? scale : 1), name_(std::move(name))
{
}

UIImage::~UIImage()
{
    forgetResampled();
    cairo_surface_destroy(surface_);
}

// Returns a new reference that the caller must destroy. Hits move to the back, so the front is the
// least recently used entry and is evicted first when a fourth size arrives.
cairo_surface_t* UIImage::resampledSurface(int width, int height) const
{
    // A list row draws the same few images at one or two sizes; more sizes than this
    // (an image animated through sizes) would only hold memory.
    constexpr std::size_t kKeptSizes = 3;
    std::lock_guard lock(resampledMutex_);
    for (auto it = resampled_.begin(); it != resampled_.end(); ++it) {
        if (it->width == width && it->height == height) {
            // Copied before erase, which invalidates the iterator.
            const Resampled found = *it;
            resampled_.erase(it);
            resampled_.push_back(found);
            return cairo_surface_reference(found.surface);
        }
    }
    // A failed resample returns null and caches nothing, so the next call for that size tries
    // again.
    cairo_surface_t* made = platform::gfx::resample(surface_, width, height);
    if (!made)
        return nullptr;
    if (resampled_.size() == kKeptSizes) {
        cairo_surface_destroy(resampled_.front().surface);
        resampled_.erase(resampled_.begin());
    }
    resampled_.push_back({width, height, made});
    return cairo_surface_reference(made);
}

void UIImage::forgetResampled()
{
    std::lock_guard lock(resampledMutex_);
    for (const Resampled& copy : resampled_)
        cairo_surface_destroy(copy.surface);
    resampled_.clear();
}

std::shared_ptr<UIImage> UIImage::fromSurface(cairo_surface_t* surface, double scale, std::string name)
{
    if (!surface)
        return nullptr;
    // Failed surfaces are destroyed here because fromSurface owns whatever it is given.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    return std::shared_ptr<UIImage>(new UIImage(surface, scale, std::move(name)));
}

std::shared_ptr<UIImage> UIImage::imageWithData(const std::vector<std::uint8_t>& data, double scale)
{
    return fromSurface(platform::gfx::decodeImage(data), scale);
}

std::shared_ptr<UIImage> UIImage::imageWithDataFitting(
    const std::vector<std::uint8_t>& data, std::uint64_t maxPixels, double scale)
{
    const platform::gfx::DecodedImage decoded = platform::gfx::decodeImageFitting(data, maxPixels);
    if (!decoded.surface)
        return nullptr;
    const int width = cairo_image_surface_get_width(decoded.surface);
    // The scale is multiplied by decoded width over declaredWidth, so that size() comes back to
    // declaredWidth points. For example, declared 4000 and decoded 1000 at scale 1 gives scale
    // 0.25, and 1000 / 0.25 = 4000.
    return fromSurface(decoded.surface, decoded.declaredWidth > 0 ? scale * width / decoded.declaredWidth : scale);
}

std::shared_ptr<UIImage> UIImage::imageWithContentsOfFile(const std::string& path)
{
    const auto bytes = platform::dataWithContentsOfFile(path);
    if (!bytes)
        return nullptr;
    return imageWithData(*bytes, scaleOfFileStem(std::filesystem::path(path).stem().string()));
}

std::shared_ptr<UIImage> UIImage::imageNamed(const std::string& name)
{
    if (name.empty())
        return nullptr;
    const std::string folder = NSBundle::mainBundle().resourcePath();
    const double screenScale = DeviceProfile::current().scale;
    NamedCache& cache = namedCache();
    // The key holds the folder and the screen scale, so a variant chosen for one scale or bundle
    // is never served for another.
    const auto key = std::make_tuple(folder, name, screenScale);
    {
        // The lock covers only the lookup, and files are read without it. Two threads that miss at
        // once may both decode, and the later store replaces the earlier one.
        std::lock_guard lock(cache.mutex);
        if (auto found = cache.images.find(key); found != cache.images.end())
            return found->second;
    }
    for (const NamedCandidate& candidate : candidatesFor(name, screenScale)) {
        const auto bytes =
            platform::dataWithContentsOfFile((std::filesystem::path(folder) / candidate.fileName).string());
        if (!bytes)
            continue;
        // The image carries the requested name rather than the file's, so loadedNames lists what
        // callers asked for.
        auto image = fromSurface(platform::gfx::decodeImage(*bytes), candidate.scale, name);
        // A variant that cannot be decoded falls through to the next candidate.
        if (!image)
            continue;
        std::lock_guard lock(cache.mutex);
        cache.images[key] = image;
        return image;
    }
    // Misses are not cached, so each later call with this name reads the files again.
    return nullptr;
}

void UIImage::clearNamedCache()
{
    std::lock_guard lock(namedCache().mutex);
    // Only the cache's references are dropped; images held elsewhere stay alive.
    namedCache().images.clear();
}

std::vector<std::string> UIImage::loadedNames()
{
    std::lock_guard lock(namedCache().mutex);
    std::vector<std::string> names;
    // A name appears more than once when it was loaded for several folders or scales.
    for (const auto& [key, image] : namedCache().images)
        names.push_back(std::get<1>(key));
    std::sort(names.begin(), names.end());
    return names;
}

std::shared_ptr<UIImage> UIImage::imageWithCGImage(const std::shared_ptr<::CGImage>& image, double scale)
{
    if (!image)
        return nullptr;
    // The new reference belongs to the UIImage, and the CGImage keeps its own.
    return fromSurface(cairo_surface_reference(image->surface()), scale);
}

std::shared_ptr<::CGImage> UIImage::CGImage() const
{
    // Shares this image's pixels through a new surface reference.
    return std::make_shared<::CGImage>(cairo_surface_reference(surface_));
}

int UIImage::pixelWidth() const
{
    return cairo_image_surface_get_width(surface_);
}
int UIImage::pixelHeight() const
{
    return cairo_image_surface_get_height(surface_);
}
CGSize UIImage::size() const
{
    // 200×100 pixels at scale 2 give 100×50 points.
    return {pixelWidth() / scale_, pixelHeight() / scale_};
}

std::shared_ptr<UIImage> UIImage::imageWithRenderingMode(UIImageRenderingMode mode) const
{
    // The new image shares the surface but starts with no resampled copies.
    auto image = std::shared_ptr<UIImage>(new UIImage(cairo_surface_reference(surface_), scale_, name_));
    image->renderingMode_ = mode;
    return image;
}

void UIImage::drawInRect(CGRect rect) const
{
    drawInRect(rect, kCGBlendModeNormal, 1);
}

void UIImage::drawInRect(CGRect rect, CGBlendMode mode, double alpha) const
{
    const CGContextRef context = UIGraphicsGetCurrentContext();
    if (!context)
        return;
    context->willDraw();
    // The context's alpha multiplies the alpha passed in: 0.5 in a context at 0.5 draws at 0.25.
    context->drawing().drawImageInRect(*this, rect, mode, alpha * context->state().alpha);
    context->didDraw();
}

void UIImage::drawAtPoint(CGPoint point) const
{
    drawInRect({point, size()});
}

std::vector<std::uint8_t> UIImage::pngData() const
{
    return platform::gfx::encodePNG(surface_);
}

std::vector<std::uint8_t> UIImage::jpegData(double quality) const
{
    return platform::gfx::encodeJPEG(surface_, quality);
}

bool UIImage::writePNGToFile(const std::string& path) const
{
    const auto bytes = pngData();
    // An empty encoding means it failed, and no file is created then.
    if (bytes.empty())
        return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Write or flush failures show up as false.
    return bool(out.flush());
}

std::vector<std::uint8_t> UIImagePNGRepresentation(const std::shared_ptr<UIImage>& image)
{
    // A null image gives empty bytes, the same as a failed encode.
    return image ? image->pngData() : std::vector<std::uint8_t>{};
}

std::vector<std::uint8_t> UIImageJPEGRepresentation(const std::shared_ptr<UIImage>& image, double quality)
{
    return image ? image->jpegData(quality) : std::vector<std::uint8_t>{};
}
