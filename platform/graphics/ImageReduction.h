#pragma once
// Shrinking an image by a whole factor while its rows arrive one at a time, so that a
// picture of millions of pixels shown on a phone never needs all of its rows in memory:
// each pixel out is the mean of a factor x factor block of premultiplied ARGB32 pixels in
// (the blocks of the last row and column may be smaller).
#include <cstdint>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace platform::gfx {

// The least whole factor that brings `width` x `height` to at most `maxPixels` pixels.
unsigned reductionFactor(std::uint64_t width, std::uint64_t height, std::uint64_t maxPixels);
// A side's length once shrunk by `factor` (a partial block still makes a pixel).
unsigned reducedSide(std::uint64_t side, unsigned factor);

class RowReducer {
public:
    // `target` is reducedSide(sourceWidth) wide and has room for every reduced row.
    RowReducer(cairo_surface_t* target, unsigned sourceWidth, unsigned factor);
    // The next source row: `sourceWidth` premultiplied ARGB32 pixels.
    void addRow(const std::uint32_t* row);
    // Writes the block of rows still open (a last, shorter one).
    void finish();

private:
    void writeRow();

    cairo_surface_t* target_;
    unsigned sourceWidth_, factor_;
    int targetRow_ = 0;
    unsigned rowsInBlock_ = 0;
    std::vector<std::uint64_t> sums_;  // alpha, red, green, blue per pixel out
};

// A new ARGB32 surface of `surface` shrunk by `factor`, or null.
cairo_surface_t* reduceSurface(cairo_surface_t* surface, unsigned factor);

}  // namespace platform::gfx
