// The catalogue's images: the title bar's city arrow and locate pin, the three category
// icons with their button backgrounds, the product placeholder, the "ended" stamp and the
// address pin of a product row, and the get button of the product page.
#include "draw_kit.h"
#include "screen_images.h"

#include <algorithm>

namespace {

using namespace drawkit;

constexpr Colour pressedRed{0.70, 0.15, 0.14};  // the get button while touched
// One colour per category: daily goods, food and drink, phones and communication.
constexpr Colour categoryColours[] = {{0.96, 0.58, 0.22}, {0.33, 0.72, 0.45}, {0.27, 0.56, 0.91}};

// A map pin filling the height of its box, centred across it, with a hole in its head.
void mapPin(cairo_t* cr, double w, double h, Colour colour)
{
    const double inset = 0.4;
    const double r = std::min(w / 2, h * 0.36) - inset;
    const double cx = w / 2;
    const double cy = inset + r;
    const double tipY = h - inset;
    const double spread = std::acos(r / (tipY - cy));  // where the sides leave the head
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, M_PI / 2 + spread, M_PI / 2 - spread + 2 * M_PI);
    cairo_line_to(cr, cx, tipY);
    cairo_close_path(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r * 0.42, 0, 2 * M_PI);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    setColour(cr, colour);
    cairo_fill(cr);
}

// A small white triangle pointing down: the city list opens below.
void cityArrow(cairo_t* cr, double w, double h)
{
    setColour(cr, white);
    cairo_move_to(cr, 0.5, 0.5);
    cairo_line_to(cr, w - 0.5, 0.5);
    cairo_line_to(cr, w / 2, h - 0.5);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// The white glyph of category `index` on a disc of its colour, in a 57-point box.
void categoryIcon(cairo_t* cr, int index, double w, double h)
{
    const Colour colour = categoryColours[index];
    const double cx = w / 2, cy = h / 2;
    setColour(cr, colour);
    cairo_arc(cr, cx, cy, std::min(w, h) / 2 - 0.5, 0, 2 * M_PI);
    cairo_fill(cr);
    setColour(cr, white);
    roundLines(cr, 2.2);
    switch (index) {
    case 0:  // a shopping bag
        roundedRect(cr, cx - 11.5, cy - 5.5, 23, 20, 2.5);
        cairo_fill(cr);
        cairo_arc(cr, cx, cy - 5.5, 6, M_PI, 2 * M_PI);
        cairo_stroke(cr);
        break;
    case 1:  // a steaming bowl
        cairo_arc(cr, cx, cy + 1, 13.5, 0, M_PI);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_rectangle(cr, cx - 6, cy + 13.5, 12, 2.5);
        cairo_fill(cr);
        for (double dx : {-6.0, 0.0, 6.0}) {
            cairo_move_to(cr, cx + dx, cy - 3);
            cairo_curve_to(cr, cx + dx - 3, cy - 6, cx + dx + 3, cy - 9, cx + dx, cy - 13);
        }
        cairo_stroke(cr);
        break;
    default:  // a mobile phone
        roundedRect(cr, cx - 9, cy - 15.5, 18, 31, 3);
        cairo_fill(cr);
        setColour(cr, colour);
        cairo_rectangle(cr, cx - 6.5, cy - 11.5, 13, 21);
        cairo_fill(cr);
        cairo_arc(cr, cx, cy + 12.5, 1.4, 0, 2 * M_PI);
        cairo_fill(cr);
        break;
    }
}

// The unchosen category button: the strip's own grey, so only the chosen one stands out.
void categoryNormal(cairo_t* cr, double w, double h)
{
    setColour(cr, grey(249));
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
}

// The chosen category button: white with a bar of the category's colour along the bottom.
void categorySelected(cairo_t* cr, int index, double w, double h)
{
    setColour(cr, white);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    setColour(cr, categoryColours[index]);
    cairo_rectangle(cr, 0, h - 3, w, 3);
    cairo_fill(cr);
}

// Shown until a product's picture arrives: a framed landscape on light grey.
void placeholder(cairo_t* cr, double w, double h)
{
    setColour(cr, grey(238));
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    const double cx = w / 2, cy = h / 2;
    setColour(cr, grey(200));
    roundLines(cr, 2.5);
    roundedRect(cr, cx - 25, cy - 20, 50, 40, 4);
    cairo_stroke(cr);
    cairo_move_to(cr, cx - 20, cy + 14);
    cairo_line_to(cr, cx - 5, cy - 4);
    cairo_line_to(cr, cx + 4, cy + 6);
    cairo_line_to(cr, cx + 10, cy);
    cairo_line_to(cr, cx + 20, cy + 14);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_arc(cr, cx + 11, cy - 9, 4, 0, 2 * M_PI);
    cairo_fill(cr);
}

// A round red ink stamp "已结束", tilted, laid over the picture of an ended activity.
void endedStamp(cairo_t* cr, double w, double h)
{
    const Colour ink{0.80, 0.12, 0.10, 0.85};
    const double r = std::min(w, h) / 2;
    cairo_translate(cr, w / 2, h / 2);
    cairo_rotate(cr, -0.35);
    setColour(cr, ink);
    cairo_set_line_width(cr, 2.5);
    cairo_arc(cr, 0, 0, r - 4, 0, 2 * M_PI);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 1);
    cairo_arc(cr, 0, 0, r - 8.5, 0, 2 * M_PI);
    cairo_stroke(cr);
    centredText(cr, "已结束", 0, 0, r * 0.42, ink, true, Centring::glyphs);
}

// The full-width button at the bottom of the product page, which carries its own words.
Painter getButton(Colour fill)
{
    return [fill](cairo_t* cr, double w, double h) {
        setColour(cr, fill);
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_fill(cr);
        centredText(cr, "立即领取", w / 2, h / 2, 18, white, true, Centring::glyphs);
    };
}

}  // namespace

bool drawCatalogueImages(const std::string& dir)
{
    const auto both = {2, 3};
    bool ok = drawScaled(dir, "cityChoose", 12, 6.5, both, cityArrow);
    ok &= drawScaled(dir, "location", 14, 14, both, [](cairo_t* cr, double w, double h) { mapPin(cr, w, h, white); });
    ok &= drawScaled(
        dir, "locationIcon", 10.4, 13, both, [](cairo_t* cr, double w, double h) { mapPin(cr, w, h, grey(178)); });
    // The category buttons are a third of a 375-point screen wide and 103 points high.
    ok &= drawScaled(dir, "profuctType_normal", 125, 103, both, categoryNormal);
    for (int i = 0; i < 3; ++i) {
        const std::string number = std::to_string(i + 1);
        ok &= drawScaled(dir, "productType_" + number, 57, 57, both,
            [i](cairo_t* cr, double w, double h) { categoryIcon(cr, i, w, h); });
        ok &= drawScaled(dir, "productSelect_" + number, 125, 103, both,
            [i](cairo_t* cr, double w, double h) { categorySelected(cr, i, w, h); });
    }
    ok &= drawScaled(dir, "placeholderImage", 120, 120, both, placeholder);
    ok &= drawScaled(dir, "alreadyEndicon", 80, 80, both, endedStamp);
    ok &= drawScaled(dir, "getProduct_normal", 375, 50, both, getButton(brandRed));
    ok &= drawScaled(dir, "getProduct_height", 375, 50, both, getButton(pressedRed));
    return ok;
}
