/*
 * Shrinks premultiplied ARGB32 images by a whole factor, each pixel out being the rounded mean of
 * a factor x factor block in. reductionFactor picks the least factor that meets a pixel budget.
 * RowReducer keeps 64-bit per-channel sums for one band of `factor` source rows and writes one
 * target row each time a band fills. finish must be called once after the last row to write a
 * shorter last band. reduceSurface drives a RowReducer over a whole surface, rows top to bottom.
 */
#include "platform/graphics/ImageReduction.h"

#include <algorithm>
#include <cairo.h>
#include <cstddef>

namespace platform::gfx {

unsigned reducedSide(std::uint64_t side, unsigned factor)
{
    // Rounds up so a partial block still makes a pixel: side 10, factor 3 gives 4.
    return unsigned((side + factor - 1) / factor);
}

unsigned reductionFactor(std::uint64_t width, std::uint64_t height, std::uint64_t maxPixels)
{
    // Example with the 4096 x 4096 budget (16777216): 10000 x 8000 needs 80M, factor 2 gives 5000
    // x 4000 = 20M, factor 3 gives 3334 x 2667 = 8891778, so 3. The second test stops at 1 x 1, so
    // a budget of 0 still ends the loop.
    unsigned factor = 1;
    while (std::uint64_t(reducedSide(width, factor)) * reducedSide(height, factor) > maxPixels &&
        (reducedSide(width, factor) > 1 || reducedSide(height, factor) > 1))
        ++factor;
    return factor;
}

RowReducer::RowReducer(cairo_surface_t* target, unsigned sourceWidth, unsigned factor)
    : target_(target),
      sourceWidth_(sourceWidth),
      factor_(factor),
      sums_(std::size_t(reducedSide(sourceWidth, factor)) * 4, 0)
{
}

void RowReducer::addRow(const std::uint32_t* row)
{
    for (unsigned x = 0; x < sourceWidth_; ++x) {
        const std::uint32_t pixel = row[x];
        // Source column x falls in output column x / factor.
        std::uint64_t* sum = &sums_[std::size_t(x / factor_) * 4];
        // Alpha is the top byte, then red, green, blue, matching the order of the four sums.
        sum[0] += pixel >> 24;
        sum[1] += (pixel >> 16) & 0xff;
        sum[2] += (pixel >> 8) & 0xff;
        sum[3] += pixel & 0xff;
    }
    if (++rowsInBlock_ == factor_)
        writeRow();
}

void RowReducer::finish()
{
    if (rowsInBlock_ > 0)
        writeRow();
}

void RowReducer::writeRow()
{
    auto* out = reinterpret_cast<std::uint32_t*>(
        cairo_image_surface_get_data(target_) + std::ptrdiff_t(targetRow_) * cairo_image_surface_get_stride(target_));
    const std::size_t width = sums_.size() / 4;
    for (std::size_t x = 0; x < width; ++x) {
        // Only the last output column can be narrower: width 10, factor 3 gives 4 columns, the
        // last covering 10 - 3 * 3 = 1 column.
        const unsigned columns = x + 1 < width ? factor_ : sourceWidth_ - unsigned(x) * factor_;
        // rowsInBlock_ is below factor_ only for the short last band written by finish.
        const std::uint64_t count = std::uint64_t(columns) * rowsInBlock_;
        const std::uint64_t* sum = &sums_[x * 4];
        // Rounds to nearest: a total of 5 over 2 pixels gives (5 + 1) / 2 = 3.
        const auto mean = [count](std::uint64_t total) { return std::uint32_t((total + count / 2) / count); };
        out[x] = mean(sum[0]) << 24 | mean(sum[1]) << 16 | mean(sum[2]) << 8 | mean(sum[3]);
    }
    // Sums and the row count start over for the next band.
    std::fill(sums_.begin(), sums_.end(), 0);
    rowsInBlock_ = 0;
    ++targetRow_;
}

cairo_surface_t* reduceSurface(cairo_surface_t* surface, unsigned factor)
{
    const int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
    cairo_surface_t* reduced = cairo_image_surface_create(
        CAIRO_FORMAT_ARGB32, int(reducedSide(unsigned(width), factor)), int(reducedSide(unsigned(height), factor)));
    // Cairo reports failure through an error surface, not null, which still needs destroying.
    if (cairo_surface_status(reduced) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(reduced);
        return nullptr;
    }
    // Flushed before the pixel data is read and written directly; mark_dirty afterwards tells
    // Cairo the data changed.
    cairo_surface_flush(surface);
    cairo_surface_flush(reduced);
    RowReducer reducer(reduced, unsigned(width), factor);
    for (int y = 0; y < height; ++y)
        reducer.addRow(reinterpret_cast<const std::uint32_t*>(
            cairo_image_surface_get_data(surface) + std::ptrdiff_t(y) * cairo_image_surface_get_stride(surface)));
    reducer.finish();
    cairo_surface_mark_dirty(reduced);
    return reduced;
}

}  // namespace platform::gfx
