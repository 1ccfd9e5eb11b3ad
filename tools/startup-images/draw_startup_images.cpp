// Draws the bundle images of start-up: the four guide pages (for 640 x 960 screens, "-4s",
// and for every other phone, "-6p"), the tab icons and their selected forms and the launch
// images. Run once by ./draw; the PNGs are kept in resources/.
//
// Usage: draw_startup_images OUTPUT_DIR
#include "draw_kit.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace drawkit;

constexpr Colour ink{0.20, 0.20, 0.22};
constexpr Colour tabGrey{0.57, 0.57, 0.57};

// ---- Guide pages ----

struct GuidePage {
    const char* title;
    const char* line;
    Colour background;
};

// Indexed by page 0 to 3. drawGuidePage reads guidePages[page] directly, so page must stay below
// 4, the count of entries, which is also the number of progress dots and the bound of drawGuides's
// page loop.
const GuidePage guidePages[] = {
    {"选择城市", "看看身边有哪些好礼", {0.98, 0.93, 0.90}},
    {"挑选礼品", "日用百货 · 休闲美食 · 电子通信", {0.93, 0.96, 0.92}},
    {"分享领券", "分享到朋友圈，礼品券即到手", {0.91, 0.94, 0.98}},
    {"到店领取", "凭券到商家领取礼品", {0.99, 0.95, 0.88}},
};

// The simple picture of each page, centred on (cx, cy) with radius r.
void guidePicture(cairo_t* cr, int page, double cx, double cy, double r)
{
    setColour(cr, brandRed);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    setColour(cr, white);
    cairo_set_line_width(cr, r * 0.08);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // u is a tenth of the radius, so each picture is laid out within about ten units of the
    // centre; with r = 70, u = 7 and the map pin's head has radius 24.5.
    const double u = r / 10;
    // Page 3, and any value other than 0, 1 or 2, takes the default branch and draws the ticket.
    switch (page) {
    case 0:  // a map pin
        // The arc runs clockwise over the top of the head from lower left to lower right, and the
        // line down to cy + 5u closes it into the pin's point.
        cairo_arc(cr, cx, cy - 1.5 * u, 3.5 * u, M_PI * 0.85, M_PI * 2.15);
        cairo_line_to(cr, cx, cy + 5 * u);
        cairo_close_path(cr);
        cairo_fill(cr);
        // The hole is painted in brandRed, the disc's own colour, over the white pin.
        setColour(cr, brandRed);
        cairo_arc(cr, cx, cy - 1.5 * u, 1.4 * u, 0, 2 * M_PI);
        cairo_fill(cr);
        break;
    case 1:  // a gift box
        cairo_rectangle(cr, cx - 4.5 * u, cy - 1.5 * u, 9 * u, 6 * u);
        cairo_rectangle(cr, cx - 5 * u, cy - 3.5 * u, 10 * u, 2 * u);
        cairo_stroke(cr);
        cairo_move_to(cr, cx, cy - 3.5 * u);
        cairo_line_to(cr, cx, cy + 4.5 * u);
        cairo_stroke(cr);
        cairo_arc(cr, cx - 1.5 * u, cy - 5 * u, 1.5 * u, 0, 2 * M_PI);
        cairo_stroke(cr);
        cairo_arc(cr, cx + 1.5 * u, cy - 5 * u, 1.5 * u, 0, 2 * M_PI);
        cairo_stroke(cr);
        break;
    case 2:  // sharing: three joined dots
        cairo_move_to(cr, cx + 3.5 * u, cy - 3.5 * u);
        cairo_line_to(cr, cx - 3.5 * u, cy);
        cairo_line_to(cr, cx + 3.5 * u, cy + 3.5 * u);
        cairo_stroke(cr);
        for (auto [dx, dy] : {std::pair{3.5, -3.5}, std::pair{-3.5, 0.0}, std::pair{3.5, 3.5}}) {
            cairo_arc(cr, cx + dx * u, cy + dy * u, 1.6 * u, 0, 2 * M_PI);
            cairo_fill(cr);
        }
        break;
    default:  // a ticket
        roundedRect(cr, cx - 5.5 * u, cy - 3 * u, 11 * u, 6 * u, u);
        cairo_stroke(cr);
        // cairo copies the dash array, so a temporary vector is enough; the dash applies only to
        // the tear line because it is cleared again below.
        cairo_set_dash(cr, std::vector<double>{0.6 * u, 0.6 * u}.data(), 2, 0);
        cairo_move_to(cr, cx + 2 * u, cy - 3 * u);
        cairo_line_to(cr, cx + 2 * u, cy + 3 * u);
        cairo_stroke(cr);
        // Dash settings persist on the context, so clearing them keeps later strokes solid.
        cairo_set_dash(cr, nullptr, 0, 0);
        break;
    }
}

// The start area of the last page, in points of the page (the same frame as the guide's
// invisible button).
struct Area {
    double x, y, w, h;
};

void drawGuidePage(cairo_t* cr, int page, double w, double h, const Area& start, double dotsY)
{
    const GuidePage& p = guidePages[page];
    setColour(cr, p.background);
    cairo_paint(cr);
    // k scales the 375-point design to the page width: 1 on "-6p" and 320 / 375 ≈ 0.853 on "-4s",
    // so the picture's radius of 70 becomes about 59.7 points there.
    const double k = w / 375;
    guidePicture(cr, page, w / 2, h * 0.34, 70 * k);
    centredText(cr, p.title, w / 2, h * 0.34 + 120 * k, 28 * k, ink, true);
    centredText(cr, p.line, w / 2, h * 0.34 + 160 * k, 15 * k, {0.45, 0.45, 0.47});
    // The four dots sit at offsets of -1.5, -0.5, 0.5 and 1.5 steps of 16k, that is -24, -8, 8 and
    // 24 points at k = 1; the current page's dot is red.
    for (int i = 0; i < 4; ++i) {
        setColour(cr, i == page ? brandRed : Colour{0.80, 0.80, 0.80});
        cairo_arc(cr, w / 2 + (i - 1.5) * 16 * k, dotsY, 4 * k, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    // Only the last page draws the start button, filling exactly the given Area with a fully
    // rounded end (radius h / 2); its label is 0.4 of the height, 20 points for the 50-point "-6p"
    // area.
    if (page == 3) {
        setColour(cr, brandRed);
        roundedRect(cr, start.x, start.y, start.w, start.h, start.h / 2);
        cairo_fill(cr);
        centredText(cr, "立即体验", start.x + start.w / 2, start.y + start.h / 2, start.h * 0.4, white, true);
    }
}

bool drawGuides(const std::string& dir)
{
    // Each write is and-ed into ok, so one failed file does not stop the remaining images from
    // being drawn.
    bool ok = true;
    // "-6p": drawn on the 375 x 667 design and scaled to the screen, as the start area is.
    // "-4s": the 320 x 480 screen, with its fixed start area.
    struct Variant {
        const char* suffix;
        double w, h;
        Area start;
        double dotsY;
    };
    // Both start areas are centred horizontally: 111 + 153 / 2 = 187.5 = 375 / 2 and 95 + 130 / 2
    // = 160 = 320 / 2.
    const Variant variants[] = {
        {"-6p", 375, 667, {111, 555, 153, 50}, 625},
        {"-4s", 320, 480, {95, 388, 130, 41}, 450},
    };
    // 2 variants × 4 pages × 2 scales give 16 files, named from "userGuide_1" plus the suffix, for
    // example "userGuide_1-6p", with scaledName adding the scale.
    for (const Variant& v : variants)
        for (int page = 0; page < 4; ++page)
            for (int scale : {1, 2})
                ok &= writeImage(
                    dir + "/" + scaledName("userGuide_" + std::to_string(page + 1) + v.suffix, scale), v.w, v.h, scale,
                    [&](cairo_t* cr) { drawGuidePage(cr, page, v.w, v.h, v.start, v.dotsY); }, true);
    return ok;
}

// ---- Tab icons (25 x 25 points) ----

void tabIcon(cairo_t* cr, const std::string& which, Colour colour)
{
    setColour(cr, colour);
    cairo_set_line_width(cr, 1.8);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Any name other than "moravi" and "wodquan" falls to the last branch, so "ostrel" draws the
    // three rings.
    if (which == "moravi") {  // home: a gift box
        cairo_rectangle(cr, 5, 11, 15, 10);
        cairo_rectangle(cr, 3.5, 7, 18, 4);
        cairo_move_to(cr, 12.5, 7);
        cairo_line_to(cr, 12.5, 21);
        cairo_stroke(cr);
        cairo_arc(cr, 10, 4.8, 2.2, 0, 2 * M_PI);
        cairo_stroke(cr);
        cairo_arc(cr, 15, 4.8, 2.2, 0, 2 * M_PI);
        cairo_stroke(cr);
    } else if (which == "wodquan") {  // my tickets: a ticket with notches
        cairo_move_to(cr, 2.5, 6);
        cairo_line_to(cr, 22.5, 6);
        cairo_line_to(cr, 22.5, 10);
        // arc_negative sweeps through angle π, the left side, so the notch bites into the ticket
        // instead of bulging out; the left notch below likewise sweeps through 0.
        cairo_arc_negative(cr, 22.5, 12.5, 2.5, -M_PI / 2, M_PI / 2);
        cairo_line_to(cr, 22.5, 19);
        cairo_line_to(cr, 2.5, 19);
        cairo_line_to(cr, 2.5, 15);
        cairo_arc_negative(cr, 2.5, 12.5, 2.5, M_PI / 2, -M_PI / 2);
        cairo_close_path(cr);
        cairo_stroke(cr);
        cairo_move_to(cr, 8, 10.5);
        cairo_line_to(cr, 17, 10.5);
        cairo_move_to(cr, 8, 14.5);
        cairo_line_to(cr, 14, 14.5);
        cairo_stroke(cr);
    } else {  // the alliance: three joined rings
        cairo_arc(cr, 12.5, 8, 4.5, 0, 2 * M_PI);
        cairo_stroke(cr);
        cairo_arc(cr, 8, 16, 4.5, 0, 2 * M_PI);
        cairo_stroke(cr);
        cairo_arc(cr, 17, 16, 4.5, 0, 2 * M_PI);
        cairo_stroke(cr);
    }
}

bool drawTabIcons(const std::string& dir)
{
    bool ok = true;
    // Each literal is copied into a std::string so that which + "_click" can be built. 3 names × 2
    // scales × 2 colours give 12 files: the grey plain form and the brandRed "_click" form.
    for (const std::string which : {"moravi", "wodquan", "ostrel"})
        for (int scale : {1, 2}) {
            ok &= writeImage(
                dir + "/" + scaledName(which, scale), 25, 25, scale, [&](cairo_t* cr) { tabIcon(cr, which, tabGrey); });
            ok &= writeImage(dir + "/" + scaledName(which + "_click", scale), 25, 25, scale,
                [&](cairo_t* cr) { tabIcon(cr, which, brandRed); });
        }
    return ok;
}

// ---- Launch images: the names carry their scale and form ----

void drawLaunch(cairo_t* cr, double w, double h)
{
    setColour(cr, brandRed);
    cairo_paint(cr);
    // k is the short side over 320: 1 for the phone sizes and 768 / 320 = 2.4 on iPad, where the
    // 44-point title becomes 105.6 points.
    const double k = std::min(w, h) / 320;
    centredText(cr, "Moravi", w / 2, h * 0.42, 44 * k, white, true);
    centredText(cr, "好礼就在身边", w / 2, h * 0.42 + 44 * k, 17 * k, {1, 1, 1, 0.85});
    centredText(cr, "Ostrel", w / 2, h - 40 * k, 13 * k, {1, 1, 1, 0.7});
}

bool drawLaunchImages(const std::string& dir)
{
    struct Launch {
        const char* file;
        double w, h, scale;  // points and scale
    };
    // Several entries share one size and scale, such as the plain and "-700" forms, so they get
    // identical pictures under different names.
    const Launch launches[] = {
        {"LaunchImage.png", 320, 480, 1},
        {"LaunchImage@2x.png", 320, 480, 2},
        {"LaunchImage-700@2x.png", 320, 480, 2},
        {"LaunchImage-568h@2x.png", 320, 568, 2},
        {"LaunchImage-700-568h@2x.png", 320, 568, 2},
        {"LaunchImage-700-Portrait@2x~ipad.png", 768, 1024, 2},
        {"LaunchImage-Portrait@2x~ipad.png", 768, 1024, 2},
        {"LaunchImage-700-Portrait~ipad.png", 768, 1024, 1},
        {"LaunchImage-Portrait~ipad.png", 768, 1024, 1},
        {"LaunchImage-Landscape@2x~ipad.png", 1024, 768, 2},
        {"LaunchImage-700-Landscape@2x~ipad.png", 1024, 768, 2},
        {"LaunchImage-Landscape~ipad.png", 1024, 768, 1},
        {"LaunchImage-700-Landscape~ipad.png", 1024, 768, 1},
    };
    bool ok = true;
    for (const Launch& l : launches)
        ok &= writeImage(
            dir + "/" + l.file, l.w, l.h, l.scale, [&](cairo_t* cr) { drawLaunch(cr, l.w, l.h); }, true);
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    // All three groups run even if an earlier one fails; the exit code is 1 if any file failed and
    // 2 if the argument count is wrong.
    bool ok = drawGuides(dir);
    ok &= drawTabIcons(dir);
    ok &= drawLaunchImages(dir);
    return ok ? 0 : 1;
}
