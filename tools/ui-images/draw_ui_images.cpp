// Draws the bundle images of the base screen: the title bar background "titleBg", the
// back arrow "System_Nav_Back_btn" and the four frames "loading1" to "loading4" of the
// small loading animation, each at 1x and 2x. Run once by ./draw; the PNGs are kept in
// resources/.
//
// Usage: draw_ui_images OUTPUT_DIR
#include "draw_kit.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

using namespace drawkit;

constexpr Colour brandRedDark{0.76, 0.17, 0.16};
constexpr Colour dotGrey{0.78, 0.78, 0.78};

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

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    const std::string out = argv[1];
    bool ok = drawScaled(out, "titleBg", 375, 64, {1, 2}, titleBackground);
    ok = drawScaled(out, "System_Nav_Back_btn", 7, 12, {1, 2}, backArrow) && ok;
    for (int frame = 0; frame < 4; ++frame) {
        ok = drawScaled(out, "loading" + std::to_string(frame + 1), 31, 8, {1, 2},
                 [frame](cairo_t* cr, double w, double h) { loadingFrame(cr, w, h, frame); }) &&
            ok;
    }
    return ok ? 0 : 1;
}
