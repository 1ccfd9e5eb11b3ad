// Small drawing helpers shared by the bundle image generators under tools/: colours,
// rounded shapes, centred CJK text and writing one drawing at several screen scales.
// Header only, so each generator stays one g++ command.
#pragma once
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <string>

namespace drawkit {

struct Colour {
    double r, g, b, a = 1;
};

// Grey n/255, as the screens name their greys.
constexpr Colour grey(int n, double alpha = 1)
{
    return {n / 255.0, n / 255.0, n / 255.0, alpha};
}

constexpr Colour brandRed{0.86, 0.22, 0.20};
constexpr Colour white{1, 1, 1};

inline void setColour(cairo_t* cr, Colour c)
{
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

inline void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// Round caps and joins: every line icon of the bundle uses them.
inline void roundLines(cairo_t* cr, double width)
{
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
}

// Where centredText puts the centre: of the line box (as the guide pages were drawn), or
// of the glyphs themselves, which sits short stamps and button words truly in the middle.
enum class Centring { lineBox, glyphs };

// Text centred on (cx, cy) in the current user space, in the CJK font the system installs.
inline void centredText(cairo_t* cr, const std::string& text, double cx, double cy, double size, Colour colour,
    bool bold = false, Centring centring = Centring::lineBox)
{
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, "WenQuanYi Micro Hei,DejaVu Sans");
    pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
    pango_font_description_set_weight(font, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout, font);
    pango_layout_set_text(layout, text.c_str(), -1);
    double x = 0, y = 0;
    if (centring == Centring::glyphs) {
        PangoRectangle ink{}, logical{};
        pango_layout_get_extents(layout, &ink, &logical);
        x = (ink.x + ink.width / 2.0) / PANGO_SCALE;
        y = (ink.y + ink.height / 2.0) / PANGO_SCALE;
    } else {
        int w = 0, h = 0;
        pango_layout_get_pixel_size(layout, &w, &h);
        x = w / 2.0;
        y = h / 2.0;
    }
    setColour(cr, colour);
    cairo_move_to(cr, cx - x, cy - y);
    pango_cairo_show_layout(cr, layout);
    pango_font_description_free(font);
    g_object_unref(layout);
}

// The file of an image at a scale: "name.png" at 1x, "name@2x.png" and so on above.
inline std::string scaledName(const std::string& stem, int scale)
{
    return scale == 1 ? stem + ".png" : stem + "@" + std::to_string(scale) + "x.png";
}

// One PNG of `w` x `h` points at `scale`, drawn in points. Opaque images (pages, launch
// images) carry no alpha channel, which keeps them smaller.
inline bool writeImage(const std::string& path, double w, double h, double scale,
    const std::function<void(cairo_t*)>& draw, bool opaque = false)
{
    cairo_surface_t* surface = cairo_image_surface_create(
        opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, int(std::lround(w * scale)), int(std::lround(h * scale)));
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, scale, scale);
    draw(cr);
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    if (!ok)
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return ok;
}

using Painter = std::function<void(cairo_t*, double w, double h)>;

// Draws `paint` in points (w x h) into OUT/NAME.png, NAME@2x.png... for each scale.
inline bool drawScaled(const std::string& out, const std::string& name, double w, double h,
    std::initializer_list<int> scales, const Painter& paint)
{
    bool ok = true;
    for (int scale : scales)
        ok &= writeImage(out + "/" + scaledName(name, scale), w, h, scale, [&](cairo_t* cr) { paint(cr, w, h); });
    return ok;
}

}  // namespace drawkit
