/*
 * Measures how well the status bar reads: it captures the screen under the bar, averages the
 * relative luminance of the pixels under each part that statusBarParts reports, and keeps the part
 * whose contrast with the bar's ink is lowest. Luminance is computed per pixel after converting
 * each channel to linear light.
 */
#include "platform/host/StatusBarContrast.h"

#include "platform/foundation/DeviceProfile.h"
#include "platform/graphics/UIImage.h"
#include "platform/host/Screenshot.h"
#include "platform/host/StatusBar.h"
#include "platform/uikit/UIApplication.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <cstdint>

namespace platform {

namespace {

double linearChannel(double value)
{
    // Converts one gamma-encoded channel in 0..1 to linear light: 0.5 becomes ((0.5 + 0.055) /
    // 1.055)^2.4 ≈ 0.214.
    return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

// The mean relative luminance of `picture`'s pixels within `area` (in points).
double meanLuminance(const UIImage& picture, CGRect area)
{
    cairo_surface_t* surface = picture.surface();
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const double scale = picture.scale();
    // The area in points becomes pixel bounds, widened outward by floor and ceil and clipped to
    // the image: x 6..47.5 at scale 2 covers pixels 12..95.
    const int x0 = std::max(0, int(std::floor(area.minX() * scale)));
    const int y0 = std::max(0, int(std::floor(area.minY() * scale)));
    const int x1 = std::min(picture.pixelWidth(), int(std::ceil(area.maxX() * scale)));
    const int y1 = std::min(picture.pixelHeight(), int(std::ceil(area.maxY() * scale)));
    double sum = 0;
    long count = 0;
    for (int y = y0; y < y1; ++y) {
        // Reads each pixel as a native 32-bit word with alpha in the top byte, the layout of
        // cairo's ARGB32 format.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::ptrdiff_t(y) * stride);
        for (int x = x0; x < x1; ++x, ++count) {
            const std::uint32_t argb = row[x];
            // Cairo stores colour premultiplied by alpha, so dividing by alpha restores the
            // straight channel; a fully transparent pixel counts as black.
            const double alpha = double(argb >> 24) / 255;  // premultiplied: unmultiply
            auto channel = [&](int shift) { return alpha > 0 ? double((argb >> shift) & 0xff) / 255 / alpha : 0; };
            sum += relativeLuminance({channel(16), channel(8), channel(0), 1});
        }
    }
    // An area wholly outside the image has no pixels and reads as black (0).
    return count ? sum / double(count) : 0;
}

}  // namespace

double relativeLuminance(const UIColor& colour)
{
    return 0.2126 * linearChannel(colour.red) + 0.7152 * linearChannel(colour.green) +
        0.0722 * linearChannel(colour.blue);
}

double contrastRatio(double luminanceA, double luminanceB)
{
    // Taking max over min keeps the ratio symmetric and at least 1: white against black gives 1.05
    // / 0.05 = 21.
    return (std::max(luminanceA, luminanceB) + 0.05) / (std::min(luminanceA, luminanceB) + 0.05);
}

std::optional<StatusBarReading> readStatusBar()
{
    if (UIApplication::sharedApplication()->isStatusBarHidden())
        return std::nullopt;
    auto under = captureScreenUnderStatusBar();
    if (!under)
        return std::nullopt;
    // Starts at the ratio's ceiling of 21 with no part named. A part replaces it only when
    // strictly lower, so ties keep the earlier part, and if every part reads 21 the part stays
    // empty.
    StatusBarReading worst;
    worst.ink = statusBarInk(shownStatusBarStyle());
    const double inkLuminance = relativeLuminance(worst.ink);
    // The areas come from the device profile's width, the same width the bar is drawn for.
    for (const StatusBarPart& part : statusBarParts(DeviceProfile::current().widthPoints)) {
        const double contrast = contrastRatio(inkLuminance, meanLuminance(*under, part.area));
        if (contrast < worst.contrast)
            worst = {worst.ink, part.name, contrast};
    }
    return worst;
}

}  // namespace platform
