/*
 * Opens the named X display, reads the window's full area as an XImage and copies it pixel by
 * pixel into an RGB24 cairo surface, which becomes a UIImage at scale 1. If the display cannot be
 * opened, or the window cannot be queried or read, it returns null.
 */
#include "tests/window/XWindowGrab.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cairo.h>
#include <cstdint>

std::shared_ptr<UIImage> grabXWindow(const std::string& display, unsigned long id)
{
    Display* x = XOpenDisplay(display.c_str());
    if (!x)
        return nullptr;
    std::shared_ptr<UIImage> picture;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(x, id, &attributes)) {
        if (XImage* image =
                XGetImage(x, id, 0, 0, unsigned(attributes.width), unsigned(attributes.height), AllPlanes, ZPixmap)) {
            cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, image->width, image->height);
            std::uint8_t* row = cairo_image_surface_get_data(surface);
            // Rows may be padded, so each row starts `stride` bytes after the last, not at width ×
            // 4.
            const int stride = cairo_image_surface_get_stride(surface);
            // The mask keeps the low 24 bits, which is all an RGB24 pixel uses.
            for (int y = 0; y < image->height; ++y, row += stride)
                for (int px = 0; px < image->width; ++px)
                    reinterpret_cast<std::uint32_t*>(row)[px] = std::uint32_t(XGetPixel(image, px, y)) & 0xFFFFFF;
            // Cairo must be told that its pixel data was written directly.
            cairo_surface_mark_dirty(surface);
            picture = UIImage::fromSurface(surface, 1);
            XDestroyImage(image);
        }
    }
    // Reached on every path once the display is open, including failed reads.
    XCloseDisplay(x);
    return picture;
}
