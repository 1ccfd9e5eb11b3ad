#pragma once
// Test PNGs written with libpng: the set-up, the error path and the bytes in one place;
// each test says what its image holds.
#include <csetjmp>
#include <cstdint>
#include <functional>
#include <png.h>
#include <vector>

namespace test_png {

// The bytes of a PNG whose header and rows `write` gives to libpng; empty on a libpng error.
inline std::vector<std::uint8_t> writePng(const std::function<void(png_structp, png_infop)>& write)
{
    std::vector<std::uint8_t> bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(
        png, &bytes,
        [](png_structp writer, png_bytep data, png_size_t length) {
            auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(writer));
            out->insert(out->end(), data, data + length);
        },
        nullptr);
    write(png, info);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

}  // namespace test_png
