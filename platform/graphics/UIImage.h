#pragma once
// Images: pixels in a Cairo image surface (ARGB32, premultiplied) with a scale, so the
// size in points is the pixel size over the scale.
#include "platform/foundation/Geometry.h"
#include "platform/graphics/CGBlendMode.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;
class CGImage;
namespace platform {
class FrameBuffer;
}

enum class UIImageRenderingMode { Automatic, AlwaysOriginal, AlwaysTemplate };

class UIImage {
public:
    // An image of the bundle by name ("titleBg", "loading1.png"): the @2x/@3x variant
    // matching the device scale when there is one, else another variant, else the plain
    // file; a name that carries its scale ("LaunchImage@2x.png") names just that file.
    // Null when there is none.
    static std::shared_ptr<UIImage> imageNamed(const std::string& name);
    // Decodes PNG, JPEG or WebP bytes; null when they are none of these.
    static std::shared_ptr<UIImage> imageWithData(const std::vector<std::uint8_t>& data, double scale = 1);
    // As imageWithData, but an image of more than `maxPixels` pixels is decoded shrunk to at
    // most that many. Its size in points stays the size it declares (at a higher scale), so
    // it lays out as the whole image would.
    static std::shared_ptr<UIImage> imageWithDataFitting(
        const std::vector<std::uint8_t>& data, std::uint64_t maxPixels, double scale = 1);
    static std::shared_ptr<UIImage> imageWithContentsOfFile(const std::string& path);
    // Takes ownership of one reference to `surface`.
    static std::shared_ptr<UIImage> fromSurface(cairo_surface_t* surface, double scale, std::string name = {});
    // Shares the bitmap's pixels; null for a null bitmap.
    static std::shared_ptr<UIImage> imageWithCGImage(const std::shared_ptr<::CGImage>& image, double scale = 1);

    // imageNamed reads NSBundle::mainBundle().resourcePath() and keeps what it loaded by
    // folder, name and scale; this forgets it all.
    static void clearNamedCache();
    // The names imageNamed keeps loaded, of any folder and scale, sorted.
    static std::vector<std::string> loadedNames();

    ~UIImage();
    UIImage(const UIImage&) = delete;
    UIImage& operator=(const UIImage&) = delete;

    CGSize size() const;  // in points
    double scale() const { return scale_; }
    int pixelWidth() const;
    int pixelHeight() const;
    cairo_surface_t* surface() const { return surface_; }
    // The pixels stretched to `width` x `height` as drawing at that size shows them, made
    // on the first draw at that size and kept for the next ones (the last few sizes); a
    // new reference, null for an empty size.
    cairo_surface_t* resampledSurface(int width, int height) const;
    // The bundle name it was loaded by, empty otherwise (the host prints it).
    const std::string& name() const { return name_; }

    UIImageRenderingMode renderingMode() const { return renderingMode_; }
    std::shared_ptr<UIImage> imageWithRenderingMode(UIImageRenderingMode mode) const;

    std::shared_ptr<::CGImage> CGImage() const;

    // Draws into the current context (UIGraphicsGetCurrentContext); nothing without one.
    void drawInRect(CGRect rect) const;
    void drawInRect(CGRect rect, CGBlendMode mode, double alpha) const;
    void drawAtPoint(CGPoint point) const;

    // PNG bytes of the pixels.
    std::vector<std::uint8_t> pngData() const;
    // JPEG bytes at a quality from 0 to 1.
    std::vector<std::uint8_t> jpegData(double quality) const;
    // Writes the PNG to `path`; false when it cannot be written.
    bool writePNGToFile(const std::string& path) const;

private:
    friend class platform::FrameBuffer;  // draws into its frames' surfaces again
    UIImage(cairo_surface_t* surface, double scale, std::string name);
    // For the one owner that draws into the surface again: the kept copies are stale.
    void forgetResampled();

    struct Resampled {
        int width, height;
        cairo_surface_t* surface;
    };
    cairo_surface_t* surface_;
    double scale_;
    std::string name_;
    UIImageRenderingMode renderingMode_ = UIImageRenderingMode::Automatic;
    mutable std::mutex resampledMutex_;         // images are shared between threads
    mutable std::vector<Resampled> resampled_;  // the most recently drawn last
};

// The platform's UIImagePNGRepresentation / UIImageJPEGRepresentation: empty for no image.
std::vector<std::uint8_t> UIImagePNGRepresentation(const std::shared_ptr<UIImage>& image);
std::vector<std::uint8_t> UIImageJPEGRepresentation(const std::shared_ptr<UIImage>& image, double quality);
