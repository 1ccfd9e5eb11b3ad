#pragma once
// Reads QR codes back from an image with zbar, as a phone's camera would: the image laid
// over white (a transparent pixel is the white card behind it), in grey levels.
#include "platform/graphics/UIImage.h"
#include "tests/graphics/Pixels.h"

#include <zbar.h>

#include <cstdint>
#include <string>
#include <vector>

inline std::vector<std::string> readQRCodes(const UIImage& image)
{
    using namespace zbar;  // the C interface, declared in that namespace under C++
    const int width = image.pixelWidth();
    const int height = image.pixelHeight();
    std::vector<std::uint8_t> grey(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const auto p = graphics_test::pixelAt(image, x, y);
            // Premultiplied: over white, a channel is its value plus the uncovered part.
            const int over = 255 - p.a;
            grey[std::size_t(y) * std::size_t(width) + std::size_t(x)] =
                std::uint8_t((p.r + over + p.g + over + p.b + over) / 3);
        }
    zbar_image_scanner_t* scanner = zbar_image_scanner_create();
    zbar_image_scanner_set_config(scanner, ZBAR_NONE, ZBAR_CFG_ENABLE, 0);
    zbar_image_scanner_set_config(scanner, ZBAR_QRCODE, ZBAR_CFG_ENABLE, 1);
    zbar_image_t* frame = zbar_image_create();
    zbar_image_set_format(frame, zbar_fourcc('Y', '8', '0', '0'));
    zbar_image_set_size(frame, unsigned(width), unsigned(height));
    zbar_image_set_data(frame, grey.data(), grey.size(), nullptr);
    std::vector<std::string> texts;
    if (zbar_scan_image(scanner, frame) > 0)
        for (const zbar_symbol_t* symbol = zbar_image_first_symbol(frame); symbol; symbol = zbar_symbol_next(symbol))
            texts.emplace_back(zbar_symbol_get_data(symbol), zbar_symbol_get_data_length(symbol));
    zbar_image_destroy(frame);
    zbar_image_scanner_destroy(scanner);
    return texts;
}
