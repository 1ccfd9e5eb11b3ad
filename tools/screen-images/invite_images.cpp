// The invitation page's images: the six share-target icons (WeChat friend, Moments,
// Weibo, QQ friend, Qzone, SMS) and the scan mark under the QR code. The hairline under
// "分享到" is the alliance screens' "lineImage".
#include "draw_kit.h"
#include "screen_images.h"

namespace {

using namespace drawkit;

constexpr Colour chatGreen{0.16, 0.73, 0.27};
constexpr Colour weiboRed{0.90, 0.22, 0.18};
constexpr Colour qqBlue{0.11, 0.58, 0.89};
constexpr Colour zoneYellow{0.98, 0.72, 0.10};
constexpr Colour smsGreen{0.30, 0.80, 0.38};

// A round icon of `colour` filling its square box, with `glyph` drawn on it in white.
Painter roundIcon(Colour colour, std::function<void(cairo_t*, double side)> glyph)
{
    return [colour, glyph](cairo_t* cr, double w, double) {
        cairo_arc(cr, w / 2, w / 2, w / 2 - 0.5, 0, 2 * M_PI);
        setColour(cr, colour);
        cairo_fill(cr);
        setColour(cr, white);
        glyph(cr, w);
    };
}

// A speech bubble: an ellipse with a small tail at its lower left (or right when `mirrored`).
void bubble(cairo_t* cr, double cx, double cy, double rx, double ry, bool mirrored)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_fill(cr);
    const double side = mirrored ? 1 : -1;
    cairo_move_to(cr, cx + side * rx * 0.45, cy + ry * 0.7);
    cairo_line_to(cr, cx + side * rx * 0.75, cy + ry * 1.25);
    cairo_line_to(cr, cx + side * rx * 0.05, cy + ry * 0.9);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void eyes(cairo_t* cr, double cx, double cy, double gap, double r, Colour colour)
{
    setColour(cr, colour);
    for (double x : {cx - gap / 2, cx + gap / 2}) {
        cairo_arc(cr, x, cy, r, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

// Two chat bubbles, the front one overlapping the back one.
void chatGlyph(cairo_t* cr, double s)
{
    bubble(cr, s * 0.42, s * 0.43, s * 0.22, s * 0.18, false);
    eyes(cr, s * 0.42, s * 0.40, s * 0.14, s * 0.025, chatGreen);
    setColour(cr, chatGreen);
    cairo_arc(cr, s * 0.61, s * 0.60, s * 0.20, 0, 2 * M_PI);
    cairo_fill(cr);
    setColour(cr, white);
    bubble(cr, s * 0.61, s * 0.60, s * 0.17, s * 0.14, true);
    eyes(cr, s * 0.61, s * 0.58, s * 0.11, s * 0.02, chatGreen);
}

// A camera aperture of six coloured blades: the circle of friends.
void apertureGlyph(cairo_t* cr, double s)
{
    const Colour blades[] = {{0.98, 0.36, 0.31}, {0.99, 0.70, 0.17}, {0.55, 0.80, 0.25}, {0.16, 0.73, 0.60},
        {0.24, 0.55, 0.93}, {0.62, 0.40, 0.86}};
    const double cx = s / 2, cy = s / 2, r = s * 0.30;
    for (int i = 0; i < 6; ++i) {
        const double a = i * M_PI / 3;
        setColour(cr, blades[i]);
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, r, a, a + M_PI / 3 + 0.02);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    setColour(cr, white);
    cairo_arc(cr, cx, cy, r * 0.38, 0, 2 * M_PI);
    cairo_fill(cr);
}

// An eye with a bright iris, and two arcs for the waves of a broadcast.
void weiboGlyph(cairo_t* cr, double s)
{
    cairo_save(cr);
    cairo_translate(cr, s * 0.44, s * 0.58);
    cairo_scale(cr, s * 0.25, s * 0.17);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_fill(cr);
    setColour(cr, weiboRed);
    cairo_arc(cr, s * 0.42, s * 0.60, s * 0.08, 0, 2 * M_PI);
    cairo_fill(cr);
    setColour(cr, white);
    roundLines(cr, s * 0.045);
    cairo_arc(cr, s * 0.62, s * 0.36, s * 0.08, -M_PI / 2, 0);
    cairo_stroke(cr);
    cairo_arc(cr, s * 0.62, s * 0.36, s * 0.16, -M_PI / 2, 0);
    cairo_stroke(cr);
}

// A round-headed little figure with a scarf: the penguin of a chat service.
void penguinGlyph(cairo_t* cr, double s)
{
    cairo_save(cr);
    cairo_translate(cr, s / 2, s * 0.52);
    cairo_scale(cr, s * 0.20, s * 0.27);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_fill(cr);
    eyes(cr, s / 2, s * 0.42, s * 0.13, s * 0.03, qqBlue);
    setColour(cr, weiboRed);
    roundedRect(cr, s * 0.33, s * 0.56, s * 0.34, s * 0.06, s * 0.03);
    cairo_fill(cr);
}

// A five-pointed star.
void starGlyph(cairo_t* cr, double s)
{
    const double cx = s / 2, cy = s * 0.53, outer = s * 0.30, inner = s * 0.13;
    for (int i = 0; i < 10; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double r = i % 2 == 0 ? outer : inner;
        if (i == 0)
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
    cairo_fill(cr);
}

// A text bubble with three dots.
void messageGlyph(cairo_t* cr, double s)
{
    roundedRect(cr, s * 0.24, s * 0.28, s * 0.52, s * 0.36, s * 0.08);
    cairo_fill(cr);
    cairo_move_to(cr, s * 0.34, s * 0.62);
    cairo_line_to(cr, s * 0.32, s * 0.76);
    cairo_line_to(cr, s * 0.48, s * 0.62);
    cairo_close_path(cr);
    cairo_fill(cr);
    setColour(cr, smsGreen);
    for (double x : {0.38, 0.50, 0.62}) {
        cairo_arc(cr, s * x, s * 0.46, s * 0.04, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

// The corners of a viewfinder around a small QR-like square: "scan the code above".
void scanMark(cairo_t* cr, double w, double)
{
    const Colour ink = grey(120);
    setColour(cr, ink);
    roundLines(cr, 1.6);
    const double m = 2.5, arm = w * 0.28;
    for (int corner = 0; corner < 4; ++corner) {
        const double x = corner % 2 == 0 ? m : w - m;
        const double y = corner < 2 ? m : w - m;
        const double dx = corner % 2 == 0 ? arm : -arm;
        const double dy = corner < 2 ? arm : -arm;
        cairo_move_to(cr, x + dx, y);
        cairo_line_to(cr, x, y);
        cairo_line_to(cr, x, y + dy);
        cairo_stroke(cr);
    }
    setColour(cr, brandRed);
    cairo_set_line_width(cr, 1.4);
    cairo_move_to(cr, m + 2, w / 2);
    cairo_line_to(cr, w - m - 2, w / 2);
    cairo_stroke(cr);
}

}  // namespace

bool drawInviteImages(const std::string& dir)
{
    const auto both = {2, 3};
    bool ok = drawScaled(dir, "shareButton_0", 52, 52, both, roundIcon(chatGreen, chatGlyph));
    ok &= drawScaled(dir, "shareButton_1", 52, 52, both, roundIcon(grey(242), apertureGlyph));
    ok &= drawScaled(dir, "shareButton_2", 52, 52, both, roundIcon(weiboRed, weiboGlyph));
    ok &= drawScaled(dir, "shareButton_3", 52, 52, both, roundIcon(qqBlue, penguinGlyph));
    ok &= drawScaled(dir, "shareButton_4", 52, 52, both, roundIcon(zoneYellow, starGlyph));
    ok &= drawScaled(dir, "shareButton_5", 52, 52, both, roundIcon(smsGreen, messageGlyph));
    ok &= drawScaled(dir, "scanImage", 29, 29, both, scanMark);
    return ok;
}
