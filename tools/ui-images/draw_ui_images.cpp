// Draws the bundle images of the base screen: the title bar background "titleBg", the
// back arrow "System_Nav_Back_btn" and the four frames "loading1" to "loading4" of the
// small loading animation, each at 1x and 2x. Run once by ./draw; the PNGs are kept in
// resources/.
//
// Usage: draw_ui_images OUTPUT_DIR
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

namespace {

struct Colour {
    double r, g, b, a = 1;
};

constexpr Colour brandRed{0.86, 0.22, 0.20};
constexpr Colour brandRedDark{0.76, 0.17, 0.16};
constexpr Colour white{1, 1, 1};
constexpr Colour dotGrey{0.78, 0.78, 0.78};

void setColour(cairo_t* cr, Colour c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// Draws `paint` in points (w x h) at both scales into OUT/NAME.png and OUT/NAME@2x.png.
bool drawBoth(const std::string& out, const std::string& name, double w, double h,
              const std::function<void(cairo_t*, double, double)>& paint)
{
    for (int scale : {1, 2}) {
        const int pw = int(std::ceil(w * scale));
        const int ph = int(std::ceil(h * scale));
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
        cairo_t* cr = cairo_create(surface);
        cairo_scale(cr, scale, scale);
        paint(cr, w, h);
        cairo_destroy(cr);
        const std::string path = out + "/" + name + (scale == 2 ? "@2x" : "") + ".png";
        const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
        cairo_surface_destroy(surface);
        if (!ok) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return false;
        }
    }
    return true;
}

// A brand-red bar, a shade darker towards the bottom so the white title stands out.
void titleBackground(cairo_t* cr, double w, double h)
{
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(gradient, 0, brandRed.r, brandRed.g, brandRed.b);
    cairo_pattern_add_color_stop_rgb(gradient, 1, brandRedDark.r, brandRedDark.g, brandRedDark.b);
    cairo_set_source(cr, gradient);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    cairo_pattern_destroy(gradient);
}

// A white chevron pointing left, filling its box.
void backArrow(cairo_t* cr, double w, double h)
{
    const double inset = 1.0;
    setColour(cr, white);
    cairo_set_line_width(cr, 1.6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, w - inset, inset);
    cairo_line_to(cr, inset, h / 2);
    cairo_line_to(cr, w - inset, h - inset);
    cairo_stroke(cr);
}

// Four dots; the frame's own dot is red and larger, the others grey.
void loadingFrame(cairo_t* cr, double w, double h, int active)
{
    const double step = w / 4;
    for (int i = 0; i < 4; ++i) {
        const bool on = i == active;
        setColour(cr, on ? brandRed : dotGrey);
        cairo_arc(cr, step * (i + 0.5), h / 2, on ? h / 2 - 0.5 : h / 2 - 1.5, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    const std::string out = argv[1];
    bool ok = drawBoth(out, "titleBg", 375, 64, titleBackground);
    ok = drawBoth(out, "System_Nav_Back_btn", 7, 12, backArrow) && ok;
    for (int frame = 0; frame < 4; ++frame) {
        ok = drawBoth(out, "loading" + std::to_string(frame + 1), 31, 8,
                      [frame](cairo_t* cr, double w, double h) { loadingFrame(cr, w, h, frame); }) &&
             ok;
    }
    return ok ? 0 : 1;
}
