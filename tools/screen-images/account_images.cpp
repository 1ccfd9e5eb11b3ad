// The account screens' images: the icons at the left of the telephone and e-mail fields
// and the confirm button of the account forms.
#include "draw_kit.h"
#include "screen_images.h"

namespace {

using namespace drawkit;

constexpr Colour iconGrey = grey(150);

// A mobile phone upright: rounded body, screen and home button.
void phoneIcon(cairo_t* cr, double w, double h)
{
    setColour(cr, iconGrey);
    roundLines(cr, 1.2);
    roundedRect(cr, 2.6, 0.8, w - 5.2, h - 1.6, 1.8);
    cairo_stroke(cr);
    cairo_rectangle(cr, 4.2, 3.0, w - 8.4, h - 7.4);
    cairo_fill(cr);
    cairo_arc(cr, w / 2, h - 2.4, 0.8, 0, 2 * M_PI);
    cairo_fill(cr);
}

// A closed envelope, lying across the middle of its box.
void mailIcon(cairo_t* cr, double w, double h)
{
    const double top = h / 2 - 4.6, bottom = h / 2 + 4.6;
    setColour(cr, iconGrey);
    roundLines(cr, 1.2);
    roundedRect(cr, 0.8, top, w - 1.6, bottom - top, 1.2);
    cairo_stroke(cr);
    cairo_move_to(cr, 1.4, top + 0.8);
    cairo_line_to(cr, w / 2, h / 2 + 0.6);
    cairo_line_to(cr, w - 1.4, top + 0.8);
    cairo_stroke(cr);
}

}  // namespace

bool drawAccountImages(const std::string& dir)
{
    const auto both = {2, 3};
    bool ok = drawScaled(dir, "phoneIcon", 13, 15, both, phoneIcon);
    ok &= drawScaled(dir, "mailIcon", 13, 15, both, mailIcon);
    return ok;
}
